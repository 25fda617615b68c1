#pragma once
// The kinds of picture that a DICOM object can be declared to be: the steps of the site's standard series.

#include <QStringList>

namespace orvand {

class Connection;

struct ImageTypeChoice {
    QString sopClassUid{};
    QString modality{};
    QString studyDescription{};
    /// The main category comes first.
    QStringList categories{};
    /// Bits for ApplyImageOperations.
    int operations = 0;
    /// Of the SOP class.
    QString description{};

    /// Whether the main category or the description contains the text, in any case.
    bool matches(const QString& text) const;
};

/// In the order of the series. Throws DatabaseError.
QList<ImageTypeChoice> loadImageTypes(Connection& db);

} // namespace orvand
