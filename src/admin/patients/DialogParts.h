#pragma once
// Small pieces that the patient windows build themselves from.

#include <QLayout>
#include <QWidget>

#include <functional>

class QPushButton;

namespace orvand {

template <class Widget, class... Arguments>
Widget* named(const QString& name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

/// Enter does not press it. A failure of `act` is shown as a failure to save.
QPushButton* addButton(QLayout* layout, const QString& name, const QString& text, std::function<void()> act);

} // namespace orvand
