#pragma once
// The patient lock in reports. A locked patient's rows are counted and masked, but she never answers a
// search for something about the person: even a masked hit would then tell who she is.

#include "core/context/ModuleContext.h"
#include "core/patients/PatientLock.h"
#include "core/widgets/FilterCriteria.h"

namespace orvand {

inline LockPolicy lockPolicyOf(const ModuleContext& context)
{
    return {context.PatientDataLockable, context.user.CurrentKlinikNr};
}

/// For a statement on KUNDER.
inline void excludeHiddenPatients(SqlConditions& conditions, Connection& db, const LockPolicy& policy)
{
    if (const QSet<int> hidden = hiddenPatients(db, policy); !hidden.isEmpty())
        conditions.add("NOT (KUNDER.PATIENTNR = ANY(:hidden))", {{"hidden", hidden.values()}});
}

} // namespace orvand
