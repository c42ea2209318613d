#include "Anchors.h"

#include "Component.h"
#include "Rounding.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

using namespace Setup;

namespace {

// One per parent: keeps the anchored and aligned children in place whenever the parent is
// resized.
class AnchorKeeper : public QObject
{
public:
    explicit AnchorKeeper(QWidget* parent) : QObject(parent), m_parent(parent) { parent->installEventFilter(this); }

    static AnchorKeeper* find(const QWidget* parent) { return childOfType<AnchorKeeper>(parent); }

    static AnchorKeeper* of(QWidget* parent)
    {
        AnchorKeeper* keeper = find(parent);
        return keeper ? keeper : new AnchorKeeper(parent);
    }

    void set(QWidget* child, TAnchors anchors)
    {
        Entry& e = entry(child);
        e.anchors = anchors;
        e.base = child->geometry();
        e.baseParent = m_parent->size();
        prune();
    }

    void setAlign(QWidget* child, TAlign align)
    {
        Entry& e = entry(child);
        if (e.align == alNone && align != alNone)
            child->installEventFilter(this);
        else if (e.align != alNone && align == alNone)
            child->removeEventFilter(this);
        e.align = align;
        prune();
        realign();
    }

    TAnchors anchorsOf(const QWidget* child) const
    {
        const Entry* e = entryOf(child);
        return e ? e->anchors : akLeft | akTop;
    }

    TAlign alignOf(const QWidget* child) const
    {
        const Entry* e = entryOf(child);
        return e ? e->align : alNone;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == m_parent && type == QEvent::Resize) {
            realign();
            for (const Entry& e : m_entries)
                if (belongs(e) && e.align == alNone)
                    e.child->setGeometry(place(e, m_parent->size()));
        } else if (watched == m_parent && type == QEvent::ContentsRectChange) {
            realign();
        } else if (watched != m_parent && (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)) {
            realign(); // an aligned child changed its size or came or went
        }
        return false;
    }

private:
    struct Entry
    {
        QPointer<QWidget> child;
        TAnchors anchors = akLeft | akTop;
        QRect base;
        QSize baseParent;
        TAlign align = alNone;
    };

    struct Span
    {
        int pos, length;
    };

    // A child that moved to another parent keeps its entry here but is no longer placed.
    bool belongs(const Entry& e) const { return e.child && e.child->parentWidget() == m_parent; }

    const Entry* entryOf(const QWidget* child) const
    {
        for (const Entry& e : m_entries)
            if (e.child == child)
                return &e;
        return nullptr;
    }

    Entry& entry(QWidget* child)
    {
        for (Entry& e : m_entries)
            if (e.child == child)
                return e;
        m_entries.push_back({child, akLeft | akTop, child->geometry(), m_parent->size(), alNone});
        return m_entries.back();
    }

    // Entries that place nothing go: gone children, and default anchors without alignment.
    void prune()
    {
        std::erase_if(m_entries,
                      [](const Entry& e) { return !e.child || (e.anchors == (akLeft | akTop) && e.align == alNone); });
    }

    // The aligned children of one kind in the order they stand along their side.
    std::vector<QWidget*> alignedTo(TAlign align) const
    {
        std::vector<QWidget*> out;
        for (const Entry& e : m_entries)
            if (belongs(e) && e.align == align && !e.child->isHidden())
                out.push_back(e.child);
        std::stable_sort(out.begin(), out.end(), [align](const QWidget* a, const QWidget* b) {
            switch (align) {
            case alBottom: return a->geometry().bottom() > b->geometry().bottom();
            case alLeft: return a->x() < b->x();
            case alRight: return a->geometry().right() > b->geometry().right();
            default: return a->y() < b->y();
            }
        });
        return out;
    }

    void realign()
    {
        if (m_aligning)
            return;
        m_aligning = true;
        // Inside the parent's border and bevels.
        QRect area = m_parent->contentsRect();
        for (QWidget* w : alignedTo(alTop)) {
            w->setGeometry(area.left(), area.top(), area.width(), w->height());
            area.setTop(area.top() + w->height());
        }
        for (QWidget* w : alignedTo(alBottom)) {
            w->setGeometry(area.left(), area.bottom() + 1 - w->height(), area.width(), w->height());
            area.setBottom(area.bottom() - w->height());
        }
        for (QWidget* w : alignedTo(alLeft)) {
            w->setGeometry(area.left(), area.top(), w->width(), qMax(0, area.height()));
            area.setLeft(area.left() + w->width());
        }
        for (QWidget* w : alignedTo(alRight)) {
            w->setGeometry(area.right() + 1 - w->width(), area.top(), w->width(), qMax(0, area.height()));
            area.setRight(area.right() - w->width());
        }
        for (QWidget* w : alignedTo(alClient))
            w->setGeometry(area.left(), area.top(), qMax(0, area.width()), qMax(0, area.height()));
        m_aligning = false;
    }

    static Span follow(int pos, int length, int baseParent, int parent, bool nearSide, bool farSide)
    {
        const int grow = parent - baseParent;
        if (nearSide && farSide)
            return {pos, length + grow};
        if (farSide)
            return {pos + grow, length};
        if (nearSide || baseParent <= 0)
            return {pos, length};
        const double centre = (pos + length / 2.0) * parent / baseParent;
        return {roundHalfEven(centre - length / 2.0), length};
    }

    static QRect place(const Entry& e, QSize parent)
    {
        const Span h = follow(e.base.x(), e.base.width(), e.baseParent.width(), parent.width(), e.anchors & akLeft,
                              e.anchors & akRight);
        const Span v = follow(e.base.y(), e.base.height(), e.baseParent.height(), parent.height(), e.anchors & akTop,
                              e.anchors & akBottom);
        return QRect(h.pos, v.pos, qMax(0, h.length), qMax(0, v.length));
    }

    QWidget* m_parent;
    std::vector<Entry> m_entries;
    bool m_aligning = false;
};

// The keeper of the child's parent, if the parent has one.
const AnchorKeeper* keeperOf(const QWidget* child)
{
    const QWidget* parent = child->parentWidget();
    return parent ? AnchorKeeper::find(parent) : nullptr;
}

} // namespace

void setAnchors(QWidget* child, TAnchors anchors)
{
    if (QWidget* parent = child->parentWidget())
        AnchorKeeper::of(parent)->set(child, anchors);
}

TAnchors anchorsOf(const QWidget* child)
{
    const AnchorKeeper* keeper = keeperOf(child);
    return keeper ? keeper->anchorsOf(child) : akLeft | akTop;
}

void setAlign(QWidget* child, TAlign align)
{
    if (QWidget* parent = child->parentWidget())
        AnchorKeeper::of(parent)->setAlign(child, align);
}

TAlign alignOf(const QWidget* child)
{
    const AnchorKeeper* keeper = keeperOf(child);
    return keeper ? keeper->alignOf(child) : alNone;
}
