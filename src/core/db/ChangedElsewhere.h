#pragma once
// The refusal of a save whose row another workstation has changed or removed since it was loaded. A
// window that would close after a failed save stays open for this one, with its user's work.

#include "platform/Error.h"

namespace orvand {

class ChangedElsewhere : public Error {
public:
    using Error::Error;
};

} // namespace orvand
