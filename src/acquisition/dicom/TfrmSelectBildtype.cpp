/*
 * Asks whether a picture should be saved as a DICOM object or an ordinary picture, and whether the
 * answer holds for all the selected ones. The constructor lays out the window; ask runs it and
 * returns both answers together.
 */
#include "acquisition/dicom/TfrmSelectBildtype.h"

#include "core/forms/Forms.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace orvand {

TfrmSelectBildtype::TfrmSelectBildtype(const QString& path, QWidget* parent)
    : QDialog(parent), sameForAll_(new QCheckBox("Spara alla markerade bilder på samma sätt"))
{
    setWindowTitle("Fråga");
    sameForAll_->setObjectName("sameForAll");
    // Cut in the middle to about 70 average characters, so that a long path does not widen the
    // window while its beginning and the file name stay readable.
    auto* file =
        new QLabel(fontMetrics().elidedText(path, Qt::ElideMiddle, 70 * fontMetrics().averageCharWidth()));
    file->setTextFormat(Qt::PlainText);
    file->setStyleSheet("font-weight: bold");
    keepUntranslated(file);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Dicom-bild", QDialogButtonBox::YesRole)->setObjectName("dicomButton");
    buttons->addButton("Vanlig bild", QDialogButtonBox::NoRole)->setObjectName("ordinaryButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Bilden"));
    layout->addWidget(file);
    layout->addWidget(new QLabel("kan sparas antingen som en Dicom-bild eller en vanlig bild."));
    layout->addSpacing(8);
    layout->addWidget(new QLabel("Välj hur bilden skall sparas"));
    // The box was created without a parent; adding it to the layout makes the dialog its owner.
    layout->addWidget(sameForAll_);
    layout->addWidget(buttons);
    InitializeForm(this);
}

PictureTypeAnswer TfrmSelectBildtype::ask(const QString& path, QWidget* parent)
{
    TfrmSelectBildtype dialog(path, parent);
    const bool dicom = dialog.exec() == Accepted;
    // The tick is read whatever the answer was, so closing the window with it set means ordinary
    // pictures for all.
    return {dicom, dialog.sameForAll_->isChecked()};
}

} // namespace orvand
