/*
 * Shows the progress of transfers and other long work in a small window that does not take the
 * focus. showTransfer() is called repeatedly as bytes arrive, and endTransfer() must close each
 * transfer so that the next one starts with its opening text.
 */
#include "output/service/TfrmHTTP.h"

#include "core/forms/Forms.h"
#include "core/translation/Translation.h"

#include <QBoxLayout>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace orvand {

TfrmHTTP::TfrmHTTP()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      status_(new QLabel("Ansluter till databasen, vänta...")), bar_(new QProgressBar)
{
    setObjectName("frmHTTP");
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing this window must not end the application, even if it is the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    status_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    InitializeForm(this);
}

void TfrmHTTP::showStatus(const QString& caption, const QString& status)
{
    setWindowTitle(TranslateText(caption));
    status_->setText(TranslateText(status));
    // An empty range makes the bar show activity without a position.
    bar_->setRange(0, 0);
    show();
}

void TfrmHTTP::showTransfer(qint64 done, qint64 total)
{
    // True only for the first call after endTransfer(): that call announces the size, later ones
    // count the bytes.
    const bool starting = !std::exchange(transferring_, true);
    const QString count = QString::number(done);
    const QString size = QString::number(total);
    if (total == 0)
        status_->setText(count + " bytes.");
    else if (starting)
        status_->setText(TranslateText("Transfering: ") + size + TranslateText(" bytes, please wait..."));
    else
        status_->setText(count + TranslateText(" bytes of ") + size + TranslateText(" bytes."));
    bar_->setRange(0, total == 0 ? 0 : 100);
    // Scaled to percent so that sizes beyond the range of int still fit the bar: 512 of 2048 bytes
    // gives 25. An unknown size skips the division by zero.
    bar_->setValue(total == 0 ? 0 : static_cast<int>(done * 100 / total));
    setWindowTitle(TranslateText("Internet connection"));
    show();
}

void TfrmHTTP::endTransfer()
{
    transferring_ = false;
    status_->setText(TranslateText("Work done!"));
    hide();
}

void TfrmHTTP::showPosition(int done, int total)
{
    bar_->setRange(0, total);
    bar_->setValue(done);
    // A local loop of about one millisecond lets pending paint events through, while clicks and
    // keys are held back.
    QEventLoop loop;
    QTimer::singleShot(1, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orvand
