/*
 * Finds a patient's first and last name in KUNDER and keeps recent results behind a mutex. The
 * thread that built the object queries on each call, while the others read only what it has
 * remembered.
 */
#include "records/sources/PatientNames.h"

#include "core/prompts/Guarded.h"
#include "platform/database/Connection.h"

namespace orvand {
namespace {

constexpr int kRemembered = 16;

} // namespace

std::optional<PatientNames::Name> PatientNames::LookupPatientName(const QString& patientId)
{
    if (std::this_thread::get_id() != thread_) {
        const std::scoped_lock lock(mutex_);
        return recent_.contains(patientId) ? std::optional(recent_.value(patientId)) : std::nullopt;
    }

    // "199001011234" is also sought as "19900101-1234"; four characters or fewer are sought as
    // they stand.
    const bool lacksHyphen = !patientId.contains('-') && patientId.size() > 4;
    const QString other = lacksHyphen ? patientId.chopped(4) + '-' + patientId.right(4) : patientId;
    Name name;
    const bool good = guarded("Det gick inte att hämta information om patienten!", [&] {
        if (const auto row = db_.row("SELECT F_RNAMN, EFTERNAMN FROM KUNDER WHERE PERSONNR IN (:id, :other) "
                                     "OR FOREIGN_ID IN (:id, :other) ORDER BY PATIENTNR",
                                     {{"id", patientId}, {"other", other}}))
            name = {row->text("F_RNAMN").trimmed(), row->text("EFTERNAMN").trimmed()};
    });
    if (!good)
        return std::nullopt;

    const std::scoped_lock lock(mutex_);
    if (recent_.size() >= kRemembered)
        recent_.clear();
    // An unknown id is remembered too, with empty names, so other threads can tell it from one not
    // looked up.
    recent_.insert(patientId, name);
    return name;
}

} // namespace orvand
