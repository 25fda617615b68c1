#pragma once
// The DICOM data dictionary: keywords, tags and value representations. Thread-safe.

#include "platform/dicom/DicomTag.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvand {

/// The feature level of the DICOM adapter, as the information windows show it.
inline constexpr int DicomLibraryVersion = 2003;

struct DicomDictionary {
    struct Entry {
        QString name;
        DicomTag tag;
        QString vr;
    };

    /// The keyword; empty outside the dictionary.
    static QString GetName(DicomTag tag);

    /// Ignores case, and knows the older possessive forms ("PatientsName").
    static std::optional<DicomTag> TagOfKeyword(const QString& keyword);

    /// Two letters, such as "DA" or "LT"; "UN" outside the dictionary.
    static QString GetVR(DicomTag tag);

    /// Ordered by tag.
    static std::vector<Entry> entries(bool standard, bool privateOnes);
};

} // namespace orvand
