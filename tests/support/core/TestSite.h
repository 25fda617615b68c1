#pragma once
// A site of one's own for a test: a fresh database with the full schema, clinic 1, a system user with
// every right, picture, video and DICOM folders, and a context wired as in the running program.

#include "core/context/ModuleContext.h"
#include "platform/database/Connection.h"
#include "support/platform/Testing.h"

#include <QScopeGuard>

#include <functional>

#include <gtest/gtest.h>

namespace orvand {

/// A database on the test server, dropped with this object.
class TestDatabase {
public:
    enum class Content { Empty, Site };

    explicit TestDatabase(Content content = Content::Site);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const ConnectionSettings& settings() const { return settings_; }

    /// Whether the server takes new connections to this database; those already open stay.
    void allowConnections(bool allowed) const;

private:
    ConnectionSettings settings_;
};

class TestSite {
public:
    static constexpr const char* userName = "anna";
    static constexpr const char* userFullName = "Anna Andersson";
    static constexpr const char* password = "hemligt";
    static constexpr const char* signatureCode = "4321";

    TestSite();
    ~TestSite();

    /// Commits a patient and gives the number. `more` holds further columns of KUNDER, and may set
    /// PATIENTNR. Without a personal number the patient gets a valid one of its own.
    int addPatient(const QString& firstName = "Karin", const QString& lastName = "Åberg",
                   const QString& personalNumber = {}, const Params& more = {});

    /// Locks the patient, and switches locking on in the context.
    void lockPatient(int patient);

    /// The visible log, oldest first, as "action|patient|text" without the version.
    QStringList auditLog();

    /// Runs `sql` on the user's row (`:name`) as another workstation's system register would. Until
    /// the guard goes, the context's own connection reads that row before each write, as the running
    /// program's does.
    [[nodiscard]] QScopeGuard<std::function<void()>> changeUserElsewhere(const QString& sql);

    TestDatabase database;
    /// The host's connection: writes stay unsaved until commit().
    Connection hostDb;
    /// The module's connection: commits at once and sees only saved work, so it serves as a witness.
    Connection db;
    ModuleContext context;

    /// All end with a slash. The last three are directory 1 of their kind.
    const QString dataFolder;
    const QString pictureFolder;
    const QString videoFolder;
    const QString dicomFolder;
};

class SiteTest : public testing::Test, public TestSite {};

} // namespace orvand
