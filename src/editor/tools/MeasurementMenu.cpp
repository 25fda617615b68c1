/*
 * Acts on whichever measurement is selected in the layer at the moment an item is chosen, not when
 * the menu is built. The items under "Visa" replace the object by a changed copy. The calibrating
 * items all lead to recalibratepicture(), which pairs the drawn length with a known one, updates
 * the layer and then tells the listeners.
 */
#include "editor/tools/MeasurementMenu.h"

#include "annotations/geometry/Geometry.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/view/AnnotationLayer.h"

namespace orvand {

MeasurementMenu::MeasurementMenu(AnnotationLayer& layer, QWidget* parent) : QMenu(parent), layer_(layer)
{
    setObjectName("measurementMenu");
    addShowMenu();
    addAction("Rekalibrera bilden...", this, &MeasurementMenu::askForLength)->setObjectName("recalibrate");
    // The two preset items supply their length in millimetres directly and skip the question.
    addAction("7,5mm 4 el 5 UK OPG", this, [this] {
        recalibratepicture(7.5);
    })->setObjectName("recalibratePremolar");
    addAction("ÖK incisiv", this, [this] { recalibratepicture(8.7); })->setObjectName("recalibrateIncisor");
    InitializeForm(this);
}

void MeasurementMenu::addShowMenu()
{
    struct Choice {
        const char* text;
        const char* name;
        TKCShowMeasurements shown;
    };
    // Must stay static: the actions below keep references to these entries and use them long after
    // this method has returned.
    static constexpr Choice kChoices[] = {{"Avstånd", "showLengths", TKCShowMeasurements::smLength},
                                          {"Vinklar", "showAngles", TKCShowMeasurements::smAngle},
                                          {"Area", "showArea", TKCShowMeasurements::smArea}};
    QMenu* menu = addMenu("Visa");
    for (const Choice& choice : kChoices) {
        QAction* action = menu->addAction(choice.text, this, [this, &choice] {
            if (!measurement())
                return;
            // The layer's object is const here, so the change is made in a copy that replaces the
            // whole object.
            TKCMeasureMouseSampleObjOnImg changed = *measurement();
            changed.KCShowMeasurements = choice.shown;
            layer_.replace(layer_.selected(), changed);
        });
        action->setObjectName(choice.name);
    }
}

// Null when nothing is selected, where the index is negative, and also when the selected object is
// of another kind. Callers test for both at once.
const TKCMeasureMouseSampleObjOnImg* MeasurementMenu::measurement() const
{
    if (layer_.selected() < 0)
        return nullptr;
    return dynamic_cast<const TKCMeasureMouseSampleObjOnImg*>(&layer_.objects().at(layer_.selected()));
}

void MeasurementMenu::askForLength()
{
    QString typed;
    // Input that is not a number becomes 0, which recalibratepicture() ignores, just as it does a
    // typed 0. Cancelling changes nothing.
    if (InputQueryForm(TranslateText("Kalibrera bilden"), TranslateText("Ange avståndet i mm:"), typed))
        recalibratepicture(parseDecimal(typed.trimmed()).value_or(0));
}

void MeasurementMenu::recalibratepicture(double millimetres)
{
    if (millimetres == 0 || !measurement())
        return;
    guarded("Det gick inte att rekalibrera bilden!", [&] {
        // If this throws, the layer keeps its old calibration and no signal is sent. Otherwise the
        // layer is updated before the signal, so listeners find the new value there.
        const auto calibration =
            Calibration::fromKnownLength(polylineLength(measurement()->points), millimetres);
        layer_.setCalibration(calibration);
        Q_EMIT recalibrated(calibration);
    });
}

} // namespace orvand
