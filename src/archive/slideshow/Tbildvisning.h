#pragma once
// The slide show: pictures one after another on black, from files or from image records.
// It also serves as a plain viewer of one picture.

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>
#include <vector>

namespace orvand {

class UlvImageData;

class Tbildvisning : public QDialog {
public:
    explicit Tbildvisning(QWidget* parent = nullptr);

    /// Empty entries and missing files are skipped.
    void setFiles(const QStringList& paths, int first = 0);
    void setRecords(std::vector<std::shared_ptr<UlvImageData>> records, int first = 0);
    /// One picture, and no timer.
    void setSinglePicture(const QString& path);

    /// Maximised and modal.
    int exec() override;
    void done(int result) override;

    const QImage& picture() const { return picture_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void step(int direction);
    bool showCurrent();
    void askShowTime();

    QStringList BildvispictureArray_;
    std::vector<std::shared_ptr<UlvImageData>> FDataSetList_;
    int Bildspelactivebild_ = 0;
    bool single_ = false;
    bool started_ = false;
    QImage picture_;
    QImage fitted_;
    QTimer* timer_;
};

} // namespace orvand
