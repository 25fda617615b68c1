// The statements that write one picture's rows. The caller holds the lock and the transaction.
#pragma once

#include "platform/database/Connection.h"
#include "records/store/StoreRequests.h"

namespace orvand {

class PictureRows {
public:
    PictureRows(Connection& db, PictureId id) : db_(db), id_(id) {}

    /// One above the highest number that any row of the patient's uses or has used for a picture, so that
    /// a new picture never inherits a signature, an annotation or an analysis.
    static int nextNumber(Connection& db, int patient);

    bool exist();

    /// Replaces the rows, one per category. The filing has its directory and its date.
    void file(const Filing& filing, const QString& fileName);
    void setFile(int directory, const QString& fileName);
    /// `shown` as for Filing::tabName.
    void setTab(int tab, const QString& shown = {});
    void setExtras(const QString& savedBy, const std::optional<Exposure>& exposure);
    /// False when the picture was signed already.
    bool sign(int caregiver);

    void moveTo(PictureId target, const QString& fileName);
    void remove();

    /// Points the visit slots that show `from` to `to`, or empties them.
    void redirectVisitSlots(const QString& from, const QString& to);

private:
    Params key() const { return {{"PATIENTNR", id_.patient}, {"LOPNR", id_.number}}; }
    Params layerKey() const { return {{"PATIENTNR", id_.patient}, {"BILDLOPNR", id_.number}}; }
    void giveUpNumber();

    Connection& db_;
    PictureId id_;
};

/// Cuts free text to the width of its column.
QString fittedText(Connection& db, const QString& table, const QString& column, const QString& text);

} // namespace orvand
