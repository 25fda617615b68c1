#pragma once
// The annotations of a picture file: one row of PATBILDERDRAWLAYER for each.

#include "annotations/model/AnnotationList.h"

namespace orvand {

class Connection;

/// Replaces the picture's rows. Call it inside a transaction; it does not commit. Throws.
void SaveDrawLayer(Connection& db, int patient, int picture, const AnnotationList& objects);

/// Rows of unknown classes are passed over. Never throws: a failure is reported in the result.
LoadedAnnotations LoadDrawLayer(Connection& db, int patient, int picture);

} // namespace orvand
