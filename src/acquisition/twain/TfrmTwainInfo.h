#pragma once
// The small window that tells how a background scan goes, and lets the user stop it.

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvand {

class TfrmTwainInfo : public QWidget {
public:
    TfrmTwainInfo(QWidget* parent, const std::function<void()>& cancel);

    void setStatus(const QString& text);
    void setScanning(bool scanning);
    /// In the upper right corner of the window that it belongs to.
    void showAtParent();

private:
    QLabel* StatusBar1_;
    QPushButton* cancel_;
};

} // namespace orvand
