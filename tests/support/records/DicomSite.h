#pragma once
// DICOM sources for a test site, which starts with one folder: number 1, a subfolder for each id.

#include "platform/database/Connection.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/DicomServers.h"

namespace orvand {

inline constexpr int kTestServerNumber = 2;

/// Configures the server as source 2, for whole pictures at image level, and this workstation's title.
void addDicomServer(Connection& db, const DicomTestServer& server, const Params& changes = {});

void changeDicomServer(Connection& db, const Params& changes);
void changeDicomFolder(Connection& db, const Params& changes);

/// A site's default value of a standard attribute, row `number` of DICOMTAGS, for one modality or,
/// without one, for every modality.
void addDefaultAttribute(Connection& db, int number, DicomTag tag, const QString& name, const QString& value,
                         const QString& modality = {});

} // namespace orvand
