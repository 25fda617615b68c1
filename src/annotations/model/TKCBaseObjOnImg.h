#pragma once
// The base of every annotation. An annotation is a value in image pixels: it knows nothing of
// windows, and is handed the view's transform whenever it is painted, hit or dragged.

#include "annotations/geometry/ViewTransform.h"
#include "annotations/model/AnnotationColor.h"

#include <QPolygon>
#include <QRect>

#include <memory>
#include <optional>

class QPainter;

namespace orvand {

class PropertyReader;
class PropertyWriter;
struct AnnotationText;

/// The type codes of the annotation trailer.
enum class AnnotationType : quint8 {
    Rectangle = 1,
    Text = 2,
    Memo = 4,
    FreeHand = 6,
    Line = 9,
    Arrow = 10,
    ArrowMemo = 11,
    Measurement = 12,
    OldStamp = 13,
    Stamp = 14,
};

/// The part of an annotation that lies under the mouse.
struct AnnotationHit {
    enum class Part { Body, Vertex, Stroke, Handle, Text };

    Part part = Part::Body;
    int index = 0; ///< of the vertex or stroke; for a handle its TKCBorderPosition

    bool operator==(const AnnotationHit&) const = default;
};

/// What the user is doing to an annotation while it is painted. Output uses the default.
struct PaintState {
    std::optional<AnnotationHit> hot;
    bool adding = false;      ///< its points are still being clicked in
    bool editingText = false; ///< an editor shows its text, so it does not
};

class TKCBaseObjOnImg {
public:
    virtual ~TKCBaseObjOnImg() = default;

    virtual AnnotationType type() const = 0;
    virtual std::unique_ptr<TKCBaseObjOnImg> clone() const = 0;

    /// The name that identifies the kind in the layer rows.
    QString className() const;

    void Paint(QPainter& painter, const ViewTransform& view, const PaintState& state = {}) const;

    /// In view pixels; empty for the kinds made of points.
    virtual QRect bounds(const ViewTransform&) const { return {}; }

    /// `point` is in view pixels, as are all tolerances.
    virtual std::optional<AnnotationHit> hitTest(QPoint point, const ViewTransform& view) const = 0;

    /// Applies a mouse movement in view pixels to the grabbed part. Apply the whole movement since
    /// the press to the object as it was then: small steps would be lost in rounding.
    virtual void drag(const AnnotationHit& grabbed, QPoint movement, const ViewTransform& view) = 0;

    virtual QString hint() const { return {}; }

    /// The text that can be edited in place, for the kinds that have one, and where it is shown.
    virtual AnnotationText* editableText() { return nullptr; }
    const AnnotationText* editableText() const { return const_cast<TKCBaseObjOnImg*>(this)->editableText(); }
    virtual QRect textArea(const ViewTransform&) const { return {}; }

    /// One record per class level, from the base down. Loading throws Error for damaged data.
    virtual void SavePropsToBlob(PropertyWriter& out) const;
    virtual void LoadPropsFromBlob(PropertyReader& in);

    /// A loaded level had another version than the one this program writes.
    bool savedByOtherVersion() const { return savedByOtherVersion_; }

    int LineWidth() const { return lineWidth_; }
    void setLineWidth(int width) { lineWidth_ = std::max(width, 1); }

    QString Caption;
    AnnotationColor ForegroundColor;
    std::optional<QColor> PaintColor; ///< replaces every colour of the annotation; not stored
    bool ScaleFontSize = false;
    bool ScaleLineWidth = false;
    int BorderAreaWidth = 4;
    QRect bounds100{0, 0, 100, 20}; ///< in image pixels; means nothing to the kinds made of points

protected:
    explicit TKCBaseObjOnImg(AnnotationType type);

    /// Called with the foreground pen and no brush; the painter's state is restored afterwards.
    virtual void paintShape(QPainter& painter, const ViewTransform& view, const PaintState& state) const = 0;
    virtual QRect storedBounds() const { return bounds100; }

    int readLevelVersion(PropertyReader& in, int ownVersion);
    int penWidth(const ViewTransform& view) const;
    QColor shown(AnnotationColor color) const { return PaintColor.value_or(color.color()); }

private:
    int lineWidth_ = 1;
    bool savedByOtherVersion_ = false;
};

/// Gives a kind its type code and its copy operation.
template <class Kind, class Base, AnnotationType Type>
class AnnotationKind : public Base {
public:
    AnnotationKind() : Base(Type) {}

    AnnotationType type() const override { return Type; }
    std::unique_ptr<TKCBaseObjOnImg> clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }
};

} // namespace orvand
