/*
 * Exercises the file helpers on real scratch folders and checks what is left on disk: contents,
 * modes, locks and leftover names. Drafts go through the same steps wherever they appear: write
 * pieces at offsets, claim a name with nameLocked, then close the descriptor that call returns,
 * which also ends the lock. Some tests change state that belongs to the whole process, such as the
 * file size limit, and put the limit back before they read the results. The last test compares the
 * Windows code page conversion with iconv.
 */
#include "platform/files/Files.h"
#include "platform/Error.h"
#include "platform/files/SystemErrors.h"
#include "platform/text/Ansi.h"
#include "support/platform/RefusingFileSystem.h"
#include "support/platform/Testing.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <array>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace orvand {

TEST(Files, ExclusiveCreationLeavesAnExistingFileAlone)
{
    const QDir folder(scratchFolder());
    EXPECT_TRUE(createFileExclusively(folder.filePath("1_1.JPG"), "first"));
    // A refusal is reported as false, not thrown, and the listing below includes hidden files so
    // that a leftover temporary would show.
    EXPECT_FALSE(createFileExclusively(folder.filePath("1_1.JPG"), "second"));
    EXPECT_EQ(readFile(findFileIgnoringCase(folder.filePath("1_1.jpg")).value()), "first");
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"1_1.JPG"});
}

TEST(Files, WhatIsMadeIsForTheFoldersGroupOrTheUserAloneWhateverTheUmask)
{
    // A named local, so it lasts until the test ends and covers every file and folder made below.
    const PermissiveUmask umask;
    const QString root = scratchFolder();
    // A clinic's shared folder is setgid, so that all that is made below it is its group's.
    const QString shared = root + "/Bilder";
    ASSERT_EQ(::mkdir(QFile::encodeName(shared), 0770), 0);
    // Linux mkdir doesn't take the setgid bit from its mode argument, so it has to be set by a
    // separate chmod.
    ASSERT_EQ(::chmod(QFile::encodeName(shared), 02770), 0);
    makeFolder(shared + "/2024/07");
    // Neither "egen" nor "orvand" exists yet, and both are expected to get 0700, not just the last
    // one.
    makeFolder(root + "/egen/orvand", 0700);
    replaceFile(shared + "/1_1.jpg", "bild");
    EXPECT_TRUE(createFileExclusively(shared + "/1_2.jpg", "bild"));
    FileDraft draft(shared + "/1_3.jpg");
    draft.write(0, std::array<QByteArrayView, 1>{"bild"});
    ::close(draft.nameLocked(shared + "/1_3.jpg").value());
    replaceFile(root + "/egen/orvand/lista.txt", "namn", 0600);
    // With no mode given, the replacement keeps the 0644 of the file it replaces; a new file gets
    // 0660 instead.
    replaceFile(root + "/gammal.txt", "äldre", 0644);
    replaceFile(root + "/gammal.txt", "nyare");
    replaceFile(root + "/kopia.jpg", "äldre", 0644);
    // replaceOwnFile doesn't carry the old mode over: 0644 becomes 0600.
    replaceOwnFile(root + "/kopia.jpg", "nyare");
    // A list for the user alone, over an older one that others could read.
    replaceFile(root + "/lista.txt", "äldre", 0644);
    replaceFile(root + "/lista.txt", "nyare", 0600);
    // A link planted where the file is to go hands on neither its target's mode nor its bytes.
    replaceFile(root + "/annans.txt", "annans", 0644);
    // The target is relative, so it resolves beside the link, to the file written just above.
    ASSERT_EQ(::symlink("annans.txt", QFile::encodeName(root + "/länkad.txt")), 0);
    replaceFile(root + "/länkad.txt", "nyare");
    ASSERT_EQ(::symlink("annans.txt", QFile::encodeName(root + "/länkad-egen.txt")), 0);
    replaceOwnFile(root + "/länkad-egen.txt", "nyare");
    EXPECT_TRUE(appendToOwnFile(root + "/logg.txt", "ett\n"));
    // Appending to a log that others could read must narrow it to 0600 as well as keep its first
    // line.
    replaceFile(root + "/gammal-logg.txt", "ett\n", 0644);
    EXPECT_TRUE(appendToOwnFile(root + "/gammal-logg.txt", "två\n"));

    // The leading 2 in 02770 is the setgid bit, which the new subfolders have to inherit for files
    // further down to get the shared group.
    const std::pair<QString, unsigned> expected[] = {
        {"/Bilder/2024", 02770},    {"/Bilder/2024/07", 02770},
        {"/Bilder/1_1.jpg", 0660},  {"/Bilder/1_2.jpg", 0660},
        {"/Bilder/1_3.jpg", 0660},  {"/egen", 0700},
        {"/egen/orvand", 0700},     {"/egen/orvand/lista.txt", 0600},
        {"/gammal.txt", 0644},      {"/kopia.jpg", 0600},
        {"/logg.txt", 0600},        {"/gammal-logg.txt", 0600},
        {"/lista.txt", 0600},       {"/länkad.txt", 0660},
        {"/länkad-egen.txt", 0600}, {"/annans.txt", 0644},
    };
    for (const auto& [name, mode] : expected)
        EXPECT_EQ(modeOf(root + name), mode)
            << name.toStdString() << " is " << std::oct << modeOf(root + name);
    EXPECT_EQ(QFileInfo(shared + "/2024/07").groupId(), QFileInfo(shared).groupId());
    EXPECT_EQ(readFile(root + "/kopia.jpg"), "nyare");
    EXPECT_EQ(readFile(root + "/gammal-logg.txt"), "ett\ntvå\n");
    EXPECT_EQ(readFile(root + "/annans.txt"), "annans");
    EXPECT_FALSE(QFileInfo(root + "/länkad.txt").isSymLink());
}

