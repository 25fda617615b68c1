#include "acquisition/twain/TfrmTwainInfo.h"

#include "core/forms/Forms.h"
#include "core/util/Texts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvand {

TfrmTwainInfo::TfrmTwainInfo(QWidget* parent, const std::function<void()>& cancel)
    : QWidget(parent, Qt::Tool), StatusBar1_(new QLabel),
      cancel_(new QPushButton(themeIcon("process-stop"), "Avbryt"))
{
    setObjectName("frmTwainInfo");
    setWindowTitle("TWAIN-information");
    setAttribute(Qt::WA_ShowWithoutActivating);
    StatusBar1_->setObjectName("twainStatus");
    StatusBar1_->setTextFormat(Qt::PlainText);
    StatusBar1_->setWordWrap(true);
    cancel_->setObjectName("cancelScan");
    connect(cancel_, &QPushButton::clicked, this, cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(StatusBar1_, 1);
    layout->addWidget(cancel_);
    InitializeForm(this);
    resize(440, 84);
}

void TfrmTwainInfo::setStatus(const QString& text)
{
    StatusBar1_->setText(withLineFeeds(text));
}

void TfrmTwainInfo::setScanning(bool scanning)
{
    cancel_->setVisible(scanning);
}

void TfrmTwainInfo::showAtParent()
{
    if (isVisible())
        return;
    // Placed before it is shown: until the window manager has framed it, a move places the inside of the
    // window, whose frame would then cover the caption with the patient's name.
    const QRect parent = parentWidget()->window()->frameGeometry();
    move(parent.right() + 1 - frameGeometry().width(), parent.top() + 20);
    show();
}

} // namespace orvand
