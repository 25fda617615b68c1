/*
 * Runs the platform services against the real system: external tools, files with modes, child
 * processes, and local sockets on which the tests play the daemon. The tests commonly build their
 * input in a scratch folder, call a service and then look at the effect from outside, in an output
 * file, a received datagram or the copy handed to the desktop. The environment and the temporary
 * folder are shared by the whole process. A variable set in one test therefore stays set for later
 * ones until it is restored, and exact counts of desktop copies need a folder without leftovers.
 */
#include "platform/Error.h"
#include "platform/compression/Zlib.h"
#include "platform/eventlog/TEventLog.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"
#include "platform/secrets/Secrets.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/version/TVersionInfo.h"
#include "support/platform/FolderOpener.h"
#include "support/platform/SpeechService.h"
#include "support/platform/Testing.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include <fcntl.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orvand;

// The VersionInfo test below reads this block back from the running test program, so the values
// there have to change together with it.
ORVAND_VERSION_BLOCK("FileVersion=4.1.0.5|ProductName=Prövning");

// Python's zlib does the first unpacking, because an error made alike by CompressStream and
// DecompressStream would cancel out in a round trip. Bytes after the end of the stream are ignored
// and empty input gives empty output, but a stream that is cut short throws.
TEST(Zlib, AgreesWithAnotherImplementationAndRefusesBadStreams)
{
    const QByteArray plain = QByteArray("abc").repeated(200'000);
    const QByteArray packed = CompressStream(plain);
    EXPECT_EQ(
        runTool("python3",
                {"-c", "import sys,zlib;sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))"},
                packed),
        plain);
    EXPECT_EQ(DecompressStream(QByteArray(packed + "trailer")), plain);
    EXPECT_EQ(DecompressStream({}), "");
    // A zlib stream ends with a checksum of four bytes, so removing five also cuts into the
    // compressed data itself.
    EXPECT_THROW(DecompressStream(packed.chopped(5)), Error);
    // The second argument is the largest size allowed for the result: the plain text has 600,000
    // bytes, and a limit of 599,999 must throw instead of returning a shortened text.
    EXPECT_THROW(DecompressStream(packed, plain.size() - 1), Error);
}

// Protecting one text twice gives different strings, so stored secrets cannot be compared with
// each other as strings. What cannot be read comes back as an empty optional, not as an exception.
TEST(Secrets, NeedTheUsersKeyAndNoticeTampering)
{
    const QString stored = protectSecret("lösen ord");
    EXPECT_EQ(unprotectSecret(stored), "lösen ord");
    EXPECT_NE(protectSecret("lösen ord"), stored);
    QString altered = stored;
    // The new character must differ from the one that stands there, or nothing would be altered:
    // an 'A' becomes 'B', anything else becomes 'A'.
    altered[26] = altered[26] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(unprotectSecret(altered));
    EXPECT_FALSE(unprotectSecret("aesgcm:AAAA"));

    const QString key = qEnvironmentVariable("XDG_DATA_HOME") + "/orvand/secret.key";
    EXPECT_EQ(runTool("stat", {"-c", "%a", key}), "600\n");
    // The same process has already used this key, so the refusal that follows holds only if the
    // key is read from its file again and not remembered.
    QFile::remove(key);
    EXPECT_FALSE(unprotectSecret(stored));
}

// The script prints its arguments, each followed by '|', into the relative path "out". Finding
// that file beside the script proves the working folder, and finding "$(id); x" unexpanded proves
// that no shell saw the arguments. The script's exit code 3 is passed on, while a program that is
// missing gives 1.
TEST(Programs, GetTheirArgumentsUntouchedAndRunInTheirOwnFolder)
{
    const QString folder = scratchFolder();
    replaceFile(folder + "/tool", "#!/bin/sh\nprintf '%s|' \"$@\" > out\nexit 3\n", 0755);
    EXPECT_EQ(RunAndWait(folder + "/tool", {"von Ek", "$(id); x"}), 3);
    EXPECT_EQ(readFile(folder + "/out"), "von Ek|$(id); x|");
    EXPECT_EQ(RunAndWait(folder + "/missing"), 1);
    EXPECT_FALSE(startProgram(folder + "/missing"));
}

// Runs each file of the table through the check alone and then through shellOpen, and the two must
// agree. A file passes when its content is of a shown kind and does not contradict its name; a
// name without a suffix, as in "utan-ändelse", is accepted on the content alone.
TEST(Programs, OnlyPicturesVideosAndDocumentsWhoseContentAgreesReachTheDesktop)
{
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_Grayscale8).save(&jpeg, "JPEG");
    const QByteArray compound = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0');
    // One red pixel, uncompressed, 24 bits.
    const QByteArray targa =
        QByteArray::fromHex("000002000000000000000000010001001800") + QByteArray("\0\0\xff", 3);
    const QByteArray noise = QByteArray::fromHex("8f13e25ac7019db4fe6e3b27a1").repeated(40);
    const QString folder = scratchFolder();
    // The last member tells whether the file may reach the desktop. Contents with zero bytes are
    // built with an explicit length, since a plain literal would end at the first of them.
    const std::tuple<QString, QByteArray, bool> cases[] = {
        {"remiss.pdf", "%PDF-1.4\n", true},
        {"brev.txt", "Hej", true},
        {"manual.doc", compound, true},
        {"röntgen.jpg", jpeg.data(), true},
        {"utan-ändelse", jpeg.data(), true},
        {"panorama.tga", targa, true},
        {"klipp.mp4",
         QByteArray("\0\0\0\x18"
                    "ftypmp42\0\0\0\0mp42isom",
                    24),
         true},
        // Each of these is run, not shown, by some desktop.
        {"script.pdf", "#!/bin/sh\nid\n", false},
        {"anteckning.txt", "#!/usr/bin/perl\n", false},
        {"program.jpg", readFile("/bin/true"), false},
        {"arkiv.jpg", "PK\x03\x04" + QByteArray(26, '\0') + "META-INF/MANIFEST.MF", false},
        {"bild.jpg", "[Desktop Entry]\nExec=id\n", false},
        {"start.desktop", "[Desktop Entry]\nExec=id\n", false},
        {"run.sh", "id\n", false},
        {"visa.js", "id\n", false},
        {"installera.run", "id\n", false},
        {"kalkyl.xlsm", "PK\x03\x04" + QByteArray(26, '\0') + "[Content_Types].xml", false},
        {"SETUP.EXE", "MZ", false},
        // A drawing's script runs in the browser that usually shows it; unknown bytes agree with
        // any name.
        {"ritning.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>", false},
        {"remiss2.pdf", noise, false},
        {"run.BAT", "dir", false},
    };
    // Its list grows by one for each path that the desktop is asked to open, which is how the test
    // sees what was handed over.
    const FolderOpener desktop;
    for (const auto& [name, content, harmless] : cases) {
        const QString path = folder + '/' + name;
        // Harmless files get the executable bits too, so the verdict cannot come from the mode.
        replaceFile(path, content, 0755);
        EXPECT_EQ(isDesktopDocument(path), harmless) << name.toStdString();
        const qsizetype before = desktop.folders.size();
        EXPECT_EQ(shellOpen(path), harmless) << name.toStdString();
        // A refused file has no copy to look at, and without a new entry the last one would belong
        // to an earlier case.
        if (!harmless || desktop.folders.size() != before + 1)
            continue;
        // The desktop reads a private copy of what was checked, not the shared file, which could be
        // swapped for a program before it is read.
        replaceFile(path, "#!/bin/sh\nid\n", 0755);
        const QString handed = desktop.folders.back();
        EXPECT_TRUE(handed.startsWith(temporaryFolder() + '/')) << handed.toStdString();
        // The copy keeps the file's own name inside a folder of its own, which only the user may
        // enter.
        EXPECT_EQ(QFileInfo(handed).fileName(), name);
        EXPECT_EQ(readFile(handed), content) << name.toStdString();
        EXPECT_EQ(modeOf(QFileInfo(handed).path()), 0700u);
    }
    // Catches a refused file that was handed over all the same, which the loop skips. The table
    // has seven files that may pass.
    EXPECT_EQ(desktop.folders.size(),
              std::ranges::count_if(cases, [](const auto& each) { return std::get<2>(each); }));
    // A folder is handed over under its own path, without a copy.
    EXPECT_TRUE(shellOpen(folder));
    EXPECT_EQ(desktop.folders.back(), folder);
    EXPECT_FALSE(openWebAddress(QUrl("file:///bin/true")));
}

