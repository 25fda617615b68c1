/*
 * Runs program updates end to end against a small TCP server on this machine, with signatures made
 * by openssl. publish or sign makes a Release, answer hands it out as the server would, and check
 * runs one update and leaves in path the file to use. Most cases spoil one thing, such as the
 * bytes, the signature, the folder or the cipher, and then look at the result, the files left
 * behind and the message shown.
 */
#include "output/update/ProgramUpdate.h"
#include "core/settings/Settings.h"
#include "core/update/Downloads.h"
#include "core/update/SuiteCipher.h"
#include "output/update/UpdateReplies.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace orvand {

namespace {

const QString kRefused = "Det fanns en ny version av tool tillgänglig, men filens signatur stämde inte. "
                         "Ingenting har sparats.";

// Gives a shell script that states its own version, so the same bytes can be signed, compared by
// version and really started.
QByteArray program(const QByteArray& version, const QByteArray& body = {})
{
    return "#!/bin/sh\n# @(#)version-info:ProductVersion=" + version + '\n' + body;
}

QByteArray fileReply(const QByteArray& bytes)
{
    return "#DATASTART#\244RETNEWCLIENT:" + bytes + ":RETNEWCLIENT\244#DATAEND#";
}

} // namespace

/// The two lines with which the operations guide has a publisher sign a file, so that the guide and
/// the program cannot drift apart.
QString publisherSigns()
{
    // Looks for a printf line directly followed by the signing line and joins them into one
    // script. Without such a pair the calling test fails and the script is empty.
    const QStringList lines = QString::fromUtf8(readFile(ORVAND_OPERATIONS_GUIDE)).split('\n');
    for (qsizetype line = 0; line + 1 < lines.size(); ++line)
        if (lines[line].trimmed().startsWith("printf ") && lines[line + 1].contains("openssl pkeyutl -sign"))
            return lines[line].trimmed() + '\n' + lines[line + 1].trimmed();
    ADD_FAILURE() << "the operations guide says nothing of signing";
    return {};
}

struct Release {
    QByteArray version;
    QByteArray bytes;
    QByteArray signature;
};

class ProgramUpdateTest : public testing::Test {
protected:
    ProgramUpdateTest()
    {
        // The public key goes into the installed folder, next to the program that the updates are
        // for; the private one stays in the publisher's.
        runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", publisher + "private.pem"});
        runTool("openssl",
                {"pkey", "-in", publisher + "private.pem", "-pubout", "-out", installed + "update-key.pem"});
        replaceFile(installed + "tool", program("4.9.10"), 0755);

        writeProtectedSetting("ConnectToInternet", "CipherKey", "00112233445566778899aabbccddeeff");
        // Listening comes before the settings, because the system picks a free port and
        // serverPort() is 0 until then.
        server.listen(QHostAddress::LocalHost);
        WriteSetting("UpdateServer", "Address", "127.0.0.1");
        WriteSetting("UpdateServer", "Port", server.serverPort());
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead,
                             [this, client] { client->write(answer(client->readAll())); });
        });
    }

    /// Signs as the publisher does.
    Release sign(const QString& name, const QByteArray& version, const QByteArray& bytes)
    {
        // With sh -c, the arguments after the script become $0 to $3: the folder, the name, the
        // version and the directory of openssl. NAME and VERSION are set for the publisher's lines
        // to use, and the signature is then found beside the file.
        replaceFile(publisher + name, bytes);
        // The publisher's lines find openssl on the search path: only where the table says that it lies.
        runTool("sh",
                {"-c", "cd \"$0\" && NAME=$1 && VERSION=$2 && PATH=\"$3\" && " + publisherSigns(), publisher,
                 name, QString::fromUtf8(version), QFileInfo(outsideProgram("openssl")).path()});
        return {version, bytes, readFile(publisher + name + signatureSuffix)};
    }

    void publish(const QByteArray& newVersion, const QByteArray& body = {})
    {
        releases["tool"] = sign("tool", newVersion, program(newVersion, body));
    }

    QByteArray answer(const QByteArray& request)
    {
        requests << request;
        // This reply is given once: the exchange empties it, so the next request is served
        // normally.
        if (!firstAnswer.isEmpty())
            return std::exchange(firstAnswer, {});
        const QList<QByteArray> fields = request.split(':');
        // Field 1 names the file. For "tool.sig" four characters are cut off to find the release
        // "tool", whose signature is then sent. A name that was never released gets an empty
        // Release from the map.
        QByteArray name = fields.value(1);
        const bool wantsSignature = name.endsWith(".sig");
        name.chop(wantsSignature ? 4 : 0);
        const Release& release = releases[name];
        if (request.startsWith("\244GETNEWVERSION:"))
            return "\244RETNEWVERSION:" + release.version + ":RETNEWVERSION\244";
        QByteArray enciphered = cipher.encrypt(wantsSignature ? release.signature : release.bytes);
        if (flipLastBlock && !wantsSignature)
            enciphered.back() ^= 1;
        return fileReply(enciphered);
    }

    UpdateResult check(const QString& name = "tool")
    {
        // The path goes in as that of the download and may come back as that of the installed
        // file. A new ProgramUpdate is made for each check, so changes to setup count from the
        // next one.
        path = downloads + name;
        return ProgramUpdate(setup).UlvCheckForNewExeFile(path);
    }

    ScriptedPrompts prompts;
    const QString installed = scratchFolder() + '/';
    const QString downloads = scratchFolder() + '/';
    const QString publisher = scratchFolder() + '/';
    SuiteCipher cipher;
    ProgramUpdate::Setup setup{{installed, downloads}, &cipher, 14, "anna"};
    QTcpServer server;
    /// What the server hands out under each name.
    std::map<QByteArray, Release> releases;
    QByteArray firstAnswer;
    /// Tampers with the file's last enciphered block, so that it no longer deciphers.
    bool flipLastBlock = false;
    QByteArrayList requests;
    QString path;
};

