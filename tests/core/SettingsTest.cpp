/*
 * Checks how settings are found, stored and protected across the user's file and the machine-wide
 * one, and how passwords are hashed and compared. The fixture directs both files to scratch
 * folders through environment variables, and the tests then go through the setting functions or
 * write to one place directly to arrange a conflict. Several tests also read the raw file, since a
 * value that reads back correctly may still lie in the wrong file or in clear text. The Credential
 * tests need no fixture because they work on strings alone.
 */
#include "core/settings/Settings.h"

#include "core/credentials/Credential.h"
#include "core/settings/SessionSettings.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/session/Workstation.h"
#include "support/platform/Testing.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvand;

namespace {

class Settings : public testing::Test {
protected:
    // Runs before each test body, so registryFile leads to scratch files and the settings of the
    // account running the tests stay untouched.
    Settings()
    {
        qputenv("XDG_CONFIG_HOME", scratchFolder().toUtf8());
        qputenv("XDG_CONFIG_DIRS", scratchFolder().toUtf8());
    }

    // Goes past WriteSetting to fill one chosen place. Place 0 is asked first and place 2 is the
    // machine-wide one. The ASSERT ends only this helper, not the test that called it.
    static void put(size_t place, const QString& value)
    {
        const SettingPlace to = settingPlaces("Sec")[place];
        ASSERT_TRUE(WriteRegistryString(to.root, to.key, "Name", value));
    }
};

} // namespace

TEST_F(Settings, TheFirstPlaceThatIsNotBlankWins)
{
    // ERROR is what a reader gets for a setting that no place holds.
    EXPECT_EQ(ReadSetting("Sec", "Name"), "ERROR");
    put(2, "machine");
    EXPECT_EQ(ReadSetting("SEC", "name"), "machine");
    put(1, "5");
    // Blanks count as no value, so the search goes on from place 0 to the 5 in place 1.
    put(0, "   ");
    EXPECT_EQ(ReadSetting("Sec", "Name"), "5");
    put(0, " 6 ");
    // Text comes back with its blanks; only the integer reader looks past them, turning " 6 " into
    // 6.
    EXPECT_EQ(ReadSetting("Sec", "Name"), " 6 ");
    EXPECT_EQ(readIntSetting("Sec", "Name", 0), 6);

    WriteSetting("Sec\\Sub", "Name", 1);
    DeleteSetting("Sec");
    EXPECT_EQ(ReadSetting("Sec", "Name"), " 6 ") << "a section with sub-sections stays";
    DeleteSetting("Sec\\Sub");
    DeleteSetting("Sec");
    // The default shows that the deletion reached all three places: had only the first been
    // cleared, 5 would be read, and then machine.
    EXPECT_EQ(ReadSettingDef("Sec", "Name", "default"), "default");
}

TEST_F(Settings, AnyNameAndValueComesBackFromTheFile)
{
    // Each text serves as both name and value, and holds characters that could be taken for the
    // file's own syntax: line breaks, brackets, equals signs, quotes, semicolons, a leading @ and
    // a trailing backslash.
    const QStringList awkward{"å, ä", "a\r\n[b]\nc=d", "@escaped:%41", "\"x\"", "; no comment", "C:\\a=b\\"};
    for (const QString& text : awkward)
        WriteSetting("Sec", text, text);
    // The length is given because the first byte is zero, where a plain C string would end.
    const QByteArray bytes("\0\xFF\n", 3);
    WriteRegistryBinary(RegistryRoot::CurrentUser, "Key", "Blob", bytes);

    const QString file = registryFile(RegistryRoot::CurrentUser);
    // Appending outside the setting functions shows that an edit by hand is picked up and leaves
    // earlier entries readable. The @ entry is the key's unnamed value, read below without a name.
    replaceFile(file, QByteArray(readFile(file) + "[Other]\n@=edited by hand\n"));
    for (const QString& text : awkward)
        EXPECT_EQ(ReadSetting("Sec", text), text);
    EXPECT_EQ(ReadRegistryBinary(RegistryRoot::CurrentUser, "Key", "Blob"), bytes);
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, "Other"), "edited by hand");
    EXPECT_FALSE(QFile::permissions(registryFile(RegistryRoot::LocalMachine)) &
                 (QFile::WriteOther | QFile::WriteGroup));
}

