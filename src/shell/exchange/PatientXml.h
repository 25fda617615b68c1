// The patient exchange file: one element per column in the section KUNDER. It is Windows-1252 and
// only looks like XML (its writers escape nothing), so an XML parser would refuse ordinary names.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace orvand {

/// The items of the section KUNDER, by their names in capitals.
QMap<QString, QString> readPatientXml(const QByteArray& file);

/// A file with exactly these items in its section KUNDER. The rest of `oldFile` stays as it was.
QByteArray writePatientXml(const QList<std::pair<QString, QString>>& items, const QByteArray& oldFile = {});

} // namespace orvand
