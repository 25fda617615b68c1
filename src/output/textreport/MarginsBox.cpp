/*
 * Builds four spin boxes from one table of sides and moves their values between the settings, the
 * screen and a QMargins. The settings are read once, in the constructor, and written only when
 * store is called, so an edit is lost unless the owner does that.
 */
#include "output/textreport/MarginsBox.h"

#include "core/settings/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace orvand {
namespace {

struct Side {
    QString name;
    QString label;
    int (QMargins::*value)() const noexcept;
};

// margins() picks the fields by number, so this order has to stay left, top, right, bottom, as
// QMargins takes them.
const Side kSides[] = {{"Left", "Vänster:", &QMargins::left},
                       {"Top", "Topp:", &QMargins::top},
                       {"Right", "Höger:", &QMargins::right},
                       {"Bottom", "Botten:", &QMargins::bottom}};

} // namespace

MarginsBox::MarginsBox(const QString& title, QString section, QString suffix, const QMargins& defaults)
    : QGroupBox(title), section_(std::move(section)), suffix_(std::move(suffix))
{
    setObjectName("Margins");
    auto* row = new QHBoxLayout(this);
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        const Side& side = kSides[index];
        QSpinBox* field = fields_[index] = new QSpinBox;
        field->setObjectName("Spin" + side.name);
        // The range comes before the value, because a new spin box stops at 99 and would cut a
        // default of 100. A stored 0 is raised to 1.
        field->setRange(1, 1000);
        field->setValue(readIntSetting(section_, side.name + suffix_, (defaults.*side.value)()));
        auto* label = new QLabel(side.label);
        label->setBuddy(field);
        row->addWidget(label);
        row->addWidget(field);
    }
    row->addStretch();
}

QMargins MarginsBox::margins() const
{
    return {fields_[0]->value(), fields_[1]->value(), fields_[2]->value(), fields_[3]->value()};
}

void MarginsBox::setMargins(const QMargins& margins)
{
    for (std::size_t index = 0; index < fields_.size(); ++index)
        fields_[index]->setValue((margins.*kSides[index].value)());
}

void MarginsBox::store() const
{
    for (std::size_t index = 0; index < fields_.size(); ++index)
        WriteSetting(section_, kSides[index].name + suffix_, fields_[index]->value());
}

} // namespace orvand