TEST_F(Settings, PatientsAreNamedOnlyInTheUsersOwnFileEvenWhenTheMachinesIsWritable)
{
    // As for root: the machine-wide file can be written, and every user can read it.
    const QString machineFile = registryFile(RegistryRoot::LocalMachine);
    const SettingPlace machine = settingPlaces("LastFivePat")[2];
    // An old patient name in the shared file; writing Pat2Name below, under another spelling of
    // the section, has to clear it away as well.
    ASSERT_TRUE(WriteRegistryString(machine.root, machine.key, "Pat2Name", "Lisa Ek, from before"));
    const struct {
        const char* section;
        const char* name;
    } personal[] = {{"LastFivePat", "Pat1Name"},
                    {"lastfivepat", "Pat2Name"},
                    {"HTMLExport", "Lastdir"},
                    {"Miscellaneous", "LastOpenDir"},
                    {"Miscellaneous", "LastOpenDICOMDir"}};
    for (const auto& [section, name] : personal) {
        WriteSetting(section, name, "Karin Åberg 19811218-9876");
        EXPECT_EQ(ReadSetting(section, name), "Karin Åberg 19811218-9876") << section << name;
    }
    // Shares its section with LastOpenDir yet belongs in the machine-wide file, so the section
    // alone does not decide where a value goes.
    WriteSetting("Miscellaneous", "SortOrder", 2);

    EXPECT_FALSE(readFile(machineFile).contains("Karin") || readFile(machineFile).contains("Lisa"));
    EXPECT_TRUE(readFile(machineFile).contains("SortOrder"));
    const QString userFile = registryFile(RegistryRoot::CurrentUser);
    EXPECT_TRUE(readFile(userFile).contains("Karin"));
    EXPECT_FALSE(QFile::permissions(userFile) &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));

    // Nor is another user's list, left in the machine-wide file, shown to this one.
    ASSERT_TRUE(WriteRegistryString(machine.root, machine.key, "Pat3Name", "Lisa Ek"));
    EXPECT_EQ(ReadSetting("LastFivePat", "Pat3Name"), "ERROR");
}

TEST_F(Settings, ARefusedMachineWriteLeavesTheValueAndANote)
{
    // /dev/null is no folder, so nothing can be created beneath it, not even by root, and the
    // machine-wide write must fail.
    qputenv("XDG_CONFIG_DIRS", "/dev/null/xdg");
    WriteSetting("Sec", "Name", "kept");
    EXPECT_EQ(ReadSetting("Sec", "Name"), "kept");
    EXPECT_NE(ReadRegistryString(RegistryRoot::CurrentUser,
                                 "SOFTWARE\\Ulvenor\\ERROR_WRITING_TO_LOCAL_MACHINE", "ErrorMsg"),
              "");
}

