/*
 * Lays a processed patch of the picture over the view at the mouse. A move picks the lens from the
 * keys or the chosen effect, the wheel changes the shared tuning, and both end in
 * ShowEffectBitmap(), which renders the patch from the view's source and applies the lens. shown_
 * holds the lens on screen; while it is none, the wheel is left alone and hide() does nothing.
 */
#include "editor/mouse/LensTool.h"

#include "editor/view/TMagnifierImage.h"
#include "imaging/pixels/PointOperations.h"

namespace orvand {

using enum TUlvEftType;

LensTool::LensTool(TMagnifierImage& view, MouseEffect& effect) : ViewTool(view), effect_(effect)
{
    connect(&effect, &MouseEffect::chosen, this, &LensTool::hide);
    connect(&view, &TMagnifierImage::mouseReleased, this, &LensTool::hide);
}

void LensTool::hide()
{
    if (std::exchange(shown_, ulveftNone) == ulveftNone)
        return;
    view().SetExtraBitmap({});
    // Puts the effect controls back on the chosen effect after a lens called up by keys.
    Q_EMIT effect_.shown(effect_.type());
}

TUlvEftType LensTool::lensFor(const QMouseEvent& event) const
{
    const Qt::KeyboardModifiers keys = event.modifiers();
    const auto exactly = [&](Qt::KeyboardModifiers wanted) { return keys == wanted && !event.buttons(); };
    const std::pair<TUlvEftType, bool> byPrecedence[] = {
        {ulveftZoom, exactly(Qt::AltModifier | Qt::ControlModifier)},
        {ulveftLightness, exactly(Qt::AltModifier)},
        {ulveftInvert, exactly(Qt::ShiftModifier | Qt::ControlModifier)},
        {ulveftMaxContrast, keys.testFlag(Qt::ControlModifier)},
        {ulveftGamma, keys.testFlag(Qt::ShiftModifier)},
    };
    // The first row that fits wins, by keys or by choice. Ctrl+Shift gives invert before the
    // looser Ctrl row is reached, and with zoom chosen Ctrl alone still gives zoom.
    for (const auto& [lens, keysHeld] : byPrecedence)
        if (keysHeld || effect_.is(lens))
            return lens;
    return ulveftNone;
}

bool LensTool::mouseMove(const QMouseEvent& event)
{
    const TUlvEftType lens = view().source() ? lensFor(event) : ulveftNone;
    if (lens == ulveftNone) {
        hide();
        return false;
    }
    position_ = event.pos();
    if (std::exchange(shown_, lens) != lens)
        Q_EMIT effect_.shown(lens);
    ShowEffectBitmap();
    return true;
}

bool LensTool::wheel(const WheelStep& step)
{
    if (!ExtraBitmapShowing())
        return false;
    // Away from the user raises the value. For zoom that means a larger share and less
    // magnification: 0.5 becomes 0.525, or about 1.9 times instead of 2.
    const int sign = step.towardsUser ? -1 : 1;
    if (shown_ == ulveftZoom &&
        (step.towardsUser ? effect_.lens.zoomShare > 0.1 : effect_.lens.zoomShare < 1))
        effect_.lens.zoomShare *= std::pow(1.05, sign);
    else if (shown_ == ulveftGamma)
        effect_.lens.gamma = std::clamp(effect_.lens.gamma + 0.01 * sign, 0.1, 7.0);
    else if (shown_ == ulveftLightness)
        effect_.lens.lightness = std::clamp(effect_.lens.lightness + 5 * sign, -255, 255);
    ShowEffectBitmap();
    return true;
}

QImage LensTool::PrepareEffectBitmap(double share) const
{
    // With factor 1 and share 0.5 the scale is 2, so a lens of 200 view pixels covers 100 image
    // pixels.
    const double scale = view().GetFactor() / share;
    const QSizeF picture = view().bitmapSize();
    const QSizeF extent = QSizeF(size_ / scale, size_ / scale).boundedTo(picture);
    const QPointF centre = view().transform().toImage(QPointF(position_));
    // Near an edge the patch shifts instead of leaving the picture: centre 20 with extent 100
    // gives -30, clamped to 0. boundedTo() above keeps the upper limit from falling below 0, which
    // std::clamp needs.
    const QPointF corner(
        std::clamp(centre.x() - extent.width() / 2, 0.0, picture.width() - extent.width()),
        std::clamp(centre.y() - extent.height() / 2, 0.0, picture.height() - extent.height()));
    const QSize pixels = (extent * scale * view().devicePixelRatioF()).toSize();
    return view().source()->render({corner, extent}, pixels, view().smooth());
}

void LensTool::ShowEffectBitmap()
{
    QImage patch = PrepareEffectBitmap(shown_ == ulveftZoom ? effect_.lens.zoomShare : 1);
    if (shown_ == ulveftLightness)
        patch = AdjustBrightness(patch, effect_.lens.lightness);
    else if (shown_ == ulveftInvert)
        patch = InvertBitmap(patch);
    else if (shown_ == ulveftMaxContrast)
        patch = AutoContrast(patch);
    else if (shown_ == ulveftGamma)
        patch = ApplyGamma(patch, effect_.lens.gamma);
    patch.setDevicePixelRatio(view().devicePixelRatioF());
    view().SetExtraBitmap(patch, position_);
}

} // namespace orvand
