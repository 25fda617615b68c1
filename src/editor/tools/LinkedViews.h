#pragma once
// Keeps the editor's three views of one picture together: the main view, the magnifier that
// follows the mouse, and the overview that frames what the main view shows. As a tool of the
// main view it zooms with the wheel, and with Ctrl held it zooms the magnifier.

#include "editor/tools/WheelZoomTool.h"
#include "editor/view/PictureSource.h"

#include <QObject>

#include <memory>

namespace orvand {

class LinkedViews : public QObject, public WheelZoomTool {
    Q_OBJECT

public:
    explicit LinkedViews(TMagnifierImage& mainView);

    // Not owned; either may be missing.
    void setMagnifier(TMagnifierImage* magnifier);
    void setOverview(TMagnifierImage* overview);

    /// Keeps the zoom and the position, as suits another frame or window of the same picture.
    void setSource(const std::shared_ptr<const PictureSource>& source);
    void refreshPicture();
    void setSmooth(bool smooth);

    /// Fits the picture. Runs by itself whenever the main view is resized.
    void UpdateBitmapUsers();
    /// 1:1 around the picture's centre.
    void ResetFactor();

    /// The status bar's three panels: the picture's size, the point under the mouse, the factors.
    QStringList statusTexts() const;

    bool wheel(const WheelStep& step) override;

Q_SIGNALS:
    void statusChanged();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<TMagnifierImage*> views() const;
    void adopt(TMagnifierImage* other);
    void showCentred(double factor);
    void follow();

    static constexpr double kStandardRelativeFactor = 2;

    QPointer<TMagnifierImage> magnifier_;
    QPointer<TMagnifierImage> overview_;
    double relativeFactor_ = kStandardRelativeFactor; ///< as tuned with the wheel
    double shownRelativeFactor_ = kStandardRelativeFactor;
    std::optional<QPoint> mouse_;
};

} // namespace orvand
