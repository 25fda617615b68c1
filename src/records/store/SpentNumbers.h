// Remembers the highest number that a patient's deleted or moved pictures had. Another workstation may
// still show such a picture, and must not reach a newer one by its number. The caller holds the lock.
#pragma once

#include "core/site/FieldCounters.h"
#include "records/store/StoredPicture.h"

namespace orvand {

class SpentNumbers {
public:
    static SpentNumbers ofPictures(Connection& db) { return {db, "RADERADE_PATBILDER"}; }
    static SpentNumbers ofVideos(Connection& db) { return {db, "RADERADE_PATVIDEOS"}; }

    /// Negative when there is none.
    int highest(int patient) const { return GetFieldCounter(db_, section_, QString::number(patient)); }

    void add(PictureId id) const
    {
        if (id.number > highest(id.patient))
            SetFieldCounter(db_, section_, QString::number(id.patient), id.number);
    }

private:
    SpentNumbers(Connection& db, const char* section) : db_(db), section_(section) {}

    Connection& db_;
    const char* section_;
};

} // namespace orvand
