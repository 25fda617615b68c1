/*
 * Builds an editor for each option the scanner reports and sends every edit to the scanner on the
 * worker. An editor's signal goes to change, which posts the new value and reads the options back;
 * the answer goes to showOptions, which remakes the pages if anything else has changed. shown_
 * mirrors what the editors show, and changes_ collects the edits until accept stores them. Worker
 * and scanner are held by reference and must outlive the dialog.
 */
#include "acquisition/devices/ScanOptionsDialog.h"

#include "acquisition/devices/DeviceWait.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "platform/devices/DeviceWorker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace orvand {

namespace {

/// Drivers speak English; the options that every scanner has are given Swedish names.
QString titleOf(const ScannerOption& option)
{
    static const QHash<QString, QString> standard{{"mode", "Färgläge"},         {"depth", "Bitdjup"},
                                                  {"resolution", "Upplösning"}, {"source", "Källa"},
                                                  {"brightness", "Ljusstyrka"}, {"contrast", "Kontrast"},
                                                  {"tl-x", "Vänster kant"},     {"tl-y", "Övre kant"},
                                                  {"br-x", "Höger kant"},       {"br-y", "Nedre kant"}};
    return standard.contains(option.name) ? TranslateText(standard[option.name]) : option.title;
}

QFormLayout* addPage(QTabWidget& pages, const QString& title)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    area->setWidget(page);
    pages.addTab(area, title.isEmpty() ? TranslateText("Allmänt") : title);
    return form;
}

} // namespace

ScanOptionsDialog::ScanOptionsDialog(DeviceWorker& worker, Scanner& scanner, Purpose purpose)
    : QDialog(QApplication::activeModalWidget()), worker_(worker), scanner_(scanner), pages_(new QTabWidget)
{
    setObjectName("scanOptions");
    QDialogButtonBox* buttons = okCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
    InitializeForm(this);
    if (purpose == Purpose::Scan)
        buttons->findChild<QPushButton*>("okButton")->setText(TranslateText("Skanna"));
    setWindowTitle(scanner.info().productName);
    resize(560, 420);

    QList<ScannerOption> options;
    // Filling a local by reference works because waitFor does not return before the work has
    // ended.
    waitFor(worker, [&] { options = scanner.options(); });
    showOptions(options);
}

void ScanOptionsDialog::showOptions(const QList<ScannerOption>& options)
{
    // change has already written the user's edit into shown_, so an answer with nothing further is
    // equal here, and the editors keep their focus and cursor.
    if (options == shown_)
        return;
    shown_ = options;
    const int page = pages_->currentIndex();
    // Editors carry their option's name as object name, so the one in use can be found again among
    // the new ones.
    const QString focused = focusWidget() ? focusWidget()->objectName() : QString();
    while (QWidget* old = pages_->widget(0)) {
        // An editor would report its old value when it loses the focus.
        for (QWidget* editor : old->findChildren<QWidget*>())
            editor->disconnect(this);
        delete old;
    }

    QHash<QString, QFormLayout*> forms;
    for (const ScannerOption& option : options) {
        // A new group gives a null entry, which makes its page; pages thus stand in the order in
        // which the groups first occur.
        QFormLayout*& form = forms[option.group];
        if (!form)
            form = addPage(*pages_, option.group);
        QWidget* editor = makeEditor(option);
        editor->setObjectName(option.name);
        // The paragraph tag makes the tip rich text, which Qt wraps over several lines; escaping
        // keeps any angle brackets in the driver's text literal.
        editor->setToolTip("<p>" + option.description.toHtmlEscaped());
        form->addRow(titleOf(option), editor);
    }
    // The index is -1 on the first call, which leaves the first page in front.
    pages_->setCurrentIndex(page);
    if (QWidget* editor = focused.isEmpty() ? nullptr : pages_->findChild<QWidget*>(focused))
        editor->setFocus();
}