/// The folders of the copies handed to the desktop that are still there.
QStringList desktopCopies()
{
    // Counts the folders with this prefix whoever made them, so a comparison with an exact number
    // holds only while no earlier copies remain.
    return QDir(temporaryFolder()).entryList({"visa-*"}, QDir::Dirs);
}

// If the check read the shared file and the copy were made from a second reading, the content
// could change in between. The test therefore judges the copies that were handed over, not the
// shared file.
TEST(Programs, TheDesktopGetsOnlyACopyThatPassedTheCheckWhateverTheSharedFileBecomesMeanwhile)
{
    // A group member rewrites the shared file in place, over and over, between a document and a script
    // of the same length, so that the name and the descriptor stay the same.
    const QString path = scratchFolder() + "/remiss.pdf";
    // Both texts are padded to 4096 bytes, so a write at offset 0 replaces the whole content and
    // leaves neither a tail nor a new length.
    const QByteArray document = QByteArray("%PDF-1.4\n").leftJustified(4096, ' ');
    const QByteArray script = QByteArray("#!/bin/sh\nid\n").leftJustified(4096, ' ');
    replaceFile(path, document);
    std::atomic<bool> done = false;
    std::jthread writer([&] {
        const int file = ::open(QFile::encodeName(path), O_WRONLY);
        for (bool odd = false; !done; odd = !odd)
            ::pwrite(file, odd ? script.data() : document.data(), size_t(document.size()), 0);
        ::close(file);
    });
    const FolderOpener desktop;
    int refused = 0;
    for (int each = 0; each < 300; ++each)
        refused += !shellOpen(path);
    // Must come before the join, since the writer's loop ends only on this flag.
    done = true;
    writer.join();
    for (const QString& handed : desktop.folders)
        EXPECT_FALSE(readFile(handed).startsWith("#!")) << handed.toStdString();
    // Without a single refusal the script was never met by a check, and the run would have proved
    // nothing.
    EXPECT_GT(refused, 0) << "the writer never met a check";
    // Nothing is left of a refused copy.
    EXPECT_EQ(desktopCopies().size(), desktop.folders.size());
}

