/*
 * Carries messages as D-Bus method calls on one object path and interface, with the message's name
 * as the method. Outgoing messages are built by toCall(); send() waits for the answer and post()
 * does not. Incoming calls reach Endpoint::handleMessage(), which looks up the handler, has the
 * arguments checked by fromCall() and turns the result or the exception into a reply. The Endpoint
 * owns the connection and the handlers, and MessageBus works through it.
 */
#include "platform/bus/MessageBus.h"

#include "platform/Error.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFileInfo>
#include <QUuid>

#include <map>

namespace orvand {

namespace {

const QString servicePrefix = QStringLiteral("se.ulvenor.");
const QString objectPath = QStringLiteral("/se/ulvenor/Messages");
const QString interfaceName = QStringLiteral("se.ulvenor.Messages");

/// Named explicitly, because the library would otherwise start a bus of its own when there is none.
QString userBusAddress()
{
    if (const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); !address.isEmpty())
        return address;
    const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus";
    return QFileInfo::exists(socket) ? "unix:path=" + socket : "disabled:";
}

QDBusMessage toCall(const QString& peer, const BusMessage& message)
{
    QDBusMessage call = QDBusMessage::createMethodCall(peer, objectPath, interfaceName, message.name);
    // A missing peer makes the call fail, instead of having the bus start a program for it.
    call.setAutoStartService(false);
    return call << message.wParam << message.lParam << message.text;
}

std::optional<BusMessage> fromCall(const QDBusMessage& call)
{
    // Accepts nothing, one integer, two integers, or two integers and a text; "xs" is refused,
    // since a text must come third. Arguments left out become 0 or an empty text below.
    static const QRegularExpression signature("^([ynqiuxt]([ynqiuxt]s?)?)?$");
    if (!signature.match(call.signature()).hasMatch())
        return {};
    const QVariantList arguments = call.arguments();
    return BusMessage{call.member(), arguments.value(0).toLongLong(), arguments.value(1).toLongLong(),
                      arguments.value(2).toString(), call.service()};
}

} // namespace

class MessageBus::Endpoint : public QDBusVirtualObject {
public:
    Endpoint() : connection(QDBusConnection::connectToBus(userBusAddress(), name_))
    {
        if (connection.isConnected())
            connection.registerVirtualObject(objectPath, this);
    }

    ~Endpoint() override
    {
        if (connection.isConnected()) {
            connection.unregisterObject(objectPath);
            // A round trip, so that posted messages have left before the connection closes.
            connection.interface()->call("GetId");
        }
        // The connection closes only when its last copy is gone, so handleMessage() can still send
        // its reply after a handler has destroyed the endpoint.
        QDBusConnection::disconnectFromBus(name_);
    }

    QString introspect(const QString&) const override
    {
        QString methods;
        for (const auto& [name, handler] : handlers) {
            methods +=
                QString(R"(<method name="%1"><arg name="wParam" type="x"/><arg name="lParam" type="x"/>)"
                        R"(<arg name="text" type="s"/><arg type="x" direction="out"/></method>)")
                    .arg(name);
        }
        return QString(R"(<interface name="%1">%2</interface>)").arg(interfaceName, methods);
    }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        if (call.interface() != interfaceName)
            return false;
        // Copies, because a handler may end the life of this endpoint.
        const QDBusConnection replyOn = bus;
        const auto found = handlers.find(call.member());
        const Handler handler = found != handlers.end() ? found->second : Handler();
        const QDBusMessage reply = answer(call, handler);
        if (call.isReplyRequired())
            replyOn.send(reply);
        return true;
    }

private:
    // Static, so that nothing of the endpoint is touched once the handler has run. An unknown name
    // is reported before the arguments are looked at.
    static QDBusMessage answer(const QDBusMessage& call, const Handler& handler)
    {
        if (!handler)
            return call.createErrorReply(QDBusError::UnknownMethod, call.member());
        const std::optional<BusMessage> message = fromCall(call);
        if (!message)
            return call.createErrorReply(QDBusError::InvalidArgs, "Expected two numbers and a text");
        try {
            return call.createReply(handler(*message));
        } catch (const std::exception& error) {
            return call.createErrorReply(QDBusError::Failed, errorText(error));
        }
    }

    // Must stay declared before `connection`, whose initialisation uses it. Being unique, it gives
    // each endpoint a connection of its own even within one process.
    const QString name_ = QUuid::createUuid().toString();

public:
    QDBusConnection connection;
    std::map<QString, Handler> handlers;
};

MessageBus::MessageBus() : endpoint_(std::make_unique<Endpoint>()) {}

MessageBus::~MessageBus() = default;

bool MessageBus::isConnected() const
{
    return endpoint_->connection.isConnected();
}

QString MessageBus::address() const
{
    return isConnected() ? endpoint_->connection.baseService() : QString();
}

bool MessageBus::claim(const QString& programClass)
{
    using Bus = QDBusConnectionInterface;
    if (!isConnected())
        return false;
    // When the name is taken, QueueService puts this endpoint in the bus's queue; the result is
    // then ServiceQueued, which counts as false here.
    const auto reply =
        endpoint_->connection.interface()->registerService(servicePrefix + programClass, Bus::QueueService);
    return reply.isValid() && reply.value() == Bus::ServiceRegistered;
}

QString MessageBus::find(const QString& programClass) const
{
    if (!isConnected())
        return {};
    // This is the owner's unique address, so messages sent to it do not reach a program that takes
    // over the class later. A failed lookup gives an empty text.
    return endpoint_->connection.interface()->serviceOwner(servicePrefix + programClass).value();
}

bool MessageBus::isAlive(const QString& peer) const
{
    return isConnected() && !peer.isEmpty() &&
           endpoint_->connection.interface()->isServiceRegistered(peer).value();
}

void MessageBus::registerMessage(const QString& name, Handler handler)
{
    // A second registration of the same name replaces the first handler.
    endpoint_->handlers[name] = std::move(handler);
}

// Two endpoints that send to each other at once, each from the thread that runs its handlers, both
// wait until the time-out. An answer of 0 is a value, distinct from no answer.
std::optional<qint64> MessageBus::send(const QString& peer, const BusMessage& message,
                                       std::chrono::milliseconds timeout)
{
    if (!isConnected() || peer.isEmpty())
        return {};
    const QDBusMessage reply =
        endpoint_->connection.call(toCall(peer, message), QDBus::Block, int(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    return reply.arguments().value(0).toLongLong();
}

// True means only that the message was queued. Qt marks such a call as needing no reply, so an
// error in the peer's handler is not seen here.
bool MessageBus::post(const QString& peer, const BusMessage& message)
{
    return isConnected() && !peer.isEmpty() && endpoint_->connection.send(toCall(peer, message));
}

} // namespace orvand
