/*
 * Fills a read-only text box with one line per example, in the form "description = mask", and
 * offers a single button that closes the dialog.
 */
#include "admin/dropdown/TfrmDatamasker.h"

#include "admin/patients/DialogParts.h"
#include "core/forms/Forms.h"
#include "core/translation/Translation.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvand {

namespace {

// In these masks # is a digit, * repeats what follows, [] encloses an optional part and {} a
// choice between alternatives. A semicolon makes the next character literal. In the decimal mask
// "12,5" is thus read as # for 1, *# for 2, the literal comma, and # for 5.
constexpr std::pair<const char*, const char*> kExamples[] = {{"Endast siffror", "*#"},
                                                             {"Datum med bindestreck", "####-##-##"},
                                                             {"En till tre siffror", "#[#][#]"},
                                                             {"Bokstäver med stor begynnelsebokstav", "&*?"},
                                                             {"Ja eller Nej", "{Ja,Nej}"},
                                                             {"Endast stora bokstäver", "*&"},
                                                             {"Endast små bokstäver", "*~"},
                                                             {"Valfria tecken, gjorda till versaler", "*!"},
                                                             {"Exakt fem siffror", "*5#"},
                                                             {"Klockslag", "##:##"},
                                                             {"Heltal med eller utan tecken", "[{+,-}]#*#"},
                                                             {"Decimaltal", "#*#[;,#*#]"}};

} // namespace

TfrmDatamasker::TfrmDatamasker(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDatamasker");
    setWindowTitle("Exempel på datamasker");
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    // Only the description is translated. The mask is syntax and must look the same in every
    // language.
    for (const auto& [description, mask] : kExamples)
        text->appendPlainText(TranslateText(description) + " = " + mask);
    auto* buttons = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    buttons->addStretch();
    addButton(buttons, "closeButton", "&Återgå", [this] { reject(); });
    // The size follows the font: a height of 16 pixels gives a dialog of 448 by 320.
    resize(fontMetrics().height() * 28, fontMetrics().height() * 20);
    InitializeForm(this);
}

} // namespace orvand
