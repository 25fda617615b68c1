// The picture store's refusals and failures, with their texts.
#pragma once

#include "records/store/StoreError.h"

namespace orvand {

/// `sentence` is translated; `detail` follows it after an empty line.
StoreError storeError(StoreError::Kind kind, const QString& sentence, const QString& detail = {});

StoreError writeFailure(const QString& reason);
StoreError loadFailure(const QString& path, const QString& reason);
/// A source that another program may have deleted, such as a scan in a shared folder.
StoreError sourceMissing(const QString& path);
StoreError nameTaken(const QString& from, const QString& to);
StoreError pictureGone();
StoreError pictureSigned();
StoreError signingRefused();

} // namespace orvand
