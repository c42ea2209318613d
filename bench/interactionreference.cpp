// The yardstick for the board page's interaction latencies: the least a Qt program does to
// give the same answers. A maximised window with one rectangle that lights when the pointer
// enters it and then shows a prebuilt tool window; a click on the rectangle keeps that window
// open. The tool window holds jumper-sized widgets that repaint when clicked and when a key
// is typed into its line edit, and a Next button that shows a second prebuilt tool window.
// The benchmark gives the places, measured on Settings' windows:
//
//   interactionreference --ring X,Y,W,H --popup X,Y,W,H --edit X,Y,W,H --next X,Y,W,H
//                        --jumper X,Y,W,H [--jumper X,Y,W,H ...]
//
// The ring in the main window's coordinates; the popup's frame at X,Y on the screen with a
// client area of W x H; the edit, Next button and jumpers in the popup's coordinates.

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

class Jumper : public QWidget
{
public:
    using QWidget::QWidget;
    void toggle()
    {
        m_closed = !m_closed;
        update();
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { toggle(); }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_closed ? Qt::black : Qt::lightGray); }

private:
    bool m_closed = false;
};

class Popup : public QWidget
{
public:
    Popup(QWidget* owner, const QString& title) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle(title);
    }
    std::vector<Jumper*> jumpers;
};

class Ring : public QWidget
{
public:
    explicit Ring(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_Hover); }
    Popup* popup = nullptr;

protected:
    void enterEvent(QEnterEvent*) override
    {
        m_lit = true;
        update();
        popup->show();
    }
    void leaveEvent(QEvent*) override
    {
        m_lit = false;
        update();
        if (!m_held)
            popup->hide();
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_held = true; }
    void paintEvent(QPaintEvent*) override
    {
        if (m_lit)
            QPainter(this).fillRect(rect(), Qt::yellow);
    }

private:
    bool m_lit = false;
    bool m_held = false;
};

struct Places
{
    QRect ring, popup, edit, next;
    std::vector<QRect> jumpers;
};

bool readRect(const char* text, QRect* rect)
{
    int x, y, w, h;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
        return false;
    *rect = QRect(x, y, w, h);
    return true;
}

bool readPlaces(int argc, char** argv, Places* places)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const QLatin1String option(argv[i]);
        QRect rect;
        if (!readRect(argv[i + 1], &rect))
            return false;
        if (option == QLatin1String("--ring"))
            places->ring = rect;
        else if (option == QLatin1String("--popup"))
            places->popup = rect;
        else if (option == QLatin1String("--edit"))
            places->edit = rect;
        else if (option == QLatin1String("--next"))
            places->next = rect;
        else if (option == QLatin1String("--jumper"))
            places->jumpers.push_back(rect);
        else
            return false;
    }
    return argc % 2 == 1 && !places->ring.isEmpty() && !places->popup.isEmpty() && !places->jumpers.empty();
}

// Made and given its native window before it is first shown: nothing is built on the way.
Popup* prebuiltPopup(QWidget* owner, const QString& title, const Places& places)
{
    auto* popup = new Popup(owner, title);
    popup->resize(places.popup.size());
    popup->move(places.popup.topLeft());
    for (const QRect& place : places.jumpers) {
        auto* jumper = new Jumper(popup);
        jumper->setGeometry(place);
        popup->jumpers.push_back(jumper);
    }
    auto* edit = new QLineEdit(popup);
    edit->setGeometry(places.edit);
    QObject::connect(edit, &QLineEdit::textEdited, popup, [popup] {
        for (Jumper* jumper : popup->jumpers)
            jumper->toggle();
    });
    popup->winId();
    return popup;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Places places;
    if (!readPlaces(argc, argv, &places)) {
        std::fprintf(stderr, "usage: interactionreference --ring X,Y,W,H --popup X,Y,W,H --edit X,Y,W,H "
                             "--next X,Y,W,H --jumper X,Y,W,H...\n");
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    auto* ring = new Ring(&window);
    ring->setGeometry(places.ring);

    Popup* popups[] = {prebuiltPopup(&window, QStringLiteral("Reference popup"), places),
                       prebuiltPopup(&window, QStringLiteral("Reference popup 2"), places)};
    ring->popup = popups[0];
    for (int i = 0; i < 2; ++i) {
        auto* next = new QPushButton(QStringLiteral("Next"), popups[i]);
        next->setGeometry(places.next);
        Popup* from = popups[i];
        Popup* to = popups[1 - i];
        QObject::connect(next, &QPushButton::clicked, from, [from, to] {
            from->hide();
            to->show();
        });
    }
    window.showMaximized();
    return app.exec();
}