TEST(Files, TheFirstTemporaryFolderRemovesOnlyTheUsersOwnThatNoRunningProgramHolds)
{
    const QString parent = QDir::tempPath();
    // Access and modification time, both 7200 seconds back.
    const timeval twoHoursAgo[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    const auto leave = [&](const QString& name, bool old) {
        const QString path = parent + '/' + name;
        EXPECT_TRUE(QDir().mkpath(path + "/visa-abc123"));
        replaceFile(path + "/visa-abc123/remiss.pdf", "%PDF-1.4\n");
        // The age is set last, because making entries inside a folder renews its modification
        // time.
        if (old) {
            EXPECT_EQ(::utimes(QFile::encodeName(path), twoHoursAgo), 0);
        }
        return path;
    };
    const QString crashed = leave("orvand-Ab12cd", true);
    const QString running = leave("orvand-Ef34gh", true);
    const QString starting = leave("orvand-Ij56kl", false);
    const QString demo = leave("orvand-demo-Mn78op", true);
    const QString elsewhere = leave("annan", true);
    // The link is aged with lutimes, which dates the link itself and not the folder it points to.
    // It thus has a matching name and enough age, and only being a link saves it.
    ASSERT_TRUE(QFile::link(elsewhere, parent + "/orvand-Qr90st"));
    ::lutimes(QFile::encodeName(parent + "/orvand-Qr90st"), twoHoursAgo);
    // flock belongs to the open file, not to the process, so this lock also stands against another
    // open of the same folder made by temporaryFolder() in this very process.
    const int held = ::open(QFile::encodeName(running), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // The leftovers and the lock must be in place before this call, as it does the clearing.
    const QString mine = temporaryFolder();
    ::close(held);
    EXPECT_FALSE(QFileInfo::exists(crashed));
    // The lock saves running, its youth saves starting, and its longer name saves demo. The file
    // under elsewhere shows that the link wasn't followed and emptied.
    for (const QString& kept : {running, starting, demo, elsewhere + "/visa-abc123/remiss.pdf", mine})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo(parent + "/orvand-Qr90st").isSymLink());
}

TEST(Files, AWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    const QDir folder(scratchFolder());
    const QString path = folder.filePath("picture");
    replaceFile(path, "old");

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Only the soft limit is lowered, to 100 bytes. With the hard limit untouched, an unprivileged
    // process can raise it again.
    const rlimit tight{100, before.rlim_max};
    // The signal would by default end the test program. When it is ignored, the write beyond the
    // limit fails with an error that replaceFile can throw.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(replaceFile(path, QByteArray(1000, 'x')), Error);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"picture"});
}

TEST(Files, SystemErrorsAreToldInSwedishWhicheverCallMetThem)
{
    const QDir folder(scratchFolder());
    replaceFile(folder.filePath("plain"), "x");
    // Our own calls, and Qt's file, whose text is the English one outside Qt's four.
    const QString below = folder.filePath("plain/picture");
    // "plain" is a file, so a path that goes through it fails with ENOTDIR.
    EXPECT_EQ(errorTold([&] { replaceFile(below, "x"); }), below + ": Inte en katalog");
    // 300 characters is beyond the 255 bytes that Linux file systems commonly allow for one name.
    const QString tooLong = folder.filePath(QString(300, 'a'));
    EXPECT_EQ(errorTold([&] { replaceFile(tooLong, "x"); }), tooLong + ": Filnamnet är för långt");
    const QString missing = folder.filePath("missing");
    EXPECT_EQ(errorTold([&] { readFile(missing); }), missing + ": Ingen sådan fil eller katalog");

    for (const auto& [code, text] :
         std::initializer_list<std::pair<int, QString>>{{EROFS, "Skrivskyddat filsystem"},
                                                        {EPERM, "Åtgärden är inte tillåten"},
                                                        {EACCES, "Åtkomst nekad"},
                                                        {ENOSPC, "Inget ledigt utrymme på enheten"},
                                                        {EDQUOT, "Diskkvoten är överskriden"}}) {
        EXPECT_EQ(systemErrorText(code), text);
        // The same error must also be recognised from the text Qt gives for it, not just from its
        // number.
        EXPECT_EQ(systemErrorText(qt_error_string(code)), text);
    }
    // Covers Linux codes 1 to 133. For a number without an error, such as 41, strerrordesc_np
    // gives null and the QString is empty, so the check then asks for some text.
    for (int code = 1; code < 134; ++code)
        EXPECT_NE(systemErrorText(code), QString::fromUtf8(strerrordesc_np(code))) << code;
    EXPECT_EQ(systemErrorText("Not a system error"), "Not a system error");

    // A program that is missing, and one that may not be run.
    const QString notRun = folder.filePath("tool");
    // A new file gets no execute permission, so starting it fails with EACCES even for root.
    replaceFile(notRun, "#!/bin/sh\n");
    for (const auto& [program, text] : std::initializer_list<std::pair<QString, QString>>{
             {folder.filePath("missing-tool"), "Ingen sådan fil eller katalog"}, {notRun, "Åtkomst nekad"}}) {
        QProcess process;
        process.start(program, {});
        EXPECT_FALSE(process.waitForStarted());
        EXPECT_EQ(startFailureText(process), program + " kunde inte startas: " + text)
            << process.errorString().toStdString();
    }
}

TEST(Files, ADraftIsWrittenWhereverItsPiecesGoAndIsSeenOnlyOnceItHasItsName)
{
    const QDir folder(scratchFolder());
    const auto seen = [&] { return namesIn(folder.path()); };
    // More pieces than one system call takes, of every size, empty ones among them.
    std::vector<QByteArray> parts;
    // Sizes run from 0 to 1800 bytes in steps of 300, and letters repeat every 26 pieces. As 7 and
    // 26 share no factor, a size and letter pair returns only after 182 pieces, which makes
    // misplaced pieces show up.
    for (int i = 0; i < 3000; ++i)
        parts.push_back(QByteArray(i % 7 * 300, char('a' + i % 26)));
    // These are views into parts, which must stay alive and unchanged while they are used.
    const std::vector<QByteArrayView> pieces(parts.begin(), parts.end());
    const QByteArray whole = std::accumulate(parts.begin(), parts.end(), QByteArray());

    // Written from the end back, in three runs, as a picture's rows come to a file that keeps them
    // bottom up.
    FileDraft draft(folder.filePath("twain1.bmp"));
    const std::span<const QByteArrayView> all(pieces);
    // The offset is the total size of the pieces before the run: 1798500 for the first, then
    // 899100, then 0. The first write therefore lands far beyond the end of an empty draft.
    for (const auto& [first, count] : {std::pair{2000, 1000}, {1000, 1000}, {0, 1000}}) {
        const qint64 offset =
            std::accumulate(parts.begin(), parts.begin() + first, qint64(0),
                            [](qint64 sum, const QByteArray& part) { return sum + part.size(); });
        draft.write(offset, all.subspan(size_t(first), size_t(count)));
        EXPECT_EQ(seen(), draftsSeen());
    }
    replaceFile(folder.filePath("twain1.bmp"), "taken");
    // A taken name gives an empty result and leaves the draft whole, so it can be offered the next
    // name.
    EXPECT_FALSE(draft.nameLocked(folder.filePath("twain1.bmp")));
    const std::optional<int> held = draft.nameLocked(folder.filePath("twain2.bmp"));
    ASSERT_TRUE(held);
    EXPECT_EQ(readFile(folder.filePath("twain1.bmp")), "taken");
    EXPECT_EQ(readFile(folder.filePath("twain2.bmp")), whole);
    // Held until the descriptor is closed.
    const int other = ::open(QFile::encodeName(folder.filePath("twain2.bmp")), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(*held);
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);

    // A draft that never gets a name, or runs out of room, leaves nothing.
    FileDraft(folder.filePath("twain3.bmp")).write(0, pieces);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Half of the 2698200 bytes, so the write fails after a good part of the draft could have been
    // stored.
    const rlimit tight{rlim_t(whole.size() / 2), before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(FileDraft(folder.filePath("twain3.bmp")).write(0, pieces), Error);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(seen(), QStringList({"twain1.bmp", "twain2.bmp"}));
}

TEST(Files, TheTestFileSystemRefusesWhatItSays)
{
    const QString refused = refusedByFileSystem();
    const QString folder = scratchFolder();
    const int file = ::open(QFile::encodeName(folder + "/locked"), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::flock(file, LOCK_SH), 0);
    // Where "share" is refused, a write must fail while even the writer's own shared lock is held,
    // and succeed once it is released.
    EXPECT_EQ(::write(file, "x", 1) == 1, refused != "share");
    ::flock(file, LOCK_UN);
    EXPECT_EQ(::write(file, "x", 1), 1);
    ::close(file);

    // O_TMPFILE makes a file with no name in the folder; the "share" case refuses this too.
    const int unnamed = ::open(QFile::encodeName(folder), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    EXPECT_EQ(unnamed >= 0, refused != "share");
    if (unnamed >= 0) {
        // The empty path with AT_EMPTY_PATH means the descriptor itself is what gets the name.
        const bool linked =
            ::linkat(unnamed, "", AT_FDCWD, QFile::encodeName(folder + "/linked"), AT_EMPTY_PATH) == 0;
        // Only a privileged process may link a descriptor itself.
        if (refused == "links" || ::geteuid() != 0)
            EXPECT_FALSE(linked);
        else
            EXPECT_TRUE(linked);
        ::close(unnamed);
    }
}

TEST(Files, DraftsHoldWhereTheFileSystemRefusesUnnamedFilesOrLinks)
{
    // A GoogleTest filter of two patterns: the draft test, and the test that the refusals are
    // really in force. Neither matches this test, so it doesn't select itself.
    expectToPassWhereTheFileSystemRefuses("Files.ADraft*:Files.TheTestFileSystemRefusesWhatItSays");
}

TEST(Files, OnlyDraftsThatNobodyHasWrittenForAnHourAreAbandoned)
{
    const QString folder = scratchFolder();
    // The limit is 3600 seconds, and the ages lie 100 seconds on either side to leave room for a
    // slow run. A leading dot and ".part" aren't enough to be deleted, as ".notes.part" shows, and
    // "9c1e.part" is kept for want of the dot.
    const struct {
        const char* name;
        int age;
        bool kept;
    } cases[] = {
        {".9c1e.part", 3700, false}, {".4f2a.part", 3500, true}, {".notes.part", 3700, true},
        {"9c1e.part", 3700, true},   {"twain1.bmp", 3700, true},
    };
    QStringList kept;
    for (const auto& [name, age, keep] : cases) {
        QFile file(folder + '/' + name);
        // Opening creates the file, and setFileTime needs it open. Nothing is written afterwards
        // that would renew the time.
        ASSERT_TRUE(
            file.open(QIODevice::WriteOnly) &&
            file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
        if (keep)
            kept << name;
    }
    deleteAbandonedDrafts(folder);
    // Without QDir::Hidden the dotted names would be missing from the listing, whether deleted or
    // not.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
}

TEST(Files, OutsideNamesBecomeOneComponent)
{
    // In "../a\\b\n.c" the slash, the backslash and the newline each become an underscore, and one
    // more goes in front of the leading dots, giving "_.._a_b_.c". A lone space becomes "_", so
    // the result isn't blank.
    const std::pair<QString, QString> cases[] = {{"1.2.840.10008", "1.2.840.10008"},
                                                 {"Åsa Öberg", "Åsa Öberg"},
                                                 {"..", "_.."},
                                                 {"../a\\b\n.c", "_.._a_b_.c"},
                                                 {" ", "_"}};
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(safePathComponent(name), safe);
}

TEST(Ansi, AgreesWithIconv)
{
    // The dash, euro sign, curly quotes, ellipsis, "Œ", "ž" and "Ÿ" lie in the range 0x80 to 0x9F,
    // where CP1252 differs from Latin-1.
    const QString text = "Åsa Öberg – 5 € ¤ “Œ…ž” Ÿ";
    const QByteArray bytes = runTool("iconv", {"-f", "UTF-8", "-t", "CP1252"}, text.toUtf8());
    EXPECT_EQ(toAnsi(text), bytes);
    EXPECT_EQ(fromAnsi(bytes), text);
    // "Ł" has no place in CP1252. It is checked apart from iconv, which by default stops at such a
    // character instead of replacing it.
    EXPECT_EQ(toAnsi(u"Ł"), "?");
}

} // namespace orvand
