#pragma once
// The table of annotation kinds: their type codes, class names and which storage form holds them.

#include "annotations/model/TKCBaseObjOnImg.h"

namespace orvand {

struct AnnotationKindInfo {
    AnnotationType type;
    const char* className;
    /// False for the kinds that only old trailers hold: they are not written to a trailer
    /// and not read from rows.
    bool current;
    std::unique_ptr<TKCBaseObjOnImg> (*create)();
};

/// Null for an unknown code or name. Names are compared exactly.
const AnnotationKindInfo* findAnnotationKind(AnnotationType type);
const AnnotationKindInfo* findAnnotationKind(const QString& className);

} // namespace orvand
