#pragma once
// Which effect the mouse has in the editor's main view. The tools read it, the effect controls show it.

#include "records/manager/TBildEditorForm.h"

#include <QObject>

namespace orvand {

/// What the wheel has made of the lenses.
struct LensTuning {
    double zoomShare = 0.5; ///< How much of the patch under it the magnifying lens shows.
    double gamma = 0.7;
    int lightness = 10;
};

class MouseEffect : public QObject {
    Q_OBJECT

public:
    TUlvEftType type() const { return type_; }
    bool is(TUlvEftType type) const { return type_ == type; }

    void choose(TUlvEftType type)
    {
        type_ = type;
        Q_EMIT chosen();
        Q_EMIT shown(type);
    }

    /// Shared by the lenses of all views that have this effect.
    LensTuning lens;

Q_SIGNALS:
    void chosen();
    /// The effect at work: the chosen one, or a lens that is called up with modifier keys.
    void shown(orvand::TUlvEftType type);

private:
    TUlvEftType type_ = TUlvEftType::ulveftNone;
};

} // namespace orvand
