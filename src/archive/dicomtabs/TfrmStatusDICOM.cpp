/*
 * Shows that a DICOM fetch is under way and lets the user cancel it. The bar is driven by a timer
 * and says nothing about how far the fetch has come.
 */
#include "archive/dicomtabs/TfrmStatusDICOM.h"

#include "core/forms/Forms.h"
#include "core/translation/Translation.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace orvand {

TfrmStatusDICOM::TfrmStatusDICOM(const QString& imageType, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmStatusDICOM");
    setWindowTitle("Status");
    // The window must not take the keyboard focus from the one the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* group = new QGroupBox;
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    bar->setValue(0);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(new QLabel("Hämtar DICOM-bilder. Detta kan ta flera minuter..."));
    inGroup->addWidget(bar);

    auto* cancel = new QPushButton("Avbryt");
    cancel->setObjectName("cancelButton");
    // The base class is named explicitly because reject() is overridden here to do nothing. The
    // base version closes the window and emits rejected().
    connect(cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(cancel, 0, Qt::AlignRight);

    auto* timer = new QTimer(this);
    // Runs 0, 10, 20 up to 100 and then starts again at 0, one step every 200 ms.
    connect(timer, &QTimer::timeout, bar,
            [bar] { bar->setValue(bar->value() >= 100 ? 0 : bar->value() + 10); });
    connect(this, &QDialog::finished, timer, &QTimer::stop);
    timer->start(200);

    InitializeForm(this);
    // An & in the image type is doubled, since a group box title would take it as a shortcut mark.
    group->setTitle(TranslateText("Hämtar") + ' ' + QString(imageType).replace('&', "&&") + ' ' +
                    TranslateText("bilder"));
}

} // namespace orvand
