/*
 * Builds the table of fuzz targets, each pairing a parser with sound inputs to start from, many of
 * them made by the program's own writers. Several parse functions pass what they read on to the
 * matching writer, so that arbitrary values run through both directions. A refusal travels as an
 * Error, which accepts() turns into false, while other exceptions pass through to the caller.
 * Where one target covers several readers, a leading byte or a marker in the input picks one, and
 * the seeds are laid out to match. The table is made at the first call of fuzzTargets() and kept,
 * so pointers to its entries stay valid.
 */
#include "fuzz/FuzzTargets.h"

#include "acquisition/digora/DigoraProtocol.h"
#include "annotations/model/AnnotationKinds.h"
#include "annotations/storage/AnnotationTrailer.h"
#include "annotations/storage/PropertyStream.h"
#include "archive/groupings/PanelStream.h"
#include "core/patients/RegisterReply.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/codecs/PictureFormats.h"
#include "imaging/filters/FilterFiles.h"
#include "imaging/pack/PackFormat.h"
#include "output/printing/PrinterSetting.h"
#include "output/update/UpdateReplies.h"
#include "platform/compression/Crc32.h"
#include "platform/devices/DeviceChannel.h"
#include "platform/devices/PageAssembler.h"
#include "platform/devices/ScannerMessages.h"
#include "platform/ini/IniFile.h"
#include "shell/exchange/PatientXml.h"
#include "shell/siblings/MessageTexts.h"

#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace orvand {

