/*
 * Lets the user say which century belongs to which two-digit birth years, then has PatientRegister
 * extend the stored numbers. The constructor proposes two ranges split at the current year, and
 * convert() reads them back from the boxes after a confirmation.
 */
#include "admin/patients/Tpersonnrform.h"

#include "admin/patients/DialogParts.h"
#include "admin/patients/PatientRegister.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>

namespace orvand {
namespace {

// Pads to two digits, so the year 5 reads as 05.
class TwoDigitBox : public QSpinBox {
    QString textFromValue(int value) const override { return QString::number(value).rightJustified(2, '0'); }
};

// Passed to addCenturies() as a callback for a number that does not begin with a year. Yes means
// carry on regardless.
bool maySkip(const QString& number)
{
    return AskYesNoRaw(TranslateText("Det uppstod ett fel vid ändring av personnumret") + ' ' + number +
                       "!\r\r" + TranslateText("Personnumret börjar inte med ett årtal.") + "\r\r" +
                       TranslateText("Fortsätta ändå?")) == Answer::Yes;
}

} // namespace

Tpersonnrform::Tpersonnrform(const ModuleContext& context, QWidget* parent)
    : QDialog(parent), context_(context), progress_(new QProgressBar)
{
    setWindowTitle("Utöka personnummer");
    const int year = QDate::currentDate().year();
    auto* layout = new QVBoxLayout(this);
    // In 2024 the first row proposes century 20 for 00 to 24, and the second 19 for 25 to 99.
    layout->addLayout(createRange(year / 100, 0, year % 100));
    layout->addLayout(createRange(year / 100 - 1, year % 100 + 1, 99));
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    addButton(buttons, "convertButton", "Utför", [this] { convert(); });
    addButton(buttons, "cancelButton", "Avbryt", [this] { reject(); });
    InitializeForm(this);
}

QLayout* Tpersonnrform::createRange(int century, int from, int to)
{
    auto* layout = new QHBoxLayout;
    const auto box = [&](const char* label, const QString& name, int minimum, int value) {
        auto* spin = named<TwoDigitBox>(name + QString::number(ranges_.size() + 1));
        spin->setRange(minimum, 99);
        spin->setValue(value);
        layout->addWidget(new QLabel(label));
        layout->addWidget(spin);
        return spin;
    };
    // The elements of a braced list are evaluated from left to right, which gives the boxes their
    // order in the row. ranges_ grows only afterwards, so all three names in the first row end in
    // 1 and those in the second in 2.
    ranges_.append({box("Lägg till århundradet", "century", 10, century),
                    box("framför personer födda", "from", 0, from), box("-", "to", 0, to)});
    return layout;
}

void Tpersonnrform::convert()
{
    if (AskYesNo("Utöka personnumret med århundrade?") != Answer::Yes)
        return;
    QList<PatientRegister::CenturyRange> ranges;
    for (const RangeBoxes& boxes : std::as_const(ranges_))
        ranges.append({boxes.century->value(), boxes.from->value(), boxes.to->value()});
    const auto showProgress = [this](int done, int total) {
        // The maximum must be set first, because QProgressBar ignores a value outside its range.
        progress_->setMaximum(total);
        progress_->setValue(done);
    };
    // The dialog closes only on a true result. Otherwise it stays open with the ranges as entered.
    if (PatientRegister(context_).addCenturies(ranges, maySkip, showProgress))
        accept();
}

} // namespace orvand
