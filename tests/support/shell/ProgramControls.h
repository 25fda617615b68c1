#pragma once
// Works the real program's controls by their captions. They are found as a screen reader finds them,
// over the accessibility bus, and are then hit with the real mouse: a new layout breaks no test.

#include "support/platform/PrivateBus.h"
#include "support/shell/RealProgram.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QRect>

#include <functional>

namespace orvand {

/// Make it before the program starts. Each step waits until the active window has such a control,
/// shown and enabled; a caption is a control's whole text or its whole tooltip.
class ProgramControls : private QDBusVirtualObject {
public:
    explicit ProgramControls(RealProgram& program);
    ~ProgramControls() override;

    void waitFor(const QString& caption);
    void click(const QString& caption);
    /// A check box, a radio button, or a list's item with a box.
    void tick(const QString& caption);
    /// Replaces the text of the first field after the label.
    void fill(const QString& label, const QString& text);
    /// Returns when the button's menu takes keys.
    void openMenuOf(const QString& button);
    /// Types once some text field has the focus.
    void typeInNewField(const QString& text);
    QPoint middleOfWindow();

private:
    /// The bits of a control's state.
    enum State { Active = 1, Checked = 4, Enabled = 8, Focused = 12, Pressed = 20, Showing = 25 };

    struct Control {
        QString path{};
        QString role{};
        QStringList captions{};
        quint32 states = 0;

        bool is(State state) const { return states >> state & 1; }
    };
    using Controls = QList<Control>;
    using Search = std::function<Controls::const_iterator(const Controls&)>;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    QDBusPendingCall ask(const QString& path, const QString& interface, const QString& method,
                         const QVariantList& arguments = {}) const;
    QStringList childrenOf(const QString& path) const;
    quint32 statesOf(const QString& path) const;
    QRect boundsOf(const QString& path) const;
    void collect(const QStringList& paths, Controls& controls) const;
    Controls controlsOfActiveWindow();

    Control find(const QString& what, const Search& search);
    Control find(const QString& caption);
    QRect settledBounds(const Control& control);
    void waitUntil(const Control& control, State state);

    RealProgram& program_;
    const PrivateBus bus_;
    QDBusConnection connection_;
    /// The program's name on the bus, once it is known.
    QString peer_;
};

} // namespace orvand