namespace {

// The target and both its lambdas keep the bare pointer, so the text behind format must live as
// long as the target does.
FuzzTarget pictureTarget(const char* format)
{
    const auto seeds = [format] {
        // Nine pixels at one bit each need two bytes, so the one-bit picture has rows that do not
        // end on a byte boundary.
        QImage picture(9, 7, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.setPixel(3, 3, qRgb(250, 10, 10));
        QByteArrayList files;
        for (const auto depth : {QImage::Format_RGB32, QImage::Format_Indexed8, QImage::Format_Mono})
            files << encodePicture(picture.convertToFormat(depth), format);
        return files;
    };
    return {format, [format](const QByteArray& bytes) { decodePicture(bytes, format); }, seeds};
}

/// One target for each format whose own writer makes the seeds.
std::vector<FuzzTarget> pictureTargets()
{
    // Static, because the targets hold pointers into these byte arrays. The list is const, so
    // nothing moves or frees the texts afterwards.
    static const QByteArrayList names = [] {
        QByteArrayList extensions;
        for (const QString& extension : pictureExtensions(PictureUse::FuzzSeed))
            extensions.append(extension.toLatin1());
        return extensions;
    }();
    std::vector<FuzzTarget> targets;
    for (const QByteArray& name : names)
        targets.push_back(pictureTarget(name.constData()));
    return targets;
}

// The checksum is put right first, or no changed archive would get past it.
void parsePack(QByteArray bytes)
{
    // The checksum covers all but the last 36 bytes and is stored where those begin. For an input
    // of 100 bytes it is taken over bytes 0 to 63 and written at offset 64. A shorter input than
    // the trailer goes to the parser unchanged, since there is no place to write to.
    constexpr qsizetype trailerSize = 36;
    if (const qsizetype body = bytes.size() - trailerSize; body >= 0)
        qToLittleEndian(crc32Of(bytes.left(body)), bytes.data() + body);
    // Reading the list is only the first step: names and contents are decoded for each entry too,
    // so that odd records reach that code as well.
    for (const PackEntry& entry : parsePackArchive(bytes)) {
        extractedName(entry.record);
        unpackContent(entry, 0);
    }
}

QByteArrayList packSeeds()
{
    // The same 200 bytes are packed at two levels, which gives the fuzzer two forms of archive to
    // vary.
    QByteArrayList archives;
    for (const auto level : {TFileCompressionLevel::fcNone, TFileCompressionLevel::fcDefault}) {
        PackEntry entry{{.name = "1_1.jpg"}};
        packContent(entry, QByteArray(200, 'x'), level);
        archives << buildPackArchive({entry}, level);
    }
    return archives;
}

void parseFilter(const QByteArray& bytes)
{
    // The marker may stand anywhere in the input. A change that breaks it sends the same bytes to
    // the linear decoder, so one target covers both.
    if (bytes.contains("fxmf"))
        decodeMultiPassFilter(bytes);
    else
        decodeLinearFilter(bytes);
}

// Objects come in the order of their codes, and both the parser and its seeds use this list. That
// shared order is what makes a seed's first byte pick the kind that wrote the rest.
AnnotationList oneOfEachAnnotation()
{
    AnnotationList all;
    for (int code = 0; code < 32; ++code) {
        // Not every number below 32 need be a kind: a null result is skipped, and so is a kind
        // that is not current.
        if (const auto* kind = findAnnotationKind(static_cast<AnnotationType>(code)); kind && kind->current)
            all.add(*kind->create());
    }
    return all;
}

// The first byte chooses the kind; the rest is a row's blob before it is deflated.
void parseAnnotationBlob(const QByteArray& bytes)
{
    // Made anew for every input, so that nothing loaded from one input can affect the next and a
    // finding can be repeated from its input alone.
    AnnotationList objects = oneOfEachAnnotation();
    PropertyReader blob(bytes);
    // The remainder keeps any byte inside the list: with 10 objects, byte 23 picks object 3.
    TKCBaseObjOnImg& object = objects.at(blob.readByte() % objects.size());
    object.LoadPropsFromBlob(blob);
    // Whatever values were loaded must also survive being written. The result itself is not
    // compared with the input.
    PropertyWriter again;
    object.SavePropsToBlob(again);
}

QByteArrayList annotationBlobSeeds()
{
    const AnnotationList objects = oneOfEachAnnotation();
    QByteArrayList blobs;
    for (int i = 0; i < objects.size(); ++i) {
        PropertyWriter blob;
        // The index is below 32, so it fits the byte, and the remainder taken in
        // parseAnnotationBlob gives the same index back.
        blob.writeByte(static_cast<quint8>(i));
        objects.at(i).SavePropsToBlob(blob);
        blobs << blob.bytes();
    }
    return blobs;
}

QByteArrayList trailerSeeds()
{
    QByteArray stream;
    // One stream holding every current kind, so a single seed leads into the loader of each.
    SaveObjectsToStream(stream, oneOfEachAnnotation());
    return {stream};
}

void parseMessage(const QByteArray& bytes)
{
    // Bytes that are not valid UTF-8 become replacement characters, so any input yields some text
    // to parse.
    const QString text = QString::fromUtf8(bytes);
    // The same text goes to unrelated readers one after the other, and their results are dropped.
    // An exception from one ends the run for those after it.
    taggedValue("PATIENTNR", text);
    CommandLineRequest::parse(text);
    const RegisterReply reply(text);
    reply.personalNumber();
    reply.caregiverColumns();
    for (const auto target : {RegisterReply::Target::PatientCard, RegisterReply::Target::PatientRow})
        reply.patientColumns(target, "Karin", {});
}

// The first byte says how large the pieces are in which the rest arrives.
void parseUpdateReplies(const QByteArray& bytes)
{
    // Adding one gives pieces of 1 to 256 bytes and never 0, which would keep the loop below from
    // advancing. The \7 that opens the update seed therefore means pieces of 8 bytes.
    const qsizetype piece = bytes.isEmpty() ? 1 : static_cast<uchar>(bytes[0]) + 1;
    UpdateReplies replies;
    for (qsizetype at = 1; at < bytes.size(); at += piece) {
        replies.append(bytes.mid(at, piece));
        // Drained after each piece, because one piece may complete several replies or none. Tokens
        // cut in two by a piece's end are the point of this target.
        while (replies.take()) {
        }
    }
}

std::function<QByteArrayList()> fixed(const QByteArrayList& seeds)
{
    // The lambda holds its own copy of the list, so it outlives the argument it was made from.
    return [seeds] { return seeds; };
}

/// A reply's fields depend on the request, so each reader has a go at it.
void readDeviceReply(const device::MessageReader& reply)
{
    using namespace device;
    const std::function<void(MessageReader&)> readers[] = {readScanners,
                                                           readOptions,
                                                           readFormat,
                                                           &MessageReader::texts,
                                                           &MessageReader::bytes,
                                                           &MessageReader::variant,
                                                           [](MessageReader& it) { it.number(); }};
    // One reader that takes the whole message is enough, but the rest are still run, since each of
    // them must cope with the bytes.
    bool accepted = false;
    for (const auto& read : readers) {
        // A reader that fails may already have consumed part of the message, so each starts from a
        // fresh copy.
        MessageReader copy = reply;
        try {
            read(copy);
            // A reader counts as having taken the reply only if this check passes as well.
            copy.end();
            accepted = true;
        } catch (const ProtocolError&) {
        }
    }
    // Without this, a reply that no reader understands would count as accepted, and a broken seed
    // would go unnoticed.
    if (!accepted)
        throw ProtocolError("No reader takes the reply");
}

/// What the device helper sends, as the program's end of the channel receives it.
void parseDeviceMessages(const QByteArray& bytes)
{
    using namespace device;
    // The input is written to one end, which is then closed. The channel reads from the other end
    // and meets the end of the stream after the last byte.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    // A fuzzer's input is far below the socket's buffer, so all of it is there before the first read.
    const ssize_t written = ::write(ends[1], bytes.constData(), size_t(bytes.size()));
    ::close(ends[1]);
    // A partial write would test other bytes than the input given, so the run is dropped.
    // Returning normally makes it count as accepted.
    if (written != bytes.size())
        return;
    DeviceChannel channel(ends[0]);
    // Optional only so that emplace() can replace it in place once a page is complete.
    std::optional<PageAssembler> assembler;
    assembler.emplace();
    for (;;) {
        std::optional<MessageReader> message;
        try {
            // The deadline has already passed, so the call does not wait for more. Everything
            // there is to read was written beforehand.
            message = channel.receive(QDeadlineTimer(0));
        } catch (const ChannelClosed&) {
            // The usual way out: the writing end is closed, so running out of messages is no
            // refusal.
            return;
        }
        if (!message)
            return;
        // Each case reads the fields in the order in which deviceSeeds() writes them. The closing
        // end() must stay last, after the final field.
        switch (message->kind()) {
        case Kind::Hello:
            message->number();
            message->number();
            message->end();
            break;
        case Kind::Error:
            message->byte();
            message->text();
            message->end();
            break;
        case Kind::Progress:
            message->wide();
            message->end();
            break;
        case Kind::Reply:
            readDeviceReply(*message);
            break;
        case Kind::Retiring:
            message->end();
            break;
        default:
            // A scan's pages, whole or streamed, are put together as the program does.
            if (assembler->take(*message))
                assembler.emplace();
            break;
        }
    }
}

// These seeds have to follow any change in the message layout, or they stop being accepted and the
// fuzzer starts from refused input.
QByteArrayList deviceSeeds()
{
    using namespace device;
    MessageWriter scanners(Kind::Reply);
    writeScanners(scanners,
                  {{"test:0", "Noname frontend-tester", "Noname", "frontend-tester", "virtual device"}});
    ScannerOption mode{.name = "mode", .kind = ScannerOption::Kind::Choice, .value = "Gray"};
    mode.choices = {"Gray", "Color"};
    MessageWriter options(Kind::Reply);
    writeOptions(options,
                 {mode, {.name = "resolution", .kind = ScannerOption::Kind::Number, .value = 300.0}});
    QImage page(5, 3, QImage::Format_RGB32);
    page.fill(Qt::gray);
    const QByteArray rows(10, '\x80');
    // The page start gives 5, 3 and 5, and its rows come in two messages of 10 and 5 bytes.
    // Together that is 15 bytes, or 3 times 5, so the page is whole only after the second one.
    const QByteArray streamed = MessageWriter(Kind::PageStart)
                                    .add(quint8(1))
                                    .add(qint32(5))
                                    .add(qint32(3))
                                    .add(qint32(5))
                                    .add(qint32(11811))
                                    .add(qint32(11811))
                                    .finish() +
                                MessageWriter(Kind::Rows).addRest(rows.constData(), rows.size()).finish() +
                                MessageWriter(Kind::Rows).addRest(rows.constData(), 5).finish() +
                                MessageWriter(Kind::PageEnd).finish();
    // The first seed runs through a session's kinds of message and ends with a whole page. The
    // last sends the streamed page twice, so that the second has to be put together by a renewed
    // assembler.
    return {MessageWriter(Kind::Hello).add(kVersion).add(quint32(30000)).finish() + scanners.finish() +
                options.finish() + MessageWriter(Kind::Progress).add(quint64(7)).finish() + pageMessage(page),
            MessageWriter(Kind::Error).add(quint8(3)).add("Paper jam").finish(),
            streamed + MessageWriter(Kind::Retiring).finish() + streamed};
}

} // namespace

bool FuzzTarget::accepts(const QByteArray& input) const
{
    // Only Error counts as a refusal. Anything else thrown leaves this method, which is how the
    // test and the fuzzer tell a finding from a refused input.
    try {
        parse(input);
        return true;
    } catch (const Error&) {
        return false;
    }
}

const std::vector<FuzzTarget>& fuzzTargets()
{
    static const std::vector<FuzzTarget> targets = [] {
        std::vector<FuzzTarget> all = pictureTargets();
        // The "pcd" target stands apart from the other pictures because its seed is not encoded by
        // a writer. It is a filled block of 8192 + 192 * 128 * 3 / 2 = 45056 bytes.
        all.insert(
            all.end(),
            {
                {"pcd",
                 [](const QByteArray& bytes) { decodePicture(bytes, "pcd", false, PCDResolution::Base16); },
                 fixed({QByteArray(8192 + 192 * 128 * 3 / 2, '\x08')})},
                {"pack", parsePack, packSeeds},
                {"filter", parseFilter,
                 [] {
                     // One seed for each branch of parseFilter.
                     return QByteArrayList{encodeLinearFilter(BuiltInFilters().first()),
                                           encodeMultiPassFilter(BuiltInMultiPassFilters().first())};
                 }},
                {"annotation", parseAnnotationBlob, annotationBlobSeeds},
                {"trailer",
                 [](const QByteArray& bytes) {
                     // The second reader gets the same bytes, but only if the first has not
                     // refused them.
                     LoadObjectsFromStream(bytes);
                     isReplaceableByTrailer(bytes);
                 },
                 trailerSeeds},
                {"panel", [](const QByteArray& bytes) { writePanelStream(readPanelStream(bytes)); },
                 [] { return QByteArrayList{writePanelStream({})}; }},
                {"printer", [](const QByteArray& bytes) { PrinterSetting::fromBytes(bytes).toBytes(); },
                 [] {
                     return QByteArrayList{PrinterSetting{"Foto", {100, 200, 300, 400}}.toBytes()};
                 }},
                {"ini", [](const QByteArray& bytes) { IniFile::parse(bytes).toBytes(); },
                 fixed({"; note\r\n[Bild]\r\nkV=\"70\"\r\n", QByteArray("\xFF\xFE[\0a\0]\0", 8)})},
                {"xml",
                 [](const QByteArray& bytes) {
                     // The input first serves as the writer's second argument, and the result is
                     // read back. After that it is read directly, which a refusal in the first
                     // step prevents.
                     readPatientXml(writePatientXml({{"ORT", "Lund"}}, bytes));
                     readPatientXml(bytes);
                 },
                 [] {
                     return QByteArrayList{writePatientXml({{"EFTERNAMN", "Åberg"}, {"PATIENTNR", "7"}})};
                 }},
                {"message", parseMessage,
                 fixed({"PATIENTNR>7<PATIENTNR", "orvand /P7 /BNR2 \"a b.xml\"",
                        "197903159007¤Åberg¤Karin Eva¤¤Storgatan 1¤22100¤Lund¤¤¤¤¤¤¤"})},
                {"digora", [](const QByteArray& bytes) { parseDigoraReply(QString::fromLatin1(bytes)); },
                 fixed({"$$DFWOUT$$0\r\nIMGCNT 1\r\nIMGNUM 7\r\nTIMEST 2024-01-02\r\n", "$$DFWOUT$$987"})},
                {"device", parseDeviceMessages, deviceSeeds},
                {"update", parseUpdateReplies,
                 fixed({"\7ERROR: 209 "
                        "wait\244RETNEWVERSION:1.2:RETNEWVERSION\244#DATASTART#\244RETNEWCLIENT:abc:"
                        "RETNEWCLIENT\244#"
                        "DATAEND#"})},
            });
        return all;
    }();
    return targets;
}

} // namespace orvand
