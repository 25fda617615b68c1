#pragma once
// What tests of the editor do to its attribute panel, and an annotation to save.

#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "core/widgets/RadioGroup.h"
#include "editor/document/DocumentDetails.h"
#include "support/core/Widgets.h"

#include <QListWidget>

namespace orvand {

inline void tickCategory(const QWidget& editor, int row)
{
    child<QListWidget>(editor, "CLBKategorier").item(row)->setCheckState(Qt::Checked);
}

inline void chooseFileType(const QWidget& editor, const QString& type)
{
    auto& group = dynamic_cast<RadioGroup&>(child<QGroupBox>(editor, "fileType"));
    group.buttons()->button(int(kFileTypes.indexOf(type)))->click();
}

inline TKCMeasureMouseSampleObjOnImg measurementFrom(QPoint from, QPoint to)
{
    TKCMeasureMouseSampleObjOnImg measurement;
    measurement.points = {from, to};
    measurement.setLineWidth(3);
    return measurement;
}

} // namespace orvand
