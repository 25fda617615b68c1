// Patient details to and from other programs. Writes are committed at once on the module's own
// connection, so they neither save nor drop the user's unsaved work, and they respect the user's rights.
#pragma once

#include <QString>

#include <optional>

namespace orvand {

class Connection;
class RegisterReply;
struct ModuleContext;

/// Adds or updates the file's patient and gives her number. Nothing after a failure, which is
/// shown, and for a file without a personal number.
std::optional<int> UpdatePatientFromXML(const ModuleContext& context, const QString& fileName);

/// False when there is no such patient, and after a failure, which is shown.
bool ExportPatientToXML(const ModuleContext& context, int patientNr, const QString& fileName);

/// The one patient with that whole personal number, with or without hyphen and century; 0 when there
/// is none, and minus their count when there are several. Throws DatabaseError.
int GetPatientNr(Connection& db, const QString& personalNumber);

/// Updates the patient, or adds her (under a new number when `patientNr` is 0). Throws Error.
int storeRegisterReply(const ModuleContext& context, const RegisterReply& reply, int patientNr);

/// Throws unless the current user may change patients.
void requireWriter(const ModuleContext& context);

} // namespace orvand
