#pragma once
// The faces that stand in for the page's classic bitmap face, which Linux desktops do not
// have. Chosen once, before any text is laid out, so every control of the page resolves the
// same installed face instead of whatever the font system's fallback search finds first.

#include <QStringList>

namespace Fonts {

// The face the page's layout names for all its controls.
inline constexpr char kPageFace[] = "MS Sans Serif";

// The installed faces tried for the page face, best first.
QStringList pageFaceStandIns();

// Makes the page face resolve to the first stand-in that is installed; with none of them
// installed the font system's default face serves. Runs once; later calls do nothing. The
// layout loader calls it when a layout names a face, before any text in that face is laid out.
void installStandIns();

} // namespace Fonts
