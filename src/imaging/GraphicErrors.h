#pragma once
// The failures of picture files and pixel operations, so that a caller can tell them from a
// failure of the file system.

#include "platform/Error.h"

namespace orvand {

/// A picture file cannot be read or written.
class EGraphicFormat : public Error {
public:
    using Error::Error;
};

/// A pixel operation or a filter file is unusable.
class EGraphicEffects : public Error {
public:
    using Error::Error;
};

/// A conversion lacks its input or asks for an impossible size.
class EGraphicConvert : public Error {
public:
    using Error::Error;
};

class EJpeg2000Error : public Error {
public:
    using Error::Error;
};

class EHistogramError : public Error {
public:
    using Error::Error;
};

} // namespace orvand
