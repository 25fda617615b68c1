#include "platform/files/Files.h"
#include "platform/Error.h"
#include "platform/text/Ansi.h"
#include "support/platform/Testing.h"

#include <QDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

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
