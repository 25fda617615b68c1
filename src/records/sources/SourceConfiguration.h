#pragma once
// Makes image sources of the rows of DICOMSERVERS and DICOMDIRS. Failures throw.

#include "records/sources/ImageHandler.h"

namespace orvand {

class Connection;
class PatientNames;
class Row;

class SourceConfiguration {
public:
    explicit SourceConfiguration(Connection& db);

    /// Adds the sources that take part in anything: servers, then folders. What was added before a
    /// failure stays.
    void load(std::vector<std::unique_ptr<ImageHandler>>& sources);
    /// The server, else the folder, with that LOPNR, whatever it takes part in; null when there is none.
    std::unique_ptr<ImageHandler> loadOne(int number);

    /// For the message after a failure.
    const QString& lastServerName() const { return lastServerName_; }

private:
    std::unique_ptr<ImageHandler> serverOf(const Row& row) const;
    std::unique_ptr<ImageHandler> folderOf(const Row& row) const;
    SourceSettings sharedSettings(const Row& row) const;
    void readSopClasses();

    Connection& db_;
    std::shared_ptr<PatientNames> names_;
    std::optional<QSet<QString>> sopClasses_;
    QString lastServerName_;
};

} // namespace orvand
