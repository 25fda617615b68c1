/*
 * Adds a named button to a layout and runs its action inside guarded, so that an exception ends in
 * a message instead of passing out through Qt's signal handling.
 */
#include "admin/patients/DialogParts.h"

#include "core/prompts/Guarded.h"

#include <QPushButton>

namespace orvand {

QPushButton* addButton(QLayout* layout, const QString& name, const QString& text, std::function<void()> act)
{
    auto* button = named<QPushButton>(name, text);
    button->setAutoDefault(false);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked,
                     [act = std::move(act)] { guarded("Det gick inte att spara uppgifterna!", act); });
    return button;
}

} // namespace orvand