TEST_F(ProgramUpdateTest, InstallsASignedNewerVersionAndRefusesATamperedOne)
{
    publish("5.0.0");
    // Two error replies arrive run together, and the client has to ask again instead of giving up.
    firstAnswer = "ERROR: 209 fetchingERROR: 212 ask again";
    EXPECT_EQ(check(), UpdateResult::Usable);
    EXPECT_EQ(path, downloads + "tool");
    EXPECT_EQ(readFile(path), releases["tool"].bytes);
    EXPECT_TRUE(requests.first().endsWith(":14:GETNEWVERSION\244"));

    publish("5.1");
    // Added after signing, so the signature no longer fits. The 5.0.0 fetched before has to stay
    // in place.
    releases["tool"].bytes += "rm -rf ~";
    EXPECT_EQ(check(), UpdateResult::NotSaved);
    EXPECT_EQ(readFile(path), program("5.0.0"));
    EXPECT_EQ(prompts.lastText(), kRefused);
}

// Only a folder that cannot be written is reported as one.
TEST_F(ProgramUpdateTest, ARefusedDownloadIsNotReportedAsAFolderThatCouldNotBeWritten)
{
    publish("5.1");
    releases["tool"].signature[10] ^= 1;
    EXPECT_EQ(check(), UpdateResult::NotSaved);
    EXPECT_FALSE(QFile::exists(downloads + "tool") || QFile::exists(downloads + "tool" + signatureSuffix));
    EXPECT_EQ(prompts.lastText(), kRefused);

    publish("5.1");
    const QString elsewhere = scratchFolder();
    // Nothing can be created below a plain file, whatever rights the tests run with. The release
    // was published anew just before, so the folder is the one thing wrong.
    replaceFile(elsewhere + "/full", "a file where the folder should be");
    setup.files.appDataFolder = elsewhere + "/full/";
    EXPECT_EQ(check(), UpdateResult::NotSaved);
    EXPECT_EQ(prompts.lastText(),
              "Det fanns en ny version av tool tillgänglig. Den gick dock inte att spara ner "
              "i katalogen \r" +
                  setup.files.appDataFolder + '!');
    EXPECT_EQ(prompts.texts().size(), 2);

    setup.files.appDataFolder = downloads;
    // The first letter picks the case. In the second the server still enciphers, but the client
    // has no cipher. Both must end in a single message, the one about the signature.
    for (const char* tampering : {"a flipped last block", "no cipher to decipher with"}) {
        SCOPED_TRACE(tampering);
        publish("5.1");
        flipLastBlock = tampering[0] == 'a';
        setup.cipher = flipLastBlock ? &cipher : nullptr;
        const qsizetype shown = prompts.texts().size();
        EXPECT_EQ(check(), UpdateResult::NotSaved);
        EXPECT_FALSE(QFile::exists(downloads + "tool"));
        EXPECT_EQ(prompts.texts().size(), shown + 1);
        EXPECT_EQ(prompts.lastText(), kRefused);
    }
}

