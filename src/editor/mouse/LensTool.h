#pragma once
// A patch around the mouse that is magnified, brightened, inverted or given more contrast. It is called
// up by the chosen effect or by modifier keys, and the wheel tunes it.

#include "editor/mouse/MouseEffect.h"
#include "editor/view/ViewTool.h"

namespace orvand {

class LensTool : public QObject, public ViewTool {
public:
    LensTool(TMagnifierImage& view, MouseEffect& effect);

    /// In view pixels.
    int size() const { return size_; }
    void setSize(int size) { size_ = size; }
    bool ExtraBitmapShowing() const { return shown_ != TUlvEftType::ulveftNone; }
    void hide();

    bool mouseMove(const QMouseEvent& event) override;
    bool wheel(const WheelStep& step) override;
    void mouseLeave() override { hide(); }

private:
    TUlvEftType lensFor(const QMouseEvent& event) const;
    QImage PrepareEffectBitmap(double share) const;
    void ShowEffectBitmap();

    MouseEffect& effect_;
    TUlvEftType shown_ = TUlvEftType::ulveftNone;
    QPoint position_;
    int size_ = 200;
};

} // namespace orvand
