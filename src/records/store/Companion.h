// The acquisition data that capture software leaves in a ".xnf" file beside a picture.
#pragma once

#include "records/store/StoredPicture.h"

namespace orvand {

struct Companion {
    /// Nothing when the picture has no companion; one that cannot be read throws.
    static std::optional<Companion> of(const QString& picture);

    Exposure exposure;
    /// Names the scanner and its versions.
    QString note;
};

} // namespace orvand
