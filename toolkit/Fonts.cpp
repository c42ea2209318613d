#include "Fonts.h"

#include <QFont>

namespace Fonts {

// Faces drawn to the widths of the classic 8-point sans faces come first: the page's
// captions were fitted to those widths. DejaVu Sans, wider, is on nearly every Linux system.
QStringList pageFaceStandIns()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
            QStringLiteral("FreeSans"), QStringLiteral("DejaVu Sans")};
}

// The font system tries a missing face's substitutes in order and keeps the first that is
// installed; the lookup needs no font list, so it costs nothing at start-up.
void installStandIns()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::removeSubstitutions(QString::fromLatin1(kPageFace));
    QFont::insertSubstitutions(QString::fromLatin1(kPageFace), pageFaceStandIns());
}

} // namespace Fonts
