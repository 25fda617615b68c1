/*
 * Builds the switches for the annotation layer and the menu for a DICOM picture's contrast mode.
 * Each choice acts on the document at once, and the measurement switch and the contrast mode are
 * also written to the settings, from which their first state is read. Hiding the layer is not
 * remembered.
 */
#include "editor/commands/ViewCommands.h"

#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "editor/document/EditorDocument.h"
#include "editor/window/Commands.h"
#include "editor/window/EditorFrame.h"

#include <QDialog>

namespace orvand {
namespace {

QAction* addSwitch(EditorFrame& frame, const QString& name, const QString& text, bool checked,
                   const std::function<void(bool)>& set)
{
    auto* action = new QAction(text, &frame.dialog());
    action->setObjectName(name);
    action->setCheckable(true);
    action->setChecked(checked);
    // Qt emits triggered when the user operates the action, not when code calls setChecked.
    // Callers can therefore set the check mark without running the setter.
    QObject::connect(action, &QAction::triggered, action, set);
    frame.place(EditorPlace::LayerSwitches, action);
    return action;
}

} // namespace

void addLayerSwitches(EditorFrame& frame)
{
    AnnotationLayer& layer = frame.document().layer();
    QAction* hide = addSwitch(frame, "cbShowHideRitlager", "Dölj ritlager", false,
                              [&layer](bool hidden) { layer.setVisible(!hidden); });
    // Keeps the check mark right when something else shows or hides the layer. It cannot loop
    // back, since setChecked does not trigger the action.
    QObject::connect(&layer, &AnnotationLayer::visibilityChanged, hide,
                     [hide](bool visible) { hide->setChecked(!visible); });

    const bool showsResults = settings::showMeasurements.isOn();
    // The layer has to be told the initial state directly, because creating the switch does not
    // call its setter.
    layer.setHardVisability(showsResults);
    addSwitch(frame, "cbShowMeasuerments", "Mätresultat synliga", showsResults, [&layer](bool shown) {
        layer.setHardVisability(shown);
        settings::showMeasurements.write(shown ? "1" : "0");
    });
}

void addVoiModes(EditorFrame& frame)
{
    QMenu* dicom = newMenu(&frame.dialog(), "dicomMenu", "DICOM");
    QMenu* conversion = newMenu(dicom, "conversionMenu", "Bildkonvertering");
    QMenu* modes = newMenu(conversion, "voiMode", "Kontrast/ljusstyrka");
    dicom->addMenu(conversion);
    conversion->addMenu(modes);
    // The position in this list is the mode's number, both as a VoiMode and in the settings.
    // Reordering the texts, or inserting one, would change what a stored number means.
    addChoices(*modes, {"Standard", "Värden sparade i DICOM-objektet/manuell inställning", "Automatiskt"},
               int(currentVoiMode()), [&frame](int mode) {
                   settings::voiMode.write(QString::number(mode));
                   frame.document().setVoiMode(VoiMode(mode));
               });
    frame.place(EditorPlace::Dicom, dicom->menuAction());
}

} // namespace orvand