// A signature holds for one name at one version, so the server can pass off neither the manual as
// the progress program nor an old release as the newer one that it announces.
TEST_F(ProgramUpdateTest, AcceptsAFileOnlyUnderTheNameAndVersionItWasSignedFor)
{
    const QString progress = "ULV_ProgressApp.exe";
    replaceFile(installed + progress, program("4.9.10"), 0755);
    // In both cases the bytes and the signature belong together. The manual was signed for the
    // announced 5.0.0 but under another name, the older release under the right name but for
    // 4.0.0.
    const Release manual = sign("Orvand.pdf", "5.0.0", "%PDF-1.4 the manual");
    const Release older = sign(progress, "4.0.0", program("4.0.0"));
    struct Case {
        const char* offered;
        Release release;
    };
    for (const auto& [offered, release] :
         {Case{"the manual's signed bytes", manual}, Case{"an older release", older}}) {
        SCOPED_TRACE(offered);
        releases[progress.toUtf8()] = {"5.0.0", release.bytes, release.signature};
        EXPECT_EQ(check(progress), UpdateResult::NotSaved);
        EXPECT_FALSE(QFile::exists(downloads + progress));
        EXPECT_FALSE(QFile::exists(downloads + progress + signatureSuffix));
    }

    releases[progress.toUtf8()] = sign(progress, "5.0.0", program("5.0.0", "exit 0"));
    EXPECT_EQ(check(progress), UpdateResult::Usable);
    EXPECT_EQ(readFile(downloads + progress), program("5.0.0", "exit 0"));
}

TEST_F(ProgramUpdateTest, AnOlderDownloadNeverStandsInForTheInstalledFile)
{
    const Downloads files{installed, downloads};
    // Versions compare as numbers: 10 is more than 9, so the installed 4.9.10 beats 4.9.9.
    // Compared as text, the download would win.
    const Release older = sign("tool", "4.9.9", program("4.9.9"));
    files.store("tool", "4.9.9", older.bytes, older.signature);
    EXPECT_EQ(files.usable("tool"), installed + "tool");

    const Release newer = sign("tool", "5.0.0", program("5.0.0"));
    files.store("tool", "5.0.0", newer.bytes, newer.signature);
    EXPECT_EQ(files.usable("tool"), downloads + "tool");
    EXPECT_THROW(files.store("Orvand.pdf", "5.0.0", newer.bytes, newer.signature), Error);
}

TEST_F(ProgramUpdateTest, ACachedCopyIsUsedOnlyWhileItsSignatureFits)
{
    publish("5.0.0");
    ASSERT_EQ(check(), UpdateResult::Usable);
    // 9.0 is higher than the installed 4.9.10, and the signature of 5.0.0 still lies beside it, so
    // only the signature check keeps this copy from being used.
    replaceFile(downloads + "tool", program("9.0", "evil"));
    server.close();
    EXPECT_EQ(check(), UpdateResult::Usable);
    EXPECT_EQ(path, installed + "tool");
    EXPECT_EQ(prompts.lastText(), "Det gick inte kontrollera senaste verionen av tool mot servern!");
}

TEST_F(ProgramUpdateTest, FetchesNothingWhenCurrentOrWithoutAServer)
{
    publish("4.9.9");
    EXPECT_EQ(check(), UpdateResult::Usable);
    DeleteSetting("UpdateServer");
    EXPECT_EQ(check(), UpdateResult::Usable);
    QFile::remove(installed + "tool");
    EXPECT_EQ(check(), UpdateResult::NothingUsable);
    // One request in all: the first check asked for the version and, as 4.9.9 is older than
    // 4.9.10, fetched nothing. The other two had no server to ask.
    EXPECT_EQ(requests.size(), 1);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(ProgramUpdateTest, TheRunningProgramIsRestartedFromItsNewVersion)
{
    // The script writes to part and then renames it, so started appears with its content complete
    // and the waiting test cannot read half a line.
    publish("5.0.0", "echo \"$@\" > part && mv part started");
    setup.runningProgram = installed + "tool";
    ASSERT_EQ(ProgramUpdate(setup).UlvCheckForNewExeFile(path), UpdateResult::Restarted);
    ASSERT_TRUE(eventually([&] { return QFile::exists(installed + "started"); }));
    EXPECT_TRUE(readFile(installed + "started").contains("RESTARTING=1 ENCRYPTEDUSNAME="));

    // In this style the child process runs the test again from its start up to the statement that
    // should exit, instead of carrying on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    publish("6.0.0", "exit 42");
    setup.runningProgram = downloads + "tool";
    // 42 is the new script's own exit code, so it shows that 6.0.0 ran and that its code became
    // that of the updating process.
    EXPECT_EXIT(check(), testing::ExitedWithCode(42), "");
}

TEST(UpdateReplies, KeepsEveryByteOfAFileThatArrivesOneByteAtATime)
{
    // The content holds an error text, an end mark, zeros, and blanks at both ends, which must be
    // neither taken for protocol nor trimmed. The length is given because a zero would otherwise
    // end the text.
    const QByteArray bytes("  \r\n\0ERROR: 213 #DATAEND# \0 ", 28);
    UpdateReplies replies;
    std::optional<UpdateReply> reply;
    for (const char byte : fileReply(bytes)) {
        // No reply may be ready before the last byte has come, not even after the #DATAEND# inside
        // the content.
        ASSERT_FALSE(reply);
        replies.append(QByteArray(1, byte));
        reply = replies.take();
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, UpdateReply::Kind::File);
    EXPECT_EQ(reply->content, bytes);
}

} // namespace orvand
