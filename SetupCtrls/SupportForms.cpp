#include "SupportForms.h"

#include "BoardImage.h"
#include "toolkit/Anchors.h"
#include "toolkit/ButtonClick.h"
#include "toolkit/Colour.h"
#include "toolkit/Placement.h"
#include "toolkit/Rtf.h"
#include "toolkit/Screen.h"
#include "toolkit/WindowMessage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using namespace Setup;

namespace {

constexpr int kButtonHeight = 25;
constexpr int kBlankFormWidth = 320;         // a new window's width before it is fitted
constexpr TColor kHelpBackground = 14540253; // light grey

QPushButton* makeButton(QWidget* form, const char* name, const QString& caption, QRect bounds)
{
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    button->setAutoDefault(true); // a focused button answers Enter, as on the classic forms
    return button;
}

void makeReadOnlyView(QAbstractScrollArea* view, const char* name, QRect bounds)
{
    view->setObjectName(QLatin1String(name));
    view->setGeometry(bounds);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QPlainTextEdit* makeMemo(QWidget* form, const char* name)
{
    auto* memo = new QPlainTextEdit(form);
    memo->setReadOnly(true);
    makeReadOnlyView(memo, name, QRect(8, 8, 305, 89));
    return memo;
}

// The window's button sits centred across the client width, keeping its top.
void centreHorizontally(QWidget* button)
{
    button->move(centredPosition(button->parentWidget()->size(), button->size()).x(), button->y());
}

void setClientWidth(QWidget* form, int width) { form->resize(width, form->height()); }

// The first direct child that is a board picture, of any class derived from it too.
TBoardImage* firstBoardImage(const QObject* parent)
{
    for (QObject* child : parent->children())
        if (auto* board = qobject_cast<TBoardImage*>(child))
            return board;
    return nullptr;
}

} // namespace

// --- TSupportForm ---

TSupportForm::TSupportForm(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {}

// Shown again, the window keeps its size, its place and whether it was maximised or
// minimised; one that the user minimised while it stayed shown comes back as it was before.
void TSupportForm::showInFront()
{
    if (isHidden()) {
        // A window manager forgets a hidden window's state and places it anew when it comes
        // back, unless told both.
        if (m_placed && m_hiddenState == Qt::WindowNoState)
            move(pos());
        setWindowState(m_hiddenState);
        show();
    } else if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    raise();
    activateWindow();
}

void TSupportForm::keyPressEvent(QKeyEvent* event)
{
    QPushButton* button = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: button = m_defaultButton; break;
    case Qt::Key_Escape: button = m_cancelButton; break;
    default: break;
    }
    if (button && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSupportForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        m_hiddenState = windowState();
    QWidget::hideEvent(event);
}

void TSupportForm::showEvent(QShowEvent* event)
{
    // The first showing centres the window over the main window (outer rectangles); later
    // showings keep the place it had. Left to the window manager, a stay-on-top window
    // opens in the screen's corner, over the main window's menu bar.
    if (!m_placed) {
        m_placed = true;
        if (const QWidget* mainWindow = parentWidget()) {
            const QRect outer = mainWindow->frameGeometry();
            const QSize frame = outer.size() - mainWindow->size(); // taken as this window's frame too
            move(outer.topLeft() + centredPosition(outer.size(), size() + frame));
        }
    }
    QWidget::showEvent(event);
}

// --- THelpForm ---

THelpForm::THelpForm(QWidget* owner) : TSupportForm(owner) {}

void THelpForm::StartButtonClick(QObject*)
{
    hide();
    QWidget* mainWindow = parentWidget();
    if (!mainWindow)
        return;
    TBoardImage* board = firstBoardImage(mainWindow);
    // The page's controls may sit in the main window's central area rather than on it.
    if (auto* frame = qobject_cast<QMainWindow*>(mainWindow); !board && frame && frame->centralWidget())
        board = firstBoardImage(frame->centralWidget());
    if (board)
        sendWindowMessage(board, WM_STARTTOUR, 0, 0);
}

THelpForm* BuildHelpForm(QWidget* owner, const THelpContent& content)
{
    auto* form = new THelpForm(owner);
    form->setObjectName(QStringLiteral("HelpForm"));
    form->setWindowTitle(QStringLiteral("Instructions for Settings utility"));

    auto* label = new QLabel(QStringLiteral("How to use this program"), form);
    label->setObjectName(QStringLiteral("HelpLabel"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    form->HelpLabel = label;

    auto* rich = new QTextEdit(form);
    rich->setReadOnly(true);
    QPalette palette = rich->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(toQRgb(kHelpBackground)));
    rich->setPalette(palette);
    makeReadOnlyView(rich, "HelpRich", QRect(0, 24, 305, 73));
    loadRtf(*rich->document(), helpText(content));
    rich->moveCursor(QTextCursor::Start); // the view opens at the title, not where loading ended
    form->HelpRich = rich;

    auto* start = makeButton(form, "StartButton", QStringLiteral("Start"), QRect(0, 105, 173, kButtonHeight));
    setButtonClickHandler(start, [form](QObject* sender) { form->StartButtonClick(sender); });
    form->StartButton = start;
    form->setDefaultButton(start);
    form->setCancelButton(start);
    start->setFocus(); // first in the tab order: the window opens with it focused

    setClientWidth(form, rich->width());
    // The label spans the top edge at the height of its text.
    label->setGeometry(0, 0, form->width(), label->fontMetrics().height());
    fitToControls(form);
    form->resize(form->width(), form->height() + 8);
    setAnchors(label, akLeft | akTop | akRight);
    setAnchors(rich, akLeft | akTop | akRight | akBottom);
    centreHorizontally(start);
    setAnchors(start, akBottom);
    // The window grows with the screen; fonts keep their size.
    form->resize(scaledHelpClientSize(form->size(), Screen::screenSize()));
    return form;
}

// --- TTechForm ---

TTechForm::TTechForm(QWidget* owner) : TSupportForm(owner) {}

TTechForm* BuildTechForm(QWidget* owner, const QString& companyName, const QString& callHow,
                         const TNotifyEvent& closeClick)
{
    auto* form = new TTechForm(owner);
    form->setObjectName(QStringLiteral("TechForm"));
    form->setWindowTitle(QStringLiteral("Technical Support"));

    auto* memo = makeMemo(form, "TechMemo");
    memo->setPlainText(techText(companyName, callHow).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    form->TechMemo = memo;

    auto* close = makeButton(form, "CloseButton", QStringLiteral("Close"), QRect(165, 105, 73, kButtonHeight));
    setButtonClickHandler(close, closeClick);
    form->CloseButton = close;
    form->setCancelButton(close);
    close->setFocus();

    fitToControls(form);
    setAnchors(memo, akLeft | akTop | akRight | akBottom);
    centreHorizontally(close);
    setAnchors(close, akBottom);
    return form;
}

// --- TPCIForm ---

TPCIForm::TPCIForm(QWidget* owner) : TSupportForm(owner) {}

TPCIForm* BuildPCIForm(QWidget* owner, const QString& cardName, const TNotifyEvent& closeClick)
{
    auto* form = new TPCIForm(owner);
    form->setObjectName(QStringLiteral("PCIForm"));
    form->setWindowTitle(cardName + QStringLiteral(" Cards installed"));

    auto* memo = makeMemo(form, "PCIMemo");
    memo->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
    form->PCIMemo = memo;

    // Placed against the blank window's width and not centred again after the fitting.
    const int closeLeft = (kBlankFormWidth - 73) / 2;
    auto* close = makeButton(form, "CloseButton", QStringLiteral("Close"), QRect(closeLeft, 105, 73, kButtonHeight));
    setButtonClickHandler(close, closeClick);
    form->CloseButton = close;
    form->setCancelButton(close);
    close->setFocus();

    fitToControls(form);
    setAnchors(memo, akLeft | akTop | akRight | akBottom);
    setAnchors(close, akBottom);
    form->show();
    return form;
}
