#include "Application.h"

#include "Fonts.h"
#include "MessageBox.h"

#include <QAbstractEventDispatcher>
#include <QFontDatabase>
#include <QPointer>
#include <QSettings>
#include <QWidget>

#include <system_error>

// The first text a window lays out makes Qt read the font configuration and list every
// installed font: tens of milliseconds, the largest part of this program's start. The font
// database is thread-safe, so a second thread fills it while this one decodes the photograph
// and builds the page; text laid out before it is done waits for it instead of repeating it.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Before the second thread starts, so that the two never use the substitution table at once.
    Fonts::installStandIns();
    // The program keeps nothing between runs, but Qt's own file dialog keeps its history and
    // last folder in the settings: point them where no file can be made or read (beneath a
    // device, which no folder can be).
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null/no-settings"));
    try {
        m_fontWarmUp = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text fills the database itself, as it would anyway.
    }
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &TApplication::runIdle,
            Qt::DirectConnection);
}

// Joined before QApplication's destructor takes the font database down.
TApplication::~TApplication()
{
    if (m_fontWarmUp.joinable())
        m_fontWarmUp.join();
}

TApplication* TApplication::instance() { return qobject_cast<TApplication*>(QCoreApplication::instance()); }

void TApplication::runIdle()
{
    // A handler that opens a message box spins a nested loop, which must not re-enter.
    if (!m_idleGateOpen || !m_onIdle || m_inIdle)
        return;
    m_inIdle = true;
    bool done = true;
    runGuarded([&] { m_onIdle(this, done); });
    m_inIdle = false;
    // The loop is about to wait; waking it makes it go round again, and so call again.
    if (!done)
        QAbstractEventDispatcher::instance()->wakeUp();
}

namespace {

QPointer<QWidget>& mainFormSlot()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

QWidget* TApplication::mainForm() { return mainFormSlot(); }

void TApplication::claimMainForm(QWidget* form)
{
    if (!mainFormSlot())
        mainFormSlot() = form;
}

void TApplication::handleException(const std::exception_ptr& error)
{
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    MessageBox::show(message, QCoreApplication::applicationName(), MessageBox::MB_OK | MessageBox::MB_ICONERROR);
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}
