#pragma once
// The window that shows how a transfer to or from the maker's service, or a long import, is getting on.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvand {

class TfrmHTTP : public QDialog {
public:
    TfrmHTTP();

    /// Both texts are translated here.
    void showStatus(const QString& caption, const QString& status);
    /// `total` is 0 while the size is unknown.
    void showTransfer(qint64 done, qint64 total);
    void endTransfer();
    /// For work on the interface thread: moves the bar and lets the windows paint, but takes no input.
    void showPosition(int done, int total);

private:
    QLabel* status_;
    QProgressBar* bar_;
    bool transferring_ = false;
};

} // namespace orvand
