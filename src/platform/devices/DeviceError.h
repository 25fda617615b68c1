#pragma once
// Why a scanner or camera did not deliver.

#include "platform/Error.h"

namespace orvand {

/// `Stopped`: the helper program that hosts the drivers crashed, hung or talked nonsense, and was ended.
/// `Stopped`: the helper ended or stopped answering. `Missing`: it could not be started at all, which no
/// device is to blame for.
enum class DeviceFault { Cancelled, Busy, Offline, Jammed, NoDocuments, CoverOpen, Other, Stopped, Missing };

class DeviceError : public Error {
public:
    DeviceError(DeviceFault fault, const QString& message) : Error(message), fault_(fault) {}

    DeviceFault fault() const { return fault_; }

private:
    DeviceFault fault_;
};

} // namespace orvand
