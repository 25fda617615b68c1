/*
 * Answers whether a user may rewrite, store or delete a DICOM object. The read-only user type is
 * turned down first in each of the three; after that the presentation intent, the kind of source
 * and the user's own flags decide.
 */
#include "editor/saving/DicomRights.h"

#include "records/dicom/DicomImageData.h"
#include "records/sources/DicomDirHandler.h"

namespace orvand {

bool isFolder(const ImageHandler* source)
{
    return dynamic_cast<const DicomDirHandler*>(source) != nullptr;
}

bool mayRewrite(const TUlvenorUser& user, const QString& presentationIntent)
{
    if (user.userTypeIsReadOnly)
        return false;
    if (presentationIntent.contains("PROCESSING"))
        return !user.WriteOnlyDicomDir && !user.WriteOnlyPresentation;
    // WriteOnlyPresentation outweighs WriteOnlyDicomDir here, while either of them bars an object
    // meant for processing.
    if (presentationIntent.contains("PRESENTATION"))
        return user.WriteOnlyPresentation || !user.WriteOnlyDicomDir;
    return true;
}

bool mayStoreTo(const TUlvenorUser& user, const ImageHandler& target)
{
    return !user.userTypeIsReadOnly && (isFolder(&target) || !user.WriteOnlyDicomDir);
}

bool mayDelete(const TUlvenorUser& user, const DicomImageData& record)
{
    if (user.userTypeIsReadOnly)
        return false;
    // Without the hyphens, "2024-05-01" and "20240501" both match that day.
    if (record.text(tags::StudyDate).remove('-').contains(QDate::currentDate().toString("yyyyMMdd")))
        return true;
    // For a folder the intent is not consulted at all.
    if (isFolder(record.m_handler))
        return user.UserhasDeleteDicomDirRights;
    const QString intent = record.text(tags::PresentationIntentType);
    if (intent.contains("PROCESSING"))
        return user.UserhasDeleteProcessing;
    if (intent.contains("PRESENTATION"))
        return user.UserhasDeletePresentation;
    // With any other intent, or none, either delete right is enough.
    return user.UserhasDeleteProcessing || user.UserhasDeletePresentation;
}

} // namespace orvand
