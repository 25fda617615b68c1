#include "output/update/ProgramUpdate.h"
#include "core/settings/Settings.h"
#include "core/update/SuiteCipher.h"
#include "output/update/UpdateReplies.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/platform/Testing.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace orvand {

namespace {

QByteArray program(const QByteArray& version, const QByteArray& body = {})
{
    return "#!/bin/sh\n# @(#)version-info:ProductVersion=" + version + '\n' + body;
}

QByteArray fileReply(const QByteArray& bytes)
{
    return "#DATASTART#\244RETNEWCLIENT:" + bytes + ":RETNEWCLIENT\244#DATAEND#";
}

} // namespace

class ProgramUpdateTest : public testing::Test {
protected:
    ProgramUpdateTest()
    {
        runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", privateKey});
        runTool("openssl", {"pkey", "-in", privateKey, "-pubout", "-out", installed + "update-key.pem"});
        replaceFile(installed + "tool", program("4.9.10"), 0755);

        writeProtectedSetting("ConnectToInternet", "CipherKey", "00112233445566778899aabbccddeeff");
        server.listen(QHostAddress::LocalHost);
        WriteSetting("UpdateServer", "Address", "127.0.0.1");
        WriteSetting("UpdateServer", "Port", server.serverPort());
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead,
                             [this, client] { client->write(answer(client->readAll())); });
        });
    }

    void publish(const QByteArray& newVersion, const QByteArray& body = {})
    {
        version = newVersion;
        offered = program(version, body);
        replaceFile(privateKey + ".in", offered);
        signature = runTool("openssl",
                            {"pkeyutl", "-sign", "-rawin", "-inkey", privateKey, "-in", privateKey + ".in"});
    }

    QByteArray answer(const QByteArray& request)
    {
        requests << request;
        if (!firstAnswer.isEmpty())
            return std::exchange(firstAnswer, {});
        if (request.startsWith("\244GETNEWVERSION:tool:"))
            return "\244RETNEWVERSION:" + version + ":RETNEWVERSION\244";
        return fileReply(cipher.encrypt(request.contains(":tool.sig:") ? signature : offered));
    }

    UpdateResult check()
    {
        path = downloads + "tool";
        return ProgramUpdate(setup).UlvCheckForNewExeFile(path);
    }

    ScriptedPrompts prompts;
    const QString installed = scratchFolder() + '/';
    const QString downloads = scratchFolder() + '/';
    const QString privateKey = scratchFolder() + "/key";
    SuiteCipher cipher;
    ProgramUpdate::Setup setup{{installed, downloads}, &cipher, 14, "anna"};
    QTcpServer server;
    QByteArray version, offered, signature, firstAnswer;
    QByteArrayList requests;
    QString path;
};

TEST_F(ProgramUpdateTest, InstallsASignedNewerVersionAndRefusesATamperedOne)
{
    publish("5.0.0");
    firstAnswer = "ERROR: 209 fetchingERROR: 212 ask again";
    EXPECT_EQ(check(), UpdateResult::Usable);
    EXPECT_EQ(path, downloads + "tool");
    EXPECT_EQ(readFile(path), offered);
    EXPECT_TRUE(requests.first().endsWith(":14:GETNEWVERSION\244"));

    publish("5.1");
    offered += "rm -rf ~";
    EXPECT_EQ(check(), UpdateResult::NotSaved);
    EXPECT_EQ(readFile(path), program("5.0.0"));
    EXPECT_TRUE(prompts.shown("Det fanns en ny version av tool"));
}

TEST_F(ProgramUpdateTest, ACachedCopyIsUsedOnlyWhileItsSignatureFits)
{
    publish("5.0.0");
    ASSERT_EQ(check(), UpdateResult::Usable);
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
    EXPECT_EQ(requests.size(), 1);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(ProgramUpdateTest, TheRunningProgramIsRestartedFromItsNewVersion)
{
    publish("5.0.0", "echo \"$@\" > part && mv part started");
    setup.runningProgram = installed + "tool";
    ASSERT_EQ(ProgramUpdate(setup).UlvCheckForNewExeFile(path), UpdateResult::Restarted);
    ASSERT_TRUE(eventually([&] { return QFile::exists(installed + "started"); }));
    EXPECT_TRUE(readFile(installed + "started").contains("RESTARTING=1 ENCRYPTEDUSNAME="));

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    publish("6.0.0", "exit 42");
    setup.runningProgram = downloads + "tool";
    EXPECT_EXIT(check(), testing::ExitedWithCode(42), "");
}

TEST(UpdateReplies, KeepsEveryByteOfAFileThatArrivesOneByteAtATime)
{
    const QByteArray bytes("  \r\n\0ERROR: 213 #DATAEND# \0 ", 28);
    UpdateReplies replies;
    std::optional<UpdateReply> reply;
    for (const char byte : fileReply(bytes)) {
        ASSERT_FALSE(reply);
        replies.append(QByteArray(1, byte));
        reply = replies.take();
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->kind, UpdateReply::Kind::File);
    EXPECT_EQ(reply->content, bytes);
}

} // namespace orvand
