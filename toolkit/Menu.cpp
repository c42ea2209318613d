#include "Menu.h"

#include "Application.h"

#include <QMenu>
#include <QMenuBar>

TMenuItem::TMenuItem(QObject* owner) : QAction(owner)
{
    connect(this, &QAction::triggered, this, [this] {
        // A checkable action toggles itself before it reports the click; the model decides.
        QAction::setChecked(m_checked);
        click();
    });
}

TMenuItem::~TMenuItem() { delete m_subMenu; }

void TMenuItem::setCaption(const QString& caption)
{
    m_caption = caption;
    setText(caption);
    if (m_subMenu)
        m_subMenu->setTitle(caption);
}

void TMenuItem::setCheckMark(bool checked)
{
    m_checked = checked;
    setCheckable(checked);
    QAction::setChecked(checked);
}

void TMenuItem::insert(int index, TMenuItem* item)
{
    if (!m_subMenu) {
        m_subMenu = new QMenu(m_caption);
        setMenu(m_subMenu);
    }
    index = qBound(0, index, count());
    m_subMenu->insertAction(index < count() ? m_items[index] : nullptr, item);
    m_items.insert(index, item);
}

void TMenuItem::click()
{
    runGuarded([this] { m_onClick(this); });
}

TMenu::TMenu(QObject* owner) : QObject(owner) {}

void TMenu::insert(int index, TMenuItem* item)
{
    index = qBound(0, index, count());
    if (m_view)
        m_view->insertAction(index < count() ? m_items[index] : nullptr, item);
    m_items.insert(index, item);
}

void TMenu::setView(QWidget* view)
{
    m_view = view;
    for (TMenuItem* item : std::as_const(m_items))
        view->addAction(item);
}

TMainMenu::TMainMenu(QObject* owner) : TMenu(owner) {}

void TMainMenu::attach(QMenuBar* bar)
{
    bar->clear();
    setView(bar);
}

TPopupMenu::TPopupMenu(QObject* owner) : TMenu(owner), m_menu(new QMenu) { setView(m_menu); }

TPopupMenu::~TPopupMenu() { delete m_menu; }

void TPopupMenu::Popup(int X, int Y) { m_menu->popup(QPoint(X, Y)); }