// Old copies are cleared away when later files are opened. Three copies are made here and the
// first is dated back, so two remain.
TEST(Programs, ACopyForTheDesktopIsTakenAwayOnceOldAndNoneIsLeftOfOneThatCouldNotBeMade)
{
    const QString folder = scratchFolder();
    replaceFile(folder + "/brev.txt", "Hej");
    replaceFile(folder + "/remiss.pdf", "%PDF-1.4\n");
    const FolderOpener desktop;
    ASSERT_TRUE(shellOpen(folder + "/brev.txt"));
    const QString old = QFileInfo(desktop.folders.back()).path();
    // The two entries are the access time and the modification time, each 7200 seconds back.
    const timeval twoHoursAgo[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(old), twoHoursAgo), 0);
    ASSERT_TRUE(shellOpen(folder + "/remiss.pdf"));
    ASSERT_TRUE(shellOpen(folder + "/brev.txt"));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(desktopCopies().size(), 2);
    // A plain file whose content cannot be read.
    EXPECT_FALSE(shellOpen("/proc/self/mem"));
    // The failed attempt must take its own folder away again, so the count stays at two.
    EXPECT_EQ(desktopCopies().size(), 2);
}

TEST(EventLog, WritesOneLineToTheSystemLogOnceStarted)
{
    const QByteArray path = (scratchFolder() + "/log").toUtf8();
    qputenv("ORVAND_SYSLOG_SOCKET", path);
    TEventLog log("Orvand");
    // Nothing is bound to the socket yet, so starting fails. The entry logged next must neither
    // throw nor be kept: the first datagram read below has to be the warning.
    EXPECT_THROW(log.InitLogging(), ENTLogError);
    log.LogError("lost");

    sockaddr_un address{.sun_family = AF_UNIX};
    qstrncpy(address.sun_path, path, sizeof address.sun_path);
    // Non-blocking, so that a missing entry fails the match instead of hanging the test in recv.
    const int daemon = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    ASSERT_EQ(bind(daemon, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    log.InitLogging();
    log.LogWarning("två\r\nrader %s", 7);
    char entry[200] = {};
    recv(daemon, entry, sizeof entry - 1, 0);
    close(daemon);
    // In syslog the number in front is facility times eight plus severity: 1 * 8 + 4 = 12, a
    // warning from a user program. The line break has become one space, and "%s" stands as written
    // because the text is not used as a format.
    EXPECT_THAT(entry, testing::MatchesRegex(
                           R"(<12>Orvand\[[0-9]+\]: \[event=0x80020003 category=7\] två rader %s)"));
}

TEST(EventLog, OnlyTheTestBuildLetsTheEnvironmentChooseWhereItGoes)
{
    // What is logged names patients' pictures; a variable must not send it to another's socket.
    const QString elsewhere = scratchFolder() + "/log";
    qputenv("ORVAND_SYSLOG_SOCKET", QFile::encodeName(elsewhere));
    EXPECT_EQ(TEventLog::socketPath(), elsewhere);
    // The helper program inherits the environment, so it has to run while the variable is still
    // set. The second line of its output is the path it would log to.
    const QString shipped = runTool(QCoreApplication::applicationDirPath() + "/shipped_choices", {});
    qunsetenv("ORVAND_SYSLOG_SOCKET");
    EXPECT_EQ(shipped.split('\n').value(1), "/dev/log");
    EXPECT_EQ(TEventLog::socketPath(), "/dev/log");
}

// The socket listens but nobody accepts. The kernel completes the connection from the backlog, so
// connecting succeeds and only the wait for an answer can reveal that no service is there. The
// engine has to give up by itself within ten seconds.
TEST(Speech, AServiceThatTakesTheCallButNeverAnswersCountsAsNone)
{
    const QByteArray path = (scratchFolder() + "/speechd.sock").toUtf8();
    sockaddr_un address{.sun_family = AF_UNIX};
    qstrncpy(address.sun_path, path, sizeof address.sun_path);
    const int service = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(service, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(service, 4), 0);
    const QByteArray sealedAddress = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path);
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(SpeechEngine(), Error);
    EXPECT_LT(clock.elapsed(), 10'000);
    // Later tests in this process read the same variable, so the former address is put back.
    qputenv("SPEECHD_ADDRESS", sealedAddress);
    close(service);
}

// A restarted service counts its messages from the beginning, so the second text can get the
// number of the first, which has already ended. The engine lives through the restart and must not
// take the new message for the finished one.
TEST(Speech, AMessageOfARestartedServiceIsFollowedThoughItsNumberWasUsedBefore)
{
    SpeechService service;
    SpeechEngine engine;
    engine.speak("Kort", {});
    service.said(1);
    ASSERT_TRUE(eventually([&] { return !engine.isSpeaking(); }));

    service.stop();
    service.start();
    engine.speak("En lång text", {});
    ASSERT_EQ(service.said(2).size(), 2);
    EXPECT_TRUE(engine.isSpeaking());
}

// Keys that a version block lacks read as empty, as Comments does here. In a program without any
// block the version fields read "<info not available>" instead, while SpecialBuild stays empty.
TEST(VersionInfo, IsReadFromProgramsAndScripts)
{
    const TVersionInfo own;
    EXPECT_EQ(own.ProductName, "Prövning");
    EXPECT_EQ(own.Build, "5");
    EXPECT_EQ(own.Comments, "");
    EXPECT_EQ(versionNumber(own.FileVersion), 4105);

    const QString script = scratchFolder() + "/script";
    // The marker is joined at run time, so no literal in this test program holds it whole. The
    // numbers may be separated by commas as well as by dots.
    replaceFile(script, QByteArray("#!/bin/sh\n# @(#)").append("version-info:FileVersion=1,22,3,4\nexit\n"));
    const TVersionInfo other(script);
    EXPECT_EQ((QStringList{other.MajorVersion, other.MinorVersion, other.Release, other.Build}),
              (QStringList{"1", "22", "3", "4"}));

    const TVersionInfo none("/bin/true");
    EXPECT_EQ(none.ProductVersion, "<info not available>");
    EXPECT_EQ(none.MajorVersion, "<info not available>");
    EXPECT_EQ(none.SpecialBuild, "");
}
