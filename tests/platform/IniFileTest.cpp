/*
 * Parses small INI texts, reads and changes them, and compares the bytes written back, so both the
 * layout and the decoded values are held fixed. Section and key names are looked up without regard
 * to case.
 */
#include "platform/ini/IniFile.h"

#include "support/platform/Testing.h"

#include <gtest/gtest.h>

using namespace orvand;

TEST(IniFile, KeepsOrderCommentsCommasAndAnsiLetters)
{
    const QByteArray file = "[Z]\r\n; note\r\n2=R\xF6ntgen, \xE5ter\r\n1=a=b\r\n[A]\r\nx=\r\n";
    IniFile ini = IniFile::parse(file);
    EXPECT_EQ(ini.toBytes(), file);
    EXPECT_EQ(ini.keys("z"), (QStringList{"2", "1"}));
    EXPECT_EQ(ini.value("z", "2"), "Röntgen, åter");
    EXPECT_EQ(ini.value("Z", "1"), "a=b");
    // A key that is present but empty gives its empty value; the fallback serves for absent keys.
    EXPECT_EQ(ini.value("A", "X", "fallback"), "");
    EXPECT_EQ(ini.intValue("A", "missing", 7), 7);

    ini.setValue("z", "2", 5);
    EXPECT_TRUE(ini.removeSection("a"));
    EXPECT_EQ(ini.toBytes(), "[Z]\r\n; note\r\n2=5\r\n1=a=b\r\n");
}

TEST(IniFile, ValuesSurviveAndCannotAddKeys)
{
    IniFile ini;
    ini.setValue("S", "blanks", " 5 ");
    ini.setValue("S", "quotes", "\"x\"");
    // Were the line break written raw, reading back would find a second line, admin=1, as a key.
    ini.setValue("S", "lines", "a\r\nadmin=1");
    const IniFile read = IniFile::parse(ini.toBytes());
    EXPECT_EQ(read.value("S", "blanks"), " 5 ");
    EXPECT_EQ(read.value("S", "quotes"), "\"x\"");
    EXPECT_FALSE(read.find("S", "admin"));
}

TEST(IniFile, FollowsAByteOrderMark)
{
    EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF[S]\nk=å").value("S", "k"), "å");
    // The length is given because the UTF-16 text holds zero bytes: 2 for the mark and 7
    // characters of 2 make 16.
    EXPECT_EQ(IniFile::parse(QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE5\0", 16)).value("S", "k"), "å");
}
