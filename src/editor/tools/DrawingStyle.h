#pragma once
// The colours, line width and font that the user has chosen, and what each means to each kind
// of annotation.

#include "annotations/model/TKCBaseObjOnImg.h"

namespace orvand {

struct DrawingStyle {
    QColor foreground = Qt::green;
    QColor background = Qt::darkGreen;
    int lineWidth = 3;
    QString fontName = "Tahoma";
    int fontSize = 14;

    // Each returns false for a kind that has no such setting.
    bool applyColors(TKCBaseObjOnImg& object) const;
    bool applyLineWidth(TKCBaseObjOnImg& object) const;
    bool applyFont(TKCBaseObjOnImg& object) const;

    /// Takes over the settings that the object has, and keeps the others.
    void takeFrom(const TKCBaseObjOnImg& object);
};

} // namespace orvand
