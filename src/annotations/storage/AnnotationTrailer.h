#pragma once
// The annotation trailer: all annotations of a picture as one block at the end of a stream. It is
// the value of (0042,0011) in a DICOM object and the drawing stream of an external picture.

#include "annotations/model/AnnotationList.h"

#include <QByteArray>

namespace orvand {

/// Appends the trailer. The three kinds that can no longer be drawn are left out.
void SaveObjectsToStream(QByteArray& stream, const AnnotationList& objects);

/// A stream without a trailer gives no objects and no error. DICOM's pad byte is allowed for.
LoadedAnnotations LoadObjectsFromStream(const QByteArray& stream);

/// True for an empty value and for one that is nothing but a trailer. Anything else is somebody's
/// document, which a new trailer must not replace.
bool isReplaceableByTrailer(const QByteArray& value);

} // namespace orvand
