#include "admin/dicom/TfrmAllTAGS.h"

#include "admin/patients/DialogParts.h"
#include "core/forms/Forms.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace orvand {

QString fourHexDigits(int number)
{
    return QString::number(number, 16).toUpper().rightJustified(4, '0');
}

TfrmAllTAGS::TfrmAllTAGS(QWidget* parent)
    : QDialog(parent), tabs_(named<QTabWidget>("pages")), pages_{makePage("standardTags", true),
                                                                 makePage("privateTags", false)}
{
    setObjectName("frmAllTAGS");
    setWindowTitle("Befintliga TAGgar");
    auto* searched = named<QLineEdit>("search");
    connect(searched, &QLineEdit::textChanged, this, &TfrmAllTAGS::search);
    auto* standard = new QWidget;
    auto* form = new QFormLayout(standard);
    form->addRow("Namn eller adress:", searched);
    form->addRow(pages_[0].list);
    tabs_->addTab(standard, "Standard TAGgar");
    tabs_->addTab(pages_[1].list, "Egna TAGgar");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(okCancelButtons(this));
    resize(fontMetrics().height() * 38, fontMetrics().height() * 32);
    searched->setFocus();
    InitializeForm(this);
}

TfrmAllTAGS::Page TfrmAllTAGS::makePage(const QString& name, bool standard)
{
    Page page{DicomDictionary::entries(standard, !standard), named<QListWidget>(name)};
    if (standard)
        std::ranges::stable_sort(page.entries, [](const TDicomEntry& a, const TDicomEntry& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
    page.list->setUniformItemSizes(true);
    for (const TDicomEntry& entry : page.entries)
        page.list->addItem(entry.name + "    $" + fourHexDigits(entry.tag.group) + ",$" +
                           fourHexDigits(entry.tag.element) + "    " + entry.vr);
    page.list->setCurrentRow(0);
    connect(page.list, &QListWidget::doubleClicked, this, &QDialog::accept);
    return page;
}

void TfrmAllTAGS::search(const QString& text)
{
    QListWidget& list = *pages_[0].list;
    list.setCurrentItem(list.findItems(text, Qt::MatchContains).value(0, list.item(0)));
}

std::optional<TDicomEntry> TfrmAllTAGS::valdDcmEntry() const
{
    const Page& page = pages_.at(tabs_->currentIndex());
    const int line = page.list->currentRow();
    return line >= 0 ? std::optional(page.entries.at(line)) : std::nullopt;
}

} // namespace orvand
