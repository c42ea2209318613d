// The highlight's entry in the main menu, its check mark, and Previous / Next between the
// entries under one top-level item.

#include "BoardHighlight.h"

#include "PopupForm.h"
#include "toolkit/Component.h"
#include "toolkit/Menu.h"

#include <QPointer>

using namespace SetupCtrls;

namespace {

struct TypeEntry
{
    QString caption;    // the top-level item of the type
    QString namePrefix; // its component name without the number
    QStringList before; // a new top-level item goes before the first of these
};

const TypeEntry* typeEntry(THighlightType type)
{
    static const TypeEntry options{"&Options", "Options", {"&Help"}};
    static const TypeEntry settings{"&Settings", "Settings", {"&Calibration", "&Options", "&Help"}};
    static const TypeEntry calibration{"&Calibration", "Calibration", {"&Options", "&Help"}};
    switch (type) {
    case htOptions: return &options;
    case htSettings: return &settings;
    case htCalibration: return &calibration;
    }
    return nullptr;
}

// Items belong to the main menu's owner (the main window); a menu without one keeps them.
QObject* itemOwner(TMainMenu* menu) { return menu->parent() ? menu->parent() : menu; }

// prefix1, prefix2, ...: the first that no component of the owner has, ignoring case.
QString freeComponentName(const QObject* owner, const QString& prefix)
{
    int n = 1;
    while (findComponent(owner, prefix + QString::number(n)))
        ++n;
    return prefix + QString::number(n);
}

struct ItemPlace
{
    TMenuItem* parent = nullptr;
    int index = -1;
};

// The first sub-item captioned title under the top-level items captioned caption.
ItemPlace findItem(const TMainMenu* menu, const QString& caption, const QString& title)
{
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem* top = menu->item(i);
        if (top->caption() != caption)
            continue;
        for (int j = 0; j < top->count(); ++j)
            if (top->item(j)->caption() == title)
                return {top, j};
    }
    return {};
}

} // namespace

void TBoardHighlight::addMenuItem(TMenuItem* parentItem)
{
    QObject* owner = itemOwner(m_menu);
    auto* item = new TMenuItem(owner);
    item->setCaption(m_title);
    // A title without a letter or "_" gives no name prefix; such items are called Item1, ...
    item->setObjectName(freeComponentName(owner, m_menuName.isEmpty() ? QStringLiteral("Item") : m_menuName));
    item->setOnClick([self = QPointer<TBoardHighlight>(this)](QObject* sender) {
        if (self)
            self->MenuItemClick(sender);
    });
    parentItem->add(item);
    orderTabStops();
}

// Tab goes from ring to ring in the order of their items in the menu bar: one stop per group
// of linked rings, the one among them that takes the focus.
void TBoardHighlight::orderTabStops()
{
    QWidget* board = parentWidget();
    if (!m_menu || !board)
        return;
    QWidget* previous = nullptr;
    for (int i = 0; i < m_menu->count(); ++i) {
        const TMenuItem* top = m_menu->item(i);
        for (THighlightType type : {htSettings, htCalibration, htOptions}) {
            if (top->caption() != typeEntry(type)->caption)
                continue;
            for (int j = 0; j < top->count(); ++j) {
                const QString title = top->item(j)->caption();
                for (QObject* child : board->children()) {
                    auto* ring = qobject_cast<TBoardHighlight*>(child);
                    if (!ring || ring->m_title != title || ring->m_highlightType != type
                        || !(ring->focusPolicy() & Qt::TabFocus))
                        continue;
                    if (previous)
                        setTabOrder(previous, ring);
                    previous = ring;
                    break;
                }
            }
        }
    }
}

void TBoardHighlight::RegisterMenuItem()
{
    const TypeEntry* entry = typeEntry(m_highlightType);
    if (!m_menu || !entry)
        return;
    const int count = m_menu->count();
    for (int i = 0; i < count; ++i) {
        TMenuItem* top = m_menu->item(i);
        if (top->caption() != entry->caption)
            continue;
        for (int j = 0; j < top->count(); ++j)
            if (top->item(j)->caption() == m_title)
                return; // a linked highlight listed this area already
        if (!m_title.isEmpty())
            addMenuItem(top);
        return;
    }

    QObject* owner = itemOwner(m_menu);
    auto* top = new TMenuItem(owner);
    top->setCaption(entry->caption);
    top->setObjectName(freeComponentName(owner, entry->namePrefix));
    int index = count;
    for (int i = 0; i < count; ++i)
        if (entry->before.contains(m_menu->item(i)->caption())) {
            index = i;
            break;
        }
    m_menu->insert(index, top);
    if (!m_title.isEmpty())
        addMenuItem(top);
}

void TBoardHighlight::MenuItemClick(QObject* Sender)
{
    const auto* item = isExactly<TMenuItem>(Sender) ? static_cast<TMenuItem*>(Sender) : nullptr;
    if (!item || !item->checkMark()) {
        CMMouseEnter(mnOwn);
        HoldPopup();
        CMMouseLeave(mnOwn);
        return;
    }
    // The checked item closes the held popup, which may belong to a linked highlight.
    if (m_popup) {
        m_popup->close();
        return;
    }
    forEachLinked([](TBoardHighlight* h) {
        if (h->m_popup)
            h->m_popup->close();
    });
}

void TBoardHighlight::SetMenuCheck(bool Value)
{
    const TypeEntry* entry = typeEntry(m_highlightType);
    if (!m_menu || !entry)
        return;
    const ItemPlace place = findItem(m_menu, entry->caption, m_title);
    if (place.parent)
        place.parent->item(place.index)->setCheckMark(Value);
}

void TBoardHighlight::PreviousButtonClick(QObject*) { navigate(-1); }

void TBoardHighlight::NextButtonClick(QObject*) { navigate(+1); }

// Closes this popup and opens (and holds) the one of the neighbouring item, wrapping round.
void TBoardHighlight::navigate(int step)
{
    const TypeEntry* entry = typeEntry(m_highlightType);
    if (!m_menu || !entry)
        return;
    const ItemPlace place = findItem(m_menu, entry->caption, m_title);
    if (!place.parent)
        return;
    const int count = place.parent->count();
    TMenuItem* target = place.parent->item((place.index + step + count) % count);
    if (m_popup)
        m_popup->close();
    target->onClick()(this);
}
