#pragma once
// The picture that was transferred last, centred and fitted on a dark ground.

#include <QImage>
#include <QWidget>

namespace orvand {

class WiaPreview : public QWidget {
public:
    /// A file that is no readable picture leaves the view empty.
    void showFile(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace orvand
