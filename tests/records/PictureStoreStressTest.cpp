// Each test starts copies of itself as workstations; a copy knows itself by kDatabase being set.
#include "imaging/codecs/PictureFiles.h"
#include "imaging/pack/KeptOriginal.h"
#include "support/records/PictureSite.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <iostream>

namespace orvand {
namespace {

// Its value is the connection string of the parent's database, written by Clinic::start and read
// by the Workstation constructor.
constexpr auto kDatabase = "ORVAND_TEST_WORKSTATION_OF";
constexpr int kPatient = 1001;
constexpr int kOtherPatient = 1002;

/// Every picture's width is also stored as its resolution, which ties each file to its rows.
class Workstation {
public:
    Workstation() : db_(ConnectionSettings::fromString(qEnvironmentVariable(kDatabase))), context_(db_, db_)
    {
        db_.open();
        context_.user.CurrentUserType = TUserTypes::utSystem;
        context_.user.UserhasDeleteDicomDirRights = true;
    }

    // The width goes into both the pixels and the resolution. The source is a BMP stored as an
    // X-ray, so the picture becomes a PNG while a BMP original is kept, which expectWhole looks
    // for.
    PictureId add(int width, const QString& note)
    {
        SaveGraphicFile(plainPicture(Qt::gray, {width, 8}), source_);
        return store
            .SparaBildDirektTillPatient(
                {.patient = kPatient,
                 .source = source_,
                 .filing = {.categories = {1, 2}, .note = note},
                 .content = {.extension = ".PNG", .exposure = Exposure{.resolution = width}},
                 .xray = true})
            .id;
    }

    // New pixels and their matching resolution go in through one change. There are again two
    // categories, because expectWhole demands two whichever state a picture was left in.
    void edit(PictureId id, int width, const QString& extension, const QString& note)
    {
        store.change({.id = id,
                      .filing = {.categories = {3, 4}, .note = note},
                      .content = {.extension = extension,
                                  .pixels = plainPicture(Qt::gray, {width, 8}),
                                  .exposure = Exposure{.resolution = width}}});
    }

    // Call this after the store has returned: the parent then insists on finding the picture.
    // std::endl flushes the line into the pipe, so a kill right afterwards cannot lose it in a
    // buffer.
    static void reportStored(const QString& note)
    {
        std::cout << "stored " << note.toStdString() << std::endl;
    }

private:
    Connection db_;
    ModuleContext context_;
    const QString source_ = scratchFolder() + "/new.bmp";

public:
    // Declared after context_ because members are built in the order of declaration and the store
    // is built from the context.
    PictureStore store{context_};
};

class Clinic : public TestSite {
public:
    Clinic()
    {
        for (const int patient : {kPatient, kOtherPatient})
            addPatient("Karin", "Åberg", {}, {{"PATIENTNR", patient}});
    }

    // Runs this same program again with a filter for the current test. The added variable sends
    // the copy into the workstation branch, and the merged channels bring its failure messages
    // back along with its reports.
    void start(QProcess& process) const
    {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kDatabase, database.settings().toString());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(),
                      {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    }

    /// Returns the number of pictures.
    qsizetype expectWhole(const QByteArray& output)
    {
        const PictureCatalog catalog(db);
        QStringList notes;
        for (const StoredPicture& picture : catalog.pictures(kPatient) + catalog.pictures(kOtherPatient)) {
            // A file paired with the wrong row shows here: pixels 12 wide beside a row that still
            // says 11 mean that an edit was split.
            EXPECT_EQ(LoadGraphicFile(picture.path).width(), picture.exposure.resolution);
            EXPECT_EQ(picture.categories.size(), 2);
            EXPECT_TRUE(readKeptOriginal(picture.path).content.startsWith("BM"));
            notes.append(picture.note);
        }
        for (const QByteArray& line : output.split('\n')) {
            if (!line.startsWith("stored "))
                continue;
            // Dropping the seven characters of "stored " turns "stored 4217-3" into the note
            // "4217-3". It must occur once, so a reported picture is neither lost nor doubled by a
            // move.
            EXPECT_EQ(notes.count(line.mid(7)), 1) << line.constData();
        }
        EXPECT_FALSE(output.contains("FAILED")) << output.constData();
        return notes.size();
    }
};

QString noteFor(int round)
{
    // The process number keeps notes of different workstations apart, and the round those of one
    // workstation.
    return QString("%1-%2").arg(QCoreApplication::applicationPid()).arg(round);
}

TEST(PictureStoreStress, EightWorkstationsStoreForOnePatientAtOnce)
{
    constexpr int each = 6;
    if (qEnvironmentVariableIsSet(kDatabase)) {
        Workstation workstation;
        std::cout << "ready" << std::endl;
        // Blocks until the parent closes the channel, so that slow starts do not spread the
        // workstations out in time.
        std::cin.get();
        for (int round = 0; round < each; ++round) {
            // Process 4217 in round 3 gets 10 + 17 * 6 + 3 = 115. Workstations whose process
            // numbers differ modulo 100 share no width, so mixed-up files are noticed.
            workstation.add(10 + int(QCoreApplication::applicationPid() % 100) * each + round,
                            noteFor(round));
            Workstation::reportStored(noteFor(round));
        }
        return;
    }

    Clinic clinic;
    std::array<QProcess, 8> workstations;
    for (QProcess& workstation : workstations)
        clinic.start(workstation);
    // Every copy must be ready before the first one is released. Peeking leaves the bytes in place
    // for readAll later.
    for (QProcess& workstation : workstations)
        ASSERT_TRUE(eventually([&] { return workstation.peek(4096).contains("ready"); }));
    for (QProcess& workstation : workstations)
        workstation.closeWriteChannel();
    QByteArray output;
    for (QProcess& workstation : workstations) {
        ASSERT_TRUE(eventually([&] { return workstation.state() == QProcess::NotRunning; }));
        output += workstation.readAll();
    }
    EXPECT_EQ(clinic.expectWhole(output), 8 * each);
    // The numbers start at 1, so with 48 pictures a highest number above 48 would mean that some
    // were skipped.
    EXPECT_EQ(clinic.db.integer("SELECT MAX(LOPNR) FROM PATBILDER"), 8 * each);
}

TEST(PictureStoreStress, BeingKilledAtAnyInstantLeavesEveryPictureWhole)
{
    if (qEnvironmentVariableIsSet(kDatabase)) {
        Workstation workstation;
        for (int round = 0; round < 1000; ++round) {
            const PictureId kept = workstation.add(10, noteFor(round));
            Workstation::reportStored(noteFor(round));
            workstation.edit(kept, 11, ".PNG", noteFor(round));
            workstation.edit(kept, 12, ".BMP", noteFor(round));
            workstation.store.moveToPatient(kept, kOtherPatient);
            // This picture is not reported, since a kill may leave it either present or removed.
            workstation.store.remove(workstation.add(13, "passing"));
        }
        return;
    }

    Clinic clinic;
    // Twenty runs, with delays from 0 to 152 milliseconds, share one clinic, so pictures left by
    // earlier runs are checked again after each kill.
    for (int delay = 0; delay < 160; delay += 8) {
        QProcess workstation;
        clinic.start(workstation);
        // Waiting for a first report keeps the kill from landing while the program is still
        // starting.
        ASSERT_TRUE(eventually([&] { return workstation.peek(4096).contains("stored "); }))
            << workstation.readAll().constData();
        QThread::msleep(delay);
        workstation.kill();
        workstation.waitForFinished(-1);
        clinic.expectWhole(workstation.readAll());
    }
}

} // namespace
} // namespace orvand
