/*
 * Adds the commands that change the picture's pixels and runs them on the document. Dialogs,
 * quarter turns and F7 deliver their result through OnCommitChange, which also fits the view;
 * mirroring, greyscale and inverting call setPicture directly. Where pixels change place, a
 * transform describing the movement goes along with the picture. The top-level actions and
 * submenus are gathered in actions_, so that EnablePixelEditing can switch them together when the
 * document's state changes.
 */
#include "editor/commands/PixelCommands.h"

#include "core/context/ModuleContext.h"
#include "core/progress/Hourglass.h"
#include "core/prompts/Prompts.h"
#include "editor/document/EditorDocument.h"
#include "editor/window/Commands.h"
#include "editor/window/EditorFrame.h"
#include "imaging/dialogs/TColCtrlForm.h"
#include "imaging/dialogs/TEffectCtrlForm.h"
#include "imaging/dialogs/TFilterCtrlForm.h"
#include "imaging/dialogs/TGreyStretchForm.h"
#include "imaging/dialogs/TResizeCtrlForm.h"
#include "imaging/dialogs/TRotCtrlForm.h"
#include "imaging/dialogs/TSolCtrlForm.h"
#include "imaging/pixels/Geometry.h"
#include "imaging/pixels/Movement.h"

namespace orvand {

using enum EditorPlace;

PixelCommands::PixelCommands(EditorFrame& frame, std::function<void()> fit)
    : frame_(frame), document_(frame.document()), fit_(std::move(fit))
{
    addAdjustments();
    addTransforms();
    addEffects();

    // This command has no place in the frame's menus. A shortcut works only when a widget holds
    // its action, so the editor window is given it directly.
    QAction* storedColors = newCommand(&frame.dialog(), "storedColors", {}, [this] { applyStoredColors(); });
    storedColors->setShortcut(Qt::Key_F7);
    frame.dialog().addAction(storedColors);
    actions_ << storedColors;
    connect(&document_, &EditorDocument::stateChanged, this,
            [this] { EnablePixelEditing(document_.pixelsEditable()); });
}

// Wraps a dialog in a command. Nothing is built until the command runs, so `make` gets the picture
// as it is then. `make` must return a newly built dialog directly: a QObject cannot be copied, and
// `shown` is constructed in place.
template <typename Make>
PixelCommands::Command PixelCommands::dialog(Make make)
{
    return [this, make] {
        auto shown = make(document_.picture(), &frame_.dialog());
        // A dialog closes with its one change, so the unchanged source has nothing to take back.
        connect(&shown, &AdjustmentDialog::CommitChange, this, [&](const QImage& picture, bool changed) {
            if (changed)
                OnCommitChange(picture, shown.movement(picture.size()));
        });
        // Blocks until the dialog closes, so `shown`, which the handler above holds by reference,
        // is still alive when the signal comes.
        shown.exec();
    };
}

// For dialogs that need no more than the picture and a parent; the others pass their own function
// to dialog.
template <typename Dialog>
PixelCommands::Command PixelCommands::plainDialog()
{
    return dialog([](const QImage& picture, QWidget* parent) { return Dialog(picture, parent); });
}

void PixelCommands::mirror(Qt::Orientation orientation)
{
    const auto flip = orientation == Qt::Horizontal ? FlipBitmapHorizontal : FlipBitmapVertical;
    // Picture and movement must be given the same orientation, and the size is read before the
    // picture is replaced.
    document_.setPicture(flip(document_.picture(), {}), mirrorMovement(document_.size(), orientation));
}

void PixelCommands::turn(int quarters)
{
    // The movement needs the size before the turn: a picture of 300 x 200 is 200 x 300 afterwards.
    OnCommitChange(rotateQuarters(document_.picture(), quarters),
                   quarterMovement(document_.size(), quarters));
}

void PixelCommands::resize()
{
    const QSize before = document_.size();
    // The last parentheses run the command at once. It returns when the dialog has closed, so
    // comparing sizes tells whether anything was resized; a cancelled dialog gives no message.
    plainDialog<TResizeCtrlForm>()();
    // The calibration stays as it was, so the measurements now show other lengths.
    if (document_.size() != before && document_.layer().objects().hasMeasurement())
        ShowInformation("För att avståndsmätningar skall bli rätt måste bilden kalibreras.");
}

void PixelCommands::add(EditorPlace place, const QString& name, const QString& text, Command run)
{
    actions_ << frame_.addCommand(place, name, text, std::move(run));
}

QMenu& PixelCommands::addSubmenu(EditorPlace place, const QString& name, const QString& title)
{
    QMenu* menu = newMenu(&frame_.dialog(), name, title);
    frame_.place(place, menu->menuAction());
    // Disabling the menu's own action shuts off the whole submenu, so the commands inside it need
    // not be in actions_.
    actions_ << menu->menuAction();
    return *menu;
}

void PixelCommands::addAdjustments()
{
    // The F7 in the text belongs to storedColors, which applies the stored adjustment without
    // opening this dialog.
    add(Adjustments, "KontrastLightGamma", "Kontrast/Ljus/Gamma...  F7",
        dialog([this](const QImage& picture, QWidget* parent) {
            // Read when the dialog opens, since another object may have been loaded after the menu
            // was built.
            return TColCtrlForm(picture, CurrentModality(), parent);
        }));
    add(Adjustments, "Histogram", "Histogram...", plainDialog<TGreyStretchForm>());
    add(Adjustments, "Filter", "Filter...", dialog([this](const QImage& picture, QWidget* parent) {
            // The program's own folder is read-only once installed, but may hold filters for everybody.
            const auto& paths = document_.context().paths;
            return TFilterCtrlForm(picture, {paths.UlvAppDataPath, paths.AppPath}, parent);
        }));
    add(Adjustments, "Grayscale", "Gör om till gråskala", [this] {
        document_.setPicture(GrayscaleByLightness(document_.picture()));
        document_.setConvertToGrayScale();
    });
    // Inverting leaves every pixel in its place, so no movement is passed; the same goes for
    // greyscale above.
    add(Adjustments, "Invert", "Invertera",
        [this] { document_.setPicture(InvertBitmap(document_.picture())); });
}

void PixelCommands::addTransforms()
{
    add(Transforms, "Resize", "Ändra Storlek...", [this] { resize(); });
    QMenu& mirrors = addSubmenu(Transforms, "mirrorMenu", "Spegelvänd");
    addCommandTo(mirrors, "Mirror", "Spegelvänd Horisontellt", [this] { mirror(Qt::Horizontal); });
    addCommandTo(mirrors, "Flip", "Spegelvänd Vertikalt", [this] { mirror(Qt::Vertical); });
    QMenu& turns = addSubmenu(Transforms, "rotateMenu", "Rotera");
    addCommandTo(turns, "RotateClockwise", "Rotera Höger", [this] { turn(1); });
    // Three quarter turns to the right equal one to the left.
    addCommandTo(turns, "RotateCounterClockwise", "Rotera Vänster", [this] { turn(3); });
    addCommandTo(turns, "Rotate", "Rotera Valfritt...", plainDialog<TRotCtrlForm>());
    add(Transforms, "OclusalAdjust", "Ocklusaljustering", [this] {
        mirror(Qt::Vertical);
        fit_();
    });
}

void PixelCommands::addEffects()
{
    using Effect = TSolCtrlForm::Effect;
    // Four commands share one dialog class and differ only in `kind`, which is captured by value
    // because the command outlives this function.
    const auto effect = [this](Effect kind) {
        return dialog(
            [kind](const QImage& picture, QWidget* parent) { return TSolCtrlForm(kind, picture, parent); });
    };
    add(Effects, "Effects", "Effekter...", plainDialog<TEffectCtrlForm>());
    QMenu& shapes = addSubmenu(Effects, "distortionMenu", "Formförändring");
    addCommandTo(shapes, "Solarize", "Solarize...", effect(Effect::Solarize));
    addCommandTo(shapes, "FishEye", "Fisköga...", effect(Effect::FishEye));
    addCommandTo(shapes, "Circle", "Cirkel...", effect(Effect::Twirl));
    addCommandTo(shapes, "Mosaic", "Mosaik...", effect(Effect::Mosaic));
}

void PixelCommands::OnCommitChange(const QImage& picture, const QTransform& movement)
{
    // The picture is replaced first, so that fit_ works with its new size. A caller that gives no
    // movement passes the identity, meaning that nothing moved.
    document_.setPicture(picture, movement);
    fit_();
}

void PixelCommands::applyStoredColors()
{
    const Hourglass hourglass(frame_.dialog());
    // The settings are loaded for the object's modality. Without a result the document is left
    // untouched and the view is not fitted.
    if (const std::optional<QImage> adjusted =
            ColorSettings::load(CurrentModality()).doAll(document_.picture()))
        OnCommitChange(*adjusted);
}

QString PixelCommands::CurrentModality() const
{
    return document_.attribute(tags::Modality);
}

void PixelCommands::EnablePixelEditing(bool on)
{
    for (QAction* action : actions_)
        action->setEnabled(on);
}

} // namespace orvand
