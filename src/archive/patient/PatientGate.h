#pragma once
// Finds a patient and decides whether this clinic may open her, talking to the user on the way.

#include "archive/ArchiveHooks.h"

#include <variant>

class QWidget;

namespace orvand {

struct ModuleContext;

class PatientGate {
public:
    /// Forbidden: a security user, who may reach the register and the log only, whatever asks.
    enum class Refusal { Missing, Locked, Failed, Forbidden };
    using Admission = std::variant<ActivePatient, Refusal>;

    PatientGate(ModuleContext& context, const ArchiveHooks& hooks) : context_(context), hooks_(hooks) {}

    /// 0 unless exactly one patient matches.
    int lookUp(const QString& personalNumber) const;
    /// The attempt to open a locked patient is logged, and unlocking is offered.
    Admission admit(int patientNr) const;
    /// Reads an open patient again without a word; nothing when she has been deleted or locked since.
    std::optional<ActivePatient> reread(int patientNr) const;
    /// Tells for how long a locked patient is unlocked for this clinic.
    void showLockNotice(int patientNr, const QWidget& window) const;

private:
    Admission read(int patientNr) const;
    bool offerUnlock(int patientNr) const;

    ModuleContext& context_;
    const ArchiveHooks& hooks_;
};

} // namespace orvand
