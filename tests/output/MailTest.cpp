/*
 * Sends pictures by mail through xdg-email and checks the mailto URL that reaches the client:
 * address, subject, body and attachments. The client is a small shell script in the outbox that
 * saves its argument to a file, and the fixture waits for that file and parses it. Without an
 * installed script the tests see how a missing mail program is reported.
 */
#include "archive/grid/ThumbnailGrid.h"
#include "output/mail/PatientMail.h"
#include "output/mail/TMailSender.h"
#include "platform/files/Files.h"
#include "records/dicom/DicomImageData.h"
#include "support/output/OutputSite.h"

#include <QFileInfo>
#include <QUrlQuery>

namespace orvand {
namespace {

/// The real xdg-email, with a mail client that writes down what it is given.
class Mailing : public OutputSite {
public:
    // The "&" would split the URL's fields if it were not escaped.
    Mailing() { context.user.CurrentKlinikname = "Tand & Käke"; }
    // The variable belongs to the process, so it would otherwise reach the next test, which may
    // expect no client.
    ~Mailing() override { qunsetenv("MAILER"); }

    // The argument is written under another name and then renamed, so the waiting test cannot read
    // a half-written file.
    void installClient(const QByteArray& script = R"(printf %s "$1" > "$0.part" && mv "$0.part" "$0.mail")")
    {
        replaceFile(outbox + "client", "#!/bin/sh\n" + script + '\n', 0755);
        qputenv("MAILER", QFile::encodeName(outbox + "client"));
    }

    // Works once per test: a "client.mail" left by an earlier call would end the wait at once.
    QUrl mail(const OutputItems& items)
    {
        mailPictures(context, sender, patient, items);
        EXPECT_TRUE(eventually([&] { return QFile::exists(outbox + "client.mail"); }));
        return QUrl::fromEncoded(readFile(outbox + "client.mail"));
    }

    TMailSender sender;
};

TEST_F(Mailing, TheClientGetsTheLetterAndTheMarkedStoredPicturesNamedByTheirPlaceInTheTab)
{
    installClient();
    // The address must be trimmed, and its "?bcc=" must stay part of the address instead of
    // becoming a field that adds a recipient.
    db.update("KUNDER", {{"EMAIL", " k@example.org?bcc=x@example.org "}}, {{"PATIENTNR", patient}});
    const OutputItem file = fileItem();
    const auto dicom = [&](int instance) {
        return Thumbnail{.kind = ThumbnailKind::Dicom,
                         .ImageData = dicomItem({.instance = instance}).record,
                         .PatientNr = patient};
    };
    ThumbnailGrid grid;
    const Thumbnail red{.kind = ThumbnailKind::Dicom,
                        .marker = Marker::New,
                        .ImageData = dicomItem({.instance = 5}).record,
                        .PatientNr = patient};
    const std::vector<ThumbnailId> ids{
        grid.add(dicom(1)), grid.add(dicom(2)),
        grid.add(Thumbnail{.FileName = file.path, .PatientNr = patient, .LopNr = file.number}),
        grid.add(dicom(3)), grid.add(red)};
    // Marks everything but the first. Of these four, the one with Marker::New is left out, which
    // gives three.
    for (const std::size_t marked : {1, 2, 3, 4})
        grid.select(ids[marked], true);
    const OutputItems items = markedStoredItems(grid, patient);
    ASSERT_EQ(items.size(), 3) << "the red one is not attached";
    items[0].record->SetDcmValue(tags::ImageComments, " bw/höger");
    const QUrl url = mail(items);

    const QUrlQuery fields(url);
    EXPECT_EQ(url.path(), "k@example.org?bcc=x@example.org");
    EXPECT_FALSE(fields.hasQueryItem("bcc"));
    EXPECT_EQ(fields.queryItemValue("subject", QUrl::FullyDecoded), "Bilder från Tand & Käke");
    EXPECT_EQ(fields.queryItemValue("body", QUrl::FullyDecoded),
              "Hejsan Karin!\r\n\r\n\r\n\r\nMed vänlig hälsning\r\n\r\nTand & Käke");
    QStringList names;
    for (const QString& path : fields.allQueryItemValues("attach", QUrl::FullyDecoded)) {
        EXPECT_FALSE(QImage(path).isNull()) << qPrintable(path);
        names << QFileInfo(path).fileName();
    }
    // DICOM pictures are numbered by their place in the grid counted from 0, so instance 2 gets 1
    // and instance 3 gets 3. The comment is trimmed, put in capitals and has its slash replaced.
    EXPECT_EQ(names, (QStringList{"4711_1_IO_BW_HÖGER.jpg", "4711_1_" + categoryName(1) + ".png",
                                  "4711_3_IO_.jpg"}));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(Mailing, AMissingAddressIsLeftToTheUser)
{
    installClient();
    EXPECT_EQ(mail({}).path(), "Fyll i patientens e-post adress här");
    EXPECT_TRUE(prompts.shown("Patienten har ingen e-postadress i Orvand."));
}

TEST_F(Mailing, FailuresAreReported)
{
    mailPictures(context, sender, patient, {});
    ASSERT_EQ(prompts.texts().size(), 1) << "nothing is asked for a mail that cannot be sent";
    EXPECT_TRUE(prompts.lastText().contains("Det finns inget e-postprogram"));

    installClient("exit 1");
    // The picture belongs to the fixture's patient, not to the one the mail is for.
    mailPictures(context, sender, addPatient("Erik"), {fileItem()});
    EXPECT_TRUE(prompts.lastText().endsWith("Bilden tillhör en annan patient."));
    mailPictures(context, sender, patient, {});
    // The client fails in its own process, so the message can come after the call has returned.
    EXPECT_TRUE(eventually([&] { return prompts.shown("Error sending mail ("); }));
}

} // namespace
} // namespace orvand
