/*
 * Gives a program a private bus, answers its question for the accessibility bus, and reads its
 * controls from there. Each step asks for the tree of the active window as a flat list and repeats
 * this through RealProgram::await until a search finds its control. The control's bounds must then
 * hold still before the mouse clicks inside them, and steps that send keys first wait for a state
 * such as the focus. The bus name of the program is found at the first search and kept.
 */
#include "support/shell/ProgramControls.h"

#include "platform/Error.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <array>

namespace orvand {

namespace {

const QString kAccessible = "org.a11y.atspi.Accessible";
const QString kRoot = "/org/a11y/atspi/accessible/root";
constexpr int kAnswerTimeoutMs = 120'000;

/// Empty when the control has gone meanwhile.
template <typename T>
T answerTo(QDBusPendingCall call)
{
    call.waitForFinished();
    return call.isError() ? T() : qdbus_cast<T>(call.reply().arguments().value(0));
}

// Each child comes as a bus name with an object path. The path is enough, because all questions go
// to the one peer.
QStringList pathsIn(const QDBusPendingCall& call)
{
    QStringList paths;
    for (const auto& child : answerTo<QList<std::pair<QString, QDBusObjectPath>>>(call))
        paths.append(child.second.path());
    return paths;
}

// The states come as a list of 32-bit words. The first word is enough, as the highest bit in use
// is Showing, 25.
quint32 statesIn(const QDBusPendingCall& call)
{
    return answerTo<QList<quint32>>(call).value(0);
}

QString textIn(const QDBusPendingCall& call)
{
    return answerTo<QDBusVariant>(call).variant().toString().trimmed();
}

} // namespace

ProgramControls::ProgramControls(RealProgram& program)
    // Named after its bus, so that the controls of two programs do not share one connection.
    : program_(program),
      connection_(QDBusConnection::connectToBus(bus_.address(), "controls " + bus_.address()))
{
    // The variables reach only a program that is started after this, since a process gets its
    // environment at its start.
    program.setVariable("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    program.setVariable("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // On a desktop a launcher has this name, and tells programs where the accessibility bus is.
    connection_.registerVirtualObject("/org/a11y/bus", this);
    if (!connection_.registerService("org.a11y.Bus"))
        throw Error("org.a11y.Bus: " + connection_.lastError().message());
}

ProgramControls::~ProgramControls()
{
    // QtDBus keeps a named connection open until it is disconnected by that name.
    QDBusConnection::disconnectFromBus(connection_.name());
}

QString ProgramControls::introspect(const QString&) const
{
    return {};
}

bool ProgramControls::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // The session bus serves as the accessibility bus too, so its own address is the answer. For
    // any other method the result is false, which tells QtDBus that the message was not handled.
    return message.member() == "GetAddress" && connection.send(message.createReply(bus_.address()));
}

// Sends the question to the current peer_ and returns without waiting, which lets collect have
// many questions under way at once.
QDBusPendingCall ProgramControls::ask(const QString& path, const QString& interface, const QString& method,
                                      const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(peer_, path, interface, method);
    call.setArguments(arguments);
    return connection_.asyncCall(call, kAnswerTimeoutMs);
}

QStringList ProgramControls::childrenOf(const QString& path) const
{
    return pathsIn(ask(path, kAccessible, "GetChildren"));
}

quint32 ProgramControls::statesOf(const QString& path) const
{
    return statesIn(ask(path, kAccessible, "GetState"));
}

QRect ProgramControls::boundsOf(const QString& path) const
{
    constexpr quint32 kOnScreen = 0;
    return answerTo<QRect>(ask(path, "org.a11y.atspi.Component", "GetExtents", {kOnScreen}));
}

// Adds a control before its children and keeps siblings in order. The search for a field after a
// label relies on this order.
void ProgramControls::collect(const QStringList& paths, Controls& controls) const
{
    // All questions go out before any answer is waited for: a busy machine makes each turn slow.
    std::vector<std::array<QDBusPendingCall, 5>> questions;
    for (const QString& path : paths) {
        const auto property = [&](const QString& name) {
            return ask(path, "org.freedesktop.DBus.Properties", "Get", {kAccessible, name});
        };
        // Five questions go out for each control, so 20 siblings have 100 calls under way before
        // the first wait.
        questions.push_back({ask(path, kAccessible, "GetState"), ask(path, kAccessible, "GetRoleName"),
                             property("Name"), property("Description"),
                             ask(path, kAccessible, "GetChildren")});
    }
    for (int i = 0; i < paths.size(); ++i) {
        const auto& [states, role, name, hint, children] = questions[i];
        const Control control{
            paths[i], answerTo<QString>(role), {textIn(name), textIn(hint)}, statesIn(states)};
        // A hidden or disabled control is left out with all that is under it. One that has gone
        // meanwhile has no states and drops out in the same way.
        if (!control.is(Showing) || !control.is(Enabled))
            continue;
        controls.append(control);
        collect(pathsIn(children), controls);
    }
}

/// The window itself comes first.
ProgramControls::Controls ProgramControls::controlsOfActiveWindow()
{
    // The program has several connections, and one of them answers for its windows.
    if (peer_.isEmpty())
        for (const QString& name : connection_.interface()->registeredServiceNames().value()) {
            // childrenOf asks whatever peer_ names, so each name is put there on trial. If none
            // fits, peer_ ends up empty and the next call searches again.
            peer_ = name;
            if (name.startsWith(':') && name != connection_.baseService() && !childrenOf(kRoot).isEmpty())
                break;
            peer_.clear();
        }

    Controls controls;
    // Once one active window has given controls, the windows after it are not asked.
    if (!peer_.isEmpty())
        for (const QString& window : childrenOf(kRoot))
            if (controls.isEmpty() && Control{.states = statesOf(window)}.is(Active))
                collect({window}, controls);
    return controls;
}

ProgramControls::Control ProgramControls::find(const QString& what, const Search& search)
{
    // The list outlives the wait: after a success the same search runs on it once more to fetch
    // the control, and after a time-out its captions go into the message.
    Controls controls;
    try {
        program_.await(what, [&] {
            controls = controlsOfActiveWindow();
            return search(controls) != controls.cend();
        });
    } catch (const Error& error) {
        QStringList captions;
        for (const Control& control : controls)
            captions += control.captions;
        captions.removeAll(QString());
        throw Error(error.message() + "\nThe active window has: " + captions.join(" | "));
    }
    return *search(controls);
}

ProgramControls::Control ProgramControls::find(const QString& caption)
{
    return find(caption, [&](const Controls& controls) {
        // A window and a row of tabs go by the name of something that is in them.
        return std::ranges::find_if(controls, [&](const Control& control) {
            return control.captions.contains(caption) && control.role != "dialog" &&
                   control.role != "page tab list";
        });
    });
}

/// A window that has just opened may still be moved or laid out.
QRect ProgramControls::settledBounds(const Control& control)
{
    QRect bounds;
    program_.await(control.captions.join(' ') + " to stand still", [&] {
        // The first poll compares with an empty rectangle and so cannot succeed. If the left edge
        // reads 10, then 12, then 12 again, the third poll ends the wait. An empty answer from a
        // control that has gone does not count as standing still.
        const QRect before = std::exchange(bounds, boundsOf(control.path));
        return before == bounds && !bounds.isEmpty();
    });
    return bounds;
}

/// The window manager sees a click before the program does, so keys sent at once could overtake it.
void ProgramControls::waitUntil(const Control& control, State state)
{
    program_.await(control.captions.join(' ') + " to take the click",
                   [&] { return Control{.states = statesOf(control.path)}.is(state); });
}

void ProgramControls::waitFor(const QString& caption)
{
    find(caption);
}

void ProgramControls::click(const QString& caption)
{
    program_.click(settledBounds(find(caption)).center());
}

void ProgramControls::tick(const QString& caption)
{
    constexpr int kMiddleOfBox = 9;
    const Control box = find(caption);
    const QRect bounds = settledBounds(box);
    // Clicking a box that is already checked would clear it. The click goes near the left edge,
    // where the box is, and not to the centre of a wide item: with the left edge at 100 it lands
    // at 109.
    if (!box.is(Checked))
        program_.click({bounds.left() + kMiddleOfBox, bounds.center().y()});
    waitUntil(box, Checked);
}

void ProgramControls::fill(const QString& label, const QString& text)
{
    const Control field = find("a field after " + label, [&](const Controls& controls) {
        const auto isLabel = [&](const Control& control) { return control.captions.contains(label); };
        const auto isField = [](const Control& control) { return control.role.endsWith("text"); };
        // The second search starts at the label: in the order label A, text, label B, text,
        // filling B takes the second text. Without the label it starts at the end and finds
        // nothing, so the wait goes on. The role "password text" fits as well.
        return std::find_if(std::ranges::find_if(controls, isLabel), controls.end(), isField);
    });
    program_.click(settledBounds(field).center());
    waitUntil(field, Focused);
    // The old text is selected so that typing replaces it; before the field has the focus, these
    // keys would go elsewhere.
    program_.press("ctrl+a");
    program_.type(text);
}

void ProgramControls::openMenuOf(const QString& button)
{
    const Control control = find(button);
    program_.click(settledBounds(control).center());
    waitUntil(control, Pressed);
}

void ProgramControls::typeInNewField(const QString& text)
{
    find("a field with the focus", [](const Controls& controls) {
        return std::ranges::find_if(
            controls, [](const Control& control) { return control.role == "text" && control.is(Focused); });
    });
    program_.type(text);
}

QPoint ProgramControls::middleOfWindow()
{
    // The window is the first in its own list. For an empty list cbegin equals cend, which find
    // takes as not found yet.
    return settledBounds(find("an active window", &Controls::cbegin)).center();
}

} // namespace orvand
