#include "platform/files/Files.h"
#include "platform/Error.h"
#include "platform/text/Ansi.h"
#include "support/platform/Testing.h"

#include <QDir>

#include <csignal>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/resource.h>
#include <unistd.h>

namespace orvand {

TEST(Files, ExclusiveCreationLeavesAnExistingFileAlone)
{
    const QDir folder(scratchFolder());
    EXPECT_TRUE(createFileExclusively(folder.filePath("1_1.JPG"), "first"));
    EXPECT_FALSE(createFileExclusively(folder.filePath("1_1.JPG"), "second"));
    EXPECT_EQ(readFile(findFileIgnoringCase(folder.filePath("1_1.jpg")).value()), "first");
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"1_1.JPG"});
}

TEST(Files, AWriteThatRunsOutOfRoomKeepsTheOldFile)
{
    const QDir folder(scratchFolder());
    const QString path = folder.filePath("picture");
    replaceFile(path, "old");

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tight{100, before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(replaceFile(path, QByteArray(1000, 'x')), Error);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"picture"});
}

TEST(Files, AFileOfPiecesIsWrittenWholeInOrderOrNotAtAll)
{
    const QDir folder(scratchFolder());
    // More pieces than one system call takes, of every size, empty ones among them.
    std::vector<QByteArray> parts;
    for (int i = 0; i < 3000; ++i)
        parts.push_back(QByteArray(i % 7 * 300, char('a' + i % 26)));
    const std::vector<QByteArrayView> pieces(parts.begin(), parts.end());
    const QByteArray whole = std::accumulate(parts.begin(), parts.end(), QByteArray());

    const std::optional<int> held = createSharedLockedFile(folder.filePath("twain1.bmp"), pieces);
    ASSERT_TRUE(held);
    ::close(*held);
    EXPECT_EQ(readFile(folder.filePath("twain1.bmp")), whole);
    EXPECT_FALSE(createSharedLockedFile(folder.filePath("twain1.bmp"), pieces));

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tight{rlim_t(whole.size() / 2), before.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW((void)createSharedLockedFile(folder.filePath("twain2.bmp"), pieces), Error);
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"twain1.bmp"});
}

TEST(Files, OutsideNamesBecomeOneComponent)
{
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
    const QString text = "Åsa Öberg – 5 € ¤ “Œ…ž” Ÿ";
    const QByteArray bytes = runTool("iconv", {"-f", "UTF-8", "-t", "CP1252"}, text.toUtf8());
    EXPECT_EQ(toAnsi(text), bytes);
    EXPECT_EQ(fromAnsi(bytes), text);
    EXPECT_EQ(toAnsi(u"Ł"), "?");
}

} // namespace orvand
