/*
 * Holds the one table that links each annotation type and stored class name to a function that
 * creates the object. Both lookups return a row of that table, and the caller uses the row to
 * create an empty annotation, whose fields can then be loaded. A new kind needs its header and a
 * row here before either lookup can find it.
 */
#include "annotations/model/AnnotationKinds.h"

#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCArrowMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCFreeMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCImageObjOnImg.h"
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMemoObjOnImg.h"
#include "annotations/kinds/TKCTextObjOnImg.h"

namespace orvand {

namespace {

/// A bare border. It is only ever read in order to get past its bytes.
class Border : public AnnotationKind<Border, TKCBaseRECTObjOnImg, AnnotationType::Rectangle> {};

// Gives all kinds the same function signature, so that the table can hold them side by side. The
// caller owns the new object.
template <class Kind>
std::unique_ptr<TKCBaseObjOnImg> create()
{
    return std::make_unique<Kind>();
}

using enum AnnotationType;

// The names are matched against stored text, so they must not change even if a class is renamed.
// Border shows this: its row carries the name TKCBaseRECTObjOnImg.
constexpr AnnotationKindInfo kKinds[] = {
    {Rectangle, "TKCBaseRECTObjOnImg", false, create<Border>},
    {Text, "TKCTextObjOnImg", false, create<TKCTextObjOnImg>},
    {Memo, "TKCMemoObjOnImg", true, create<TKCMemoObjOnImg>},
    {FreeHand, "TKCFreeMouseSampleObjOnImg", true, create<TKCFreeMouseSampleObjOnImg>},
    {Line, "TKCLineMouseSampleObjOnImg", true, create<TKCLineMouseSampleObjOnImg>},
    {Arrow, "TKCArrowMouseSampleObjOnImg", true, create<TKCArrowMouseSampleObjOnImg>},
    {ArrowMemo, "TKCArrowMemoMouseSampleObjOnImg", true, create<TKCArrowMemoMouseSampleObjOnImg>},
    {Measurement, "TKCMeasureMouseSampleObjOnImg", true, create<TKCMeasureMouseSampleObjOnImg>},
    {OldStamp, "TKCImageObjOnImg", false, create<TKCImageObjOnImg>},
    {Stamp, "TKCImage32ObjOnImg", true, create<TKCImage32ObjOnImg>},
};

} // namespace

const AnnotationKindInfo* findAnnotationKind(AnnotationType type)
{
    const auto found = std::ranges::find(kKinds, type, &AnnotationKindInfo::type);
    // An unknown type gives null, which the caller must check. Other results point into the
    // constant table, so they stay valid and must not be deleted.
    return found == std::end(kKinds) ? nullptr : found;
}

const AnnotationKindInfo* findAnnotationKind(const QString& className)
{
    // The whole name must match, including upper and lower case.
    const auto found = std::ranges::find_if(kKinds, [&](auto& kind) { return className == kind.className; });
    return found == std::end(kKinds) ? nullptr : found;
}

} // namespace orvand
