#include "WindowMessage.h"

#include <QCoreApplication>

qintptr sendWindowMessage(QObject* target, int msg, quintptr wParam, qintptr lParam)
{
    TWindowMessage message(msg, wParam, lParam);
    QCoreApplication::sendEvent(target, &message);
    return message.Result;
}
