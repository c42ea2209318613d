#include "LayoutGeometry.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace LayoutGeometry {

Components parse(const std::string& text)
{
    static const std::regex object(R"(^\s*object\s+(\w+)\s*:\s*(\w+)\s*$)");
    static const std::regex number(R"(^\s*(Left|Top|Width|Height)\s*=\s*(-?\d+)\s*$)");
    static const std::regex quoted(R"re(^\s*Title\s*=\s*"(.*)"\s*$)re");
    static const std::regex reference(R"(^\s*(RadioPanel|HighlightType)\s*=\s*(\w+)\s*$)");
    static const std::regex end(R"(^\s*end\s*$)");
    Components components;
    std::vector<std::string> open;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        std::smatch match;
        if (std::regex_match(line, match, object)) {
            Component& component = components[match[1]];
            component.type = match[2];
            component.parent = open.empty() ? std::string() : open.back();
            open.push_back(match[1]);
        } else if (std::regex_match(line, end)) {
            if (open.empty())
                throw std::runtime_error("unmatched end on line " + std::to_string(lineNumber));
            open.pop_back();
        } else if (!open.empty()) {
            Component& component = components[open.back()];
            if (std::regex_match(line, match, number)) {
                const int value = std::stoi(match[2]);
                const std::string key = match[1];
                (key == "Left"    ? component.left
                 : key == "Top"   ? component.top
                 : key == "Width" ? component.width
                                  : component.height) = value;
            } else if (std::regex_match(line, match, quoted)) {
                component.title = match[1];
            } else if (std::regex_match(line, match, reference)) {
                (match[1] == "RadioPanel" ? component.radioPanel : component.highlightType) = match[2];
            }
        }
    }
    if (!open.empty())
        throw std::runtime_error("object " + open.back() + " has no end");
    return components;
}

Components parseFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str());
}

const Component& find(const Components& components, const std::string& name)
{
    const auto found = components.find(name);
    if (found == components.end())
        throw std::runtime_error("the layout has no " + name);
    return found->second;
}

} // namespace LayoutGeometry
