#pragma once
// What a user may do to a DICOM object, by its presentation intent and the kind of source.

#include "orvand/orvand.h"

namespace orvand {

class DicomImageData;
class ImageHandler;

bool mayRewrite(const TUlvenorUser& user, const QString& presentationIntent);
bool mayStoreTo(const TUlvenorUser& user, const ImageHandler& target);
/// Anybody who may write can take back a picture on the day it was taken.
bool mayDelete(const TUlvenorUser& user, const DicomImageData& record);

bool isFolder(const ImageHandler* source);

/// The end of a UID, which is all that the audit log has room for.
inline QString auditedUid(const QString& uid)
{
    return uid.right(30);
}

} // namespace orvand
