/*
 * Asks the desktop's screen saver over the session bus to hold off, and hands the number it
 * answered with back on destruction. Without a valid answer there is no number, and the destructor
 * then calls nothing.
 */
#include "platform/video/ScreenSaverPause.h"

#include <QDBusConnection>
#include <QDBusReply>

namespace orvand {

namespace {

QDBusMessage callScreenSaver(const QString& method, const QVariantList& arguments)
{
    const QString name = "org.freedesktop.ScreenSaver";
    QDBusMessage request = QDBusMessage::createMethodCall(name, "/org/freedesktop/ScreenSaver", name, method);
    request.setArguments(arguments);
    request.setAutoStartService(false);
    // A silent service holds the caller up for at most 500 ms.
    return QDBusConnection::sessionBus().call(request, QDBus::Block, 500);
}

} // namespace

ScreenSaverPause::ScreenSaverPause()
{
    if (const QDBusReply<uint> reply = callScreenSaver("Inhibit", {"Orvand", "Video"}); reply.isValid())
        cookie_ = reply.value();
}

ScreenSaverPause::~ScreenSaverPause()
{
    if (cookie_)
        callScreenSaver("UnInhibit", {*cookie_});
}

} // namespace orvand
