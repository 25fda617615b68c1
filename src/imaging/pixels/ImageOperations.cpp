/*
 * Applies the picture changes selected by the bits of `flags`, and gives the matching transform
 * for positions in the picture. ApplyImageOperations walks a table on a 24-bit copy, feeding each
 * chosen operation the result of the one before. movementOfImageOperations looks only at the bits
 * that mirror or turn. Both treat flags below 2 as no change.
 */
#include "imaging/pixels/ImageOperations.h"

#include "core/translation/Translation.h"
#include "imaging/dialogs/ProgressPanel.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Movement.h"
#include "imaging/pixels/PointOperations.h"
#include "platform/Error.h"

#include <optional>

namespace orvand {

namespace {

using Operation = std::function<QImage(const QImage&, const TEffectProgress&)>;

enum MovingBit { Flip = 0x2, Mirror = 0x4, HalfTurn = 0x8, RightTurn = 0x10, LeftTurn = 0x20 };

Operation turn(int quarters)
{
    return [=](const QImage& picture, const auto& progress) {
        return rotateQuarters(picture, quarters, progress);
    };
}

Operation contrast(int amount)
{
    return [=](const QImage& picture, const auto& progress) {
        return ContrastBitmap(picture, amount, {}, progress);
    };
}

Operation gamma(double exponent)
{
    return
        [=](const QImage& picture, const auto& progress) { return GammaBitmap(picture, exponent, progress); };
}

} // namespace

QImage ApplyImageOperations(const QImage& source, int flags, QWidget* form)
{
    // Rows run from top to bottom whatever the flags, so the mirrorings come before the turns;
    // movementOfImageOperations must keep the same order.
    static const std::pair<int, Operation> operations[] = {
        {Flip, FlipBitmapVertical},
        {Mirror, FlipBitmapHorizontal},
        {HalfTurn, turn(2)},
        {RightTurn, turn(1)},
        {LeftTurn, turn(3)},
        {0x40, contrast(5)},
        {0x80, contrast(10)},
        {0x100, contrast(15)},
        {0x200, contrast(-5)},
        {0x400, contrast(-10)},
        {0x800, contrast(-15)},
        {0x1000, gamma(1.1)},
        {0x2000, gamma(1.3)},
        {0x4000, gamma(1.7)},
        {0x8000, gamma(0.9)},
        {0x10000, gamma(0.8)},
        {0x20000, gamma(0.7)},
        {0x40000, InvertBitmap},
        {kGreyImageOperation, GrayscaleBitmap},
    };
    // A stored setting that is absent reads as -1, which must not select everything.
    if (flags < 2)
        return source;
    try {
        // Lives inside the try block, so the panel is gone before an error is wrapped and passed
        // on.
        std::optional<ProgressPanel> panel;
        if (form)
            panel.emplace(form);
        QImage picture = to24Bit(source);
        for (const auto& [bit, operation] : operations) {
            if (flags & bit)
                picture = operation(picture, panel ? panel->callback() : TEffectProgress());
        }
        return picture;
    } catch (const std::exception& error) {
        throw Error(TranslateText("Det gick inte att manipulera bilden!") + "\r\r" + errorText(error));
    }
}

QTransform movementOfImageOperations(QSize size, int flags)
{
    const auto has = [flags](MovingBit bit) { return flags >= 2 && (flags & bit); };
    QTransform movement;
    if (has(Flip))
        movement *= mirrorMovement(size, Qt::Vertical);
    if (has(Mirror))
        movement *= mirrorMovement(size, Qt::Horizontal);
    // Quarter turns add up as they do in the table: half and right give 3, right and left give 4,
    // which is none.
    return movement * quarterMovement(size, (2 * has(HalfTurn) + has(RightTurn) + 3 * has(LeftTurn)) % 4);
}

} // namespace orvand
