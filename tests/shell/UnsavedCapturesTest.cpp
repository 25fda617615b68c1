/*
 * Checks that captures not yet saved survive what would take the user away from them. Each test
 * hands a file to Intake for a patient, then tries to leave or close with a prepared answer, and
 * looks at the grid and the prompts. The fixture has Karin open from the start, so a file for Erik
 * has to wait.
 */
#include "acquisition/intake/Intake.h"
#include "acquisition/twain/ScanWriter.h"
#include "core/context/ModuleContext.h"
#include "core/settings/Settings.h"
#include "platform/files/Files.h"
#include "support/shell/RunningModule.h"

namespace orvand {

class UnsavedCapturesTest : public ModuleTest {
protected:
    UnsavedCapturesTest()
    {
        replaceFile(clip, "a recording");
        start(karin);
    }

    void record(int patient)
    {
        module().feature<Intake>().createThumbNail2({.patient = patient, .path = clip, .video = true});
    }
    bool showsClip() { return archive().grid().showsFile(clip); }

    const int karin = addPatient("Karin", "Åberg", "19700101-1234");
    const int erik = addPatient("Erik", "Ek", "19800202-5678");
    const QString clip = scratchFolder() + "/ULV_1.avi";
};

TEST_F(UnsavedCapturesTest, ARecordingIsNotDroppedUnasked)
{
    record(karin);
    const std::function<bool()> ways[] = {[&] { return archive().switchToPatient(erik); },
                                          [&] { return archive().selectTab(1); },
                                          [&] { return archive().arkivSave(true); }};
    for (const auto& leave : ways) {
        // No has to stop each way out and leave the clip in the grid, so the next round starts
        // from the same state, and the three rounds add up to three prompts.
        prompts.answer(Answer::No);
        EXPECT_FALSE(leave());
        EXPECT_TRUE(showsClip());
    }
    EXPECT_THAT(prompts.texts(), testing::SizeIs(3));
    prompts.answer(Answer::Cancel);
    EXPECT_FALSE(CloseNow());

    prompts.answer(Answer::Yes);
    EXPECT_TRUE(archive().switchToPatient(erik));
    EXPECT_FALSE(showsClip());
}

TEST_F(UnsavedCapturesTest, WhatWaitsForAnotherPatientHoldsUpTheEndAndIsKeptFromAReader)
{
    record(erik);
    EXPECT_FALSE(showsClip());
    prompts.answer(Answer::No);
    EXPECT_FALSE(CloseNow());
    EXPECT_TRUE(prompts.shown("Patientnummer: " + QString::number(erik)));

    module().SetReadOnly(true);
    ASSERT_TRUE(archive().switchToPatient(erik));
    EXPECT_FALSE(showsClip());
    module().SetReadOnly(false);
    // The clip was held back while the module was read-only, not lost: with writing allowed again,
    // undo() brings it into the grid.
    archive().undo();
    EXPECT_TRUE(showsClip());
}

TEST_F(UnsavedCapturesTest, AScanOutlivesEscAndStillHoldsUpTheEnd)
{
    const QString scans = scratchFolder() + '/';
    WriteSetting("Twain", "StandardPath", scans);
    std::atomic<int> counter = 0;
    const QString scan = saveScan(QImage(8, 8, QImage::Format_RGB32), scans, false, counter);
    module().context().startup.dicomAvailable = false;
    module().feature<Intake>().createThumbNail2({.patient = karin, .path = scan, .xray = true});
    ASSERT_TRUE(archive().grid().showsFile(scan));
    record(karin);

    // Something typed in and not saved, which Esc rolls back as "Ångra" does.
    Connection& host = module().context().hostConnection;
    const auto firstName = [&] {
        return host.text("SELECT F_RNAMN FROM KUNDER WHERE PATIENTNR = :nr", {{"nr", karin}});
    };
    host.update("KUNDER", {{"F_RNAMN", "Ångrad"}}, {{"PATIENTNR", karin}});
    ASSERT_EQ(firstName(), "Ångrad");

    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_EQ(firstName(), "Karin") << "Esc rolled back";
    // The rollback undoes the typed name alone; the scan, its file and the recording stay.
    EXPECT_TRUE(archive().arkivModified());
    EXPECT_TRUE(archive().grid().showsFile(scan) && archive().redexists());
    EXPECT_TRUE(showsClip());
    EXPECT_TRUE(QFile::exists(scan));

    // Yes was enough to leave a recording behind in the first test, but a scan without a category
    // still stops the close, and its file stays on disk.
    prompts.answer(Answer::Yes);
    EXPECT_FALSE(CloseNow());
    EXPECT_TRUE(prompts.shown("Det finns bilder som inte är kategoriserade!"));
    EXPECT_TRUE(QFile::exists(scan));
}

} // namespace orvand