TEST_F(Settings, ASecretStaysEncipheredInTheUsersOwnFile)
{
    writeProtectedSetting("Internet", "Password", "hemligt");
    EXPECT_EQ(readProtectedSetting("Internet", "Password"), "hemligt");
    EXPECT_FALSE(readFile(registryFile(RegistryRoot::CurrentUser)).contains("hemligt"));
    EXPECT_FALSE(QFile::exists(registryFile(RegistryRoot::LocalMachine)));

    // An administrator may type one into the file by hand: it is used as it stands, then protected.
    const QString file = registryFile(RegistryRoot::CurrentUser);
    // Swaps whatever follows Password= up to the end of the line and leaves the rest of the file
    // as it was.
    const auto storeAsText = [&](const QString& stored) {
        QString content = QString::fromUtf8(readFile(file));
        content.replace(QRegularExpression(R"(Password=[^\r\n]*)"), "Password=" + stored);
        replaceFile(file, content.toUtf8());
    };
    storeAsText("sesam");
    // This read also rewrites the file: the typed word is gone from it afterwards, and the second
    // read gets the same word from the enciphered form.
    EXPECT_EQ(readProtectedSetting("Internet", "Password"), "sesam");
    EXPECT_FALSE(readFile(file).contains("sesam"));
    EXPECT_EQ(readProtectedSetting("Internet", "Password"), "sesam");

    // One whose key is gone is missing, and its cipher text never passes for the secret.
    storeAsText("aesgcm:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(readProtectedSetting("Internet", "Password"), "");
}

TEST_F(Settings, TheDicomTitleAndPrinterPathsFollowTheSession)
{
    // With no title stored, the computer's name serves, cut to the 16 characters a DICOM AE title
    // may have.
    EXPECT_EQ(GetDicomLocalAE(), GetLocalComputerName().left(16));
    WriteSetting("DICOMSettings", "DICOMLocalAE", "OWN");
    qputenv("CLIENTNAME", "RUM2");
    EXPECT_EQ(GetDicomLocalAE(), "OWN");
    // The switch puts the computer name before the stored OWN, and in a remote session that name
    // is the client's, RUM2.
    setDicomAeSwitches({.useComputerName = true});
    EXPECT_EQ(GetDicomLocalAE(), "RUM2");
    // With the second switch on too, the local computer's name is used even though CLIENTNAME is
    // still set.
    setDicomAeSwitches({true, true});
    EXPECT_EQ(GetDicomLocalAE(), GetLocalComputerName());

    QStringList tried;
    // The callback accepts the third path, which ends the search. The order is this user at the
    // client, any user at the client, then this user at clinic 3.
    EXPECT_TRUE(LoadSessionPrinterSettings("anna", 3,
                                           [&](const QString& path) { return (tried << path).size() == 3; }));
    EXPECT_EQ(tried, (QStringList{R"(\\RUM2\anna)", R"(\\RUM2\%)", R"(\\Kliniknr_3\anna)"}));
    // The environment and the switches belong to the process, so they would carry over into later
    // tests.
    qunsetenv("CLIENTNAME");
    setDicomAeSwitches({});
}

TEST(Credential, IsASaltedScryptHashThatComparesExactly)
{
    // Two hashes of one password differ by their salt, so a stored value can be checked with
    // matches but not by comparing strings.
    const QString stored = Credential::hash("Lösen1");
    EXPECT_NE(stored, Credential::hash("Lösen1"));
    EXPECT_LE(stored.size(), 100);
    EXPECT_TRUE(Credential::matchesAny("Lösen1", {"other", stored}));
    EXPECT_FALSE(Credential::matches("lösen1", stored));
    EXPECT_FALSE(Credential::matches(stored, stored)) << "a stolen hash is no password";
    EXPECT_FALSE(Credential::matches("x", "$scrypt$15$$"));

    // The text begins with $, so field 0 is empty, field 3 is the salt and field 4 the hash.
    const QStringList fields = stored.split('$');
    // Python computes the same hash independently, with n = 32768, which is 2 to the power 15.
    // That takes 128 × 32768 × 8 bytes, or 32 MiB, so maxmem is raised to leave room above it.
    EXPECT_EQ(
        runTool("python3",
                {"-c",
                 "import sys,hashlib,base64 as b;print(b.b64encode(hashlib.scrypt('Lösen1'.encode(),"
                 "salt=b.b64decode(sys.argv[1]),n=32768,r=8,p=1,maxmem=2**27,dklen=32)).decode(),end='')",
                 fields[3]}),
        fields[4].toLatin1());
}

TEST(Credential, AcceptsAClearValueButNeverAnEmptyOne)
{
    // A stored value that is not in hashed form is compared as it stands; upgraded turns it into a
    // hash.
    EXPECT_TRUE(Credential::matches("1234", "1234"));
    EXPECT_TRUE(Credential::isHashed(Credential::upgraded("1234")));
    // Two empty strings are equal, yet must not match: a user without a stored password cannot get
    // in by leaving the field blank.
    EXPECT_FALSE(Credential::matches("", ""));
    EXPECT_THROW(Credential::hash(""), Error);
}
