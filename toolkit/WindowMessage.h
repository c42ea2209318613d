#pragma once
// Window messages: a numbered message with a word and a long parameter, delivered at once
// to an object, which may answer with a result. Its event type is QEvent::User + the number.

#include <QEvent>

// The start-tour message: the help window's Start button sends it (never posts it) to the
// board picture, which opens and holds its first ring's popup.
constexpr int WM_STARTTOUR = 0x04A2;

class TWindowMessage : public QEvent
{
public:
    TWindowMessage(int msg, quintptr wParam, qintptr lParam)
        : QEvent(typeOf(msg)), Msg(msg), WParam(wParam), LParam(lParam)
    {
    }

    static QEvent::Type typeOf(int msg) { return QEvent::Type(QEvent::User + msg); }

    const int Msg;
    const quintptr WParam;
    const qintptr LParam;
    qintptr Result = 0;
};

// Delivers the message to target at once (QCoreApplication::sendEvent) and returns its result.
qintptr sendWindowMessage(QObject* target, int msg, quintptr wParam = 0, qintptr lParam = 0);