QWidget* ScanOptionsDialog::makeEditor(const ScannerOption& option)
{
    // The name is copied, since the editor lives longer than the option passed in. In each case
    // below the value is set before the signal is connected, so that filling an editor does not
    // count as an edit.
    const auto changed = [this, name = option.name](const QVariant& value) { change(name, value); };
    const QString unit = option.unit.isEmpty() ? QString() : ' ' + option.unit;
    switch (option.kind) {
    case ScannerOption::Kind::Switch: {
        auto* box = new QCheckBox;
        box->setChecked(option.value.toBool());
        connect(box, &QCheckBox::toggled, this, changed);
        return box;
    }
    case ScannerOption::Kind::Choice: {
        auto* combo = new QComboBox;
        for (const QVariant& choice : option.choices) {
            const bool isNumber = choice.typeId() == QMetaType::Double;
            // The choice itself is stored beside its text, so the scanner gets back the value it
            // offered and not the formatted number.
            combo->addItem(isNumber ? formatDecimal(choice.toDouble(), 2) + unit : choice.toString(), choice);
        }
        combo->setCurrentIndex(combo->findData(option.value));
        connect(combo, &QComboBox::currentIndexChanged, this, [=] { changed(combo->currentData()); });
        return combo;
    }
    case ScannerOption::Kind::Number: {
        auto* spin = new QDoubleSpinBox;
        spin->setLocale(QLocale::Swedish);
        spin->setDecimals(option.whole || option.unit == "dpi" ? 0 : 2);
        // The range must come before the value, which the spin box clamps: with its default
        // maximum of 99.99, a resolution of 300 would turn into 99.99. The decimals come first
        // because range and value are rounded to them.
        spin->setRange(option.minimum, option.maximum);
        spin->setSuffix(unit);
        spin->setValue(option.value.toDouble());
        // Typing 300 is reported once, on Enter or when the focus leaves, and not as 3, 30 and
        // 300.
        spin->setKeyboardTracking(false);
        connect(spin, &QDoubleSpinBox::valueChanged, this, changed);
        return spin;
    }
    case ScannerOption::Kind::Text:
        break;
    }
    auto* edit = new QLineEdit(option.value.toString());
    connect(edit, &QLineEdit::editingFinished, this, [=] { changed(edit->text()); });
    return edit;
}

void ScanOptionsDialog::change(const QString& name, const QVariant& value)
{
    changes_.append({name, value});
    // The editors are only made anew when the scanner answers with more than this change.
    for (ScannerOption& option : shown_) {
        if (option.name == name)
            option.value = value;
    }
    // Counts the changes still on their way. After two quick edits it is 2; the first answer
    // brings it to 1 and is dropped, since it may lack the second edit, and the second brings it
    // to 0 and is shown.
    ++unanswered_;
    // Shared by the two functions below, as the worker fills it and the answer may come after the
    // dialog is gone.
    const auto options = std::make_shared<QList<ScannerOption>>();
    worker_.post(
        [&scanner = scanner_, name, value, options] {
            scanner.set(name, value);
            *options = scanner.options();
        },
        [self = QPointer(this), options](std::exception_ptr failure) {
            // The count goes down for a failed change too; otherwise no later answer would reach
            // 0.
            if (self && --self->unanswered_ == 0 && !failure)
                self->showOptions(*options);
        });
}

void ScanOptionsDialog::accept()
{
    // A number that is still being typed counts.
    setFocus();
    // Taking the focus above makes the editor report its value through change, so changes_ is
    // complete here. Without any edit nothing is stored.
    if (!changes_.isEmpty())
        rememberScannerValues(scanner_.info().productName, changes_);
    QDialog::accept();
}

void editScannerSettings(const QString& productName)
{
    // Declared before the worker and so destroyed after it, since the worker's jobs use the
    // scanner.
    std::unique_ptr<Scanner> scanner;
    DeviceWorker worker;
    guarded("Det gick inte att initiera den valda TWAIN-källan!", [&] {
        waitFor(worker, [&] { scanner = openScanner(productName); });
        ScanOptionsDialog(worker, *scanner, ScanOptionsDialog::Purpose::Settings).exec();
        // Closed on the worker, where it was also opened and used.
        waitFor(worker, [&] { scanner.reset(); });
    });
}

} // namespace orvand
