#pragma once
// Where the components of a page layout sit, read from its text: what the interaction
// benchmark needs to know where to point without asking the program.

#include <map>
#include <string>

namespace LayoutGeometry {

struct Component
{
    std::string type;
    std::string parent; // empty for the window itself
    int left = 0, top = 0, width = 0, height = 0;
    std::string title;         // a ring's Title
    std::string radioPanel;    // a ring's RadioPanel
    std::string highlightType; // a ring's HighlightType
};

using Components = std::map<std::string, Component>;

// The components of a layout text by name. Throws std::runtime_error when the blocks do
// not nest.
Components parse(const std::string& text);
Components parseFile(const std::string& path);

// The named component, or std::runtime_error naming it.
const Component& find(const Components& components, const std::string& name);

} // namespace LayoutGeometry
