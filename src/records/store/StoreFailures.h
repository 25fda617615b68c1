// The picture store's refusals and failures, with their texts.
#pragma once

#include "records/store/StoreError.h"

namespace orvand {

/// `sentence` is translated; `detail` follows it after an empty line.
StoreError storeError(StoreError::Kind kind, const QString& sentence, const QString& detail = {});

StoreError writeFailure(const QString& reason);
StoreError loadFailure(const QString& path, const QString& reason);
StoreError nameTaken(const QString& from, const QString& to);
StoreError pictureGone();
StoreError pictureSigned();
StoreError signingRefused();

} // namespace orvand
