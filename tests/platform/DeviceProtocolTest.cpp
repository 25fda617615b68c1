/*
 * Tests the message protocol between the program and its device helper, first in memory, then over
 * socket pairs, and last with the real helper process. Messages are built with MessageWriter,
 * stripped of their length and read back by MessageReader or gathered into an image by
 * PageAssembler; malformed or misplaced ones must end in a ProtocolError. The helper tests start a
 * process on one end of a socket pair and watch when it exits, which descriptors it holds and how
 * it answers for a driver that hangs.
 */
#include "platform/devices/DeviceChannel.h"
#include "platform/devices/DeviceHelper.h"
#include "platform/devices/PageAssembler.h"
#include "platform/devices/Scanner.h"
#include "platform/devices/ScannerMessages.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/TestScanner.h"
#include "support/platform/Testing.h"

#include <QDir>
#include <QElapsedTimer>

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvand::device {
namespace {

using testing::HasSubstr;

/// The message as the reader gets it: without its length.
QByteArray body(MessageWriter writer)
{
    // finish() puts a four-byte length in front, which the channel consumes before a reader sees
    // the message.
    return writer.finish().mid(4);
}

// A channel on one end of a socket pair and a bare descriptor on the other, so that a test can
// send broken or partial messages that a DeviceChannel would not write.
struct ChannelPair {
    ChannelPair()
    {
        int ends[2];
        // A constructor cannot use ASSERT_EQ, which returns from the function, so a failure here
        // is only recorded.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        ours.emplace(ends[0]);
        theirs = ends[1];
    }
    ~ChannelPair() { ::close(theirs); }

    void write(const QByteArray& bytes) const
    {
        ASSERT_EQ(::write(theirs, bytes.data(), bytes.size()), bytes.size());
    }

    // Optional because the channel can be built only after socketpair() has delivered its
    // descriptor.
    std::optional<DeviceChannel> ours;
    int theirs = -1;
};

TEST(DeviceProtocol, ScannersOptionsAndPagesCrossUnchanged)
{
    // Empty fields and letters outside ASCII are included, so that a length counted in characters
    // instead of bytes would show.
    const QList<ScannerInfo> scanners{
        {"test:0", "Noname frontend-tester", "Noname", "frontend-tester", "virtual"},
        {"net:åäö", "Röntgen #2", "", "", ""}};
    ScannerOption choice{
        .name = "mode", .title = "Scan mode", .group = "Standard", .kind = ScannerOption::Kind::Choice};
    choice.choices = {"Gray", "Color"};
    choice.value = "Gray";
    // 1.5 and 300.25 have exact binary forms, so the options can be compared for equality after
    // the crossing.
    const ScannerOption number{.name = "resolution",
                               .unit = "dpi",
                               .kind = ScannerOption::Kind::Number,
                               .whole = false,
                               .minimum = 1.5,
                               .maximum = 1200,
                               .value = 300.25};
    const ScannerOption toggle{.name = "three-pass", .kind = ScannerOption::Kind::Switch, .value = true};

    MessageWriter writer(Kind::Reply);
    writeScanners(writer, scanners);
    writeOptions(writer, {choice, number, toggle});
    writeFormat(writer, {.width = 33, .height = -1, .bitsPerPixel = 24, .dpi = 254});
    // Fields carry no names, so they must be read in the order in which they were written:
    // scanners, options, format.
    MessageReader reader(body(std::move(writer)));
    EXPECT_EQ(reader.kind(), Kind::Reply);
    const QList<ScannerInfo> read = readScanners(reader);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[1].address, "net:åäö");
    EXPECT_EQ(read[1].productName, "Röntgen #2");
    EXPECT_EQ(readOptions(reader), QList<ScannerOption>({choice, number, toggle}));
    const ScanFormat format = readFormat(reader);
    EXPECT_EQ(std::tuple(format.width, format.height, format.bitsPerPixel, format.dpi),
              std::tuple(33, -1, 24, 254.0));
    // end() refuses leftover bytes, so this shows that the three readers together took exactly
    // what the writers wrote.
    EXPECT_NO_THROW(reader.end());

    // Seven pixels make the rows need padding to a multiple of four: 21 bytes of colour become 24,
    // and 7 bytes of grey become 8.
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    // A different last pixel, with three different colour values, shows up a lost row end or
    // exchanged channels.
    picture.setPixel(6, 2, qRgb(200, 100, 0));
    // About 300 dpi across and 150 dpi down, so exchanged axes would be noticed.
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(5906);
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    grey.setDotsPerMeterX(11811);
    grey.setDotsPerMeterY(5906);
    for (const QImage& sent : {picture, grey}) {
        MessageReader message(pageMessage(sent).mid(4));
        const QImage page = readPage(message);
        // Grey stays grey, so that it is written as an 8-bit file.
        EXPECT_EQ(page, sent.format() == QImage::Format_Grayscale8
                            ? sent
                            : sent.convertToFormat(QImage::Format_RGB32));
        // Comparing two images does not cover their resolution, so it is checked on its own.
        EXPECT_EQ(std::pair(page.dotsPerMeterX(), page.dotsPerMeterY()), std::pair(11811, 5906));
    }
}

TEST(DeviceProtocol, AMessageThatDoesNotHoldWhatItSaysIsRefused)
{
    // Builds a page whose stated shape and actual number of bytes are chosen separately. With
    // three samples, a page of 4 x 2 pixels has rows of 12 bytes and needs 24 in all.
    const auto page = [](qint32 width, qint32 height, qint32 rowBytes, qsizetype pixels, quint8 samples = 3) {
        return body(std::move(MessageWriter(Kind::Page)
                                  .add(samples)
                                  .add(width)
                                  .add(height)
                                  .add(rowBytes)
                                  .add(qint32(0))
                                  .add(qint32(0))
                                  .addRest(QByteArray(pixels, 'x').constData(), pixels)));
    };
    // Each case breaks one rule. 23 and 25 bytes miss the 24 by one; rows of 9 bytes hold three
    // pixels but are not a multiple of four; a grey row of 12 bytes is wrong for four pixels
    // although the total agrees. The overflowing page claims 0xC0000 bytes a row times 0x7FFFFFFF
    // rows, far beyond 32 bits, and brings no pixels.
    const struct {
        const char* what;
        QByteArray message;
        std::function<void(MessageReader&)> read;
        const char* error;
    } cases[] = {
        {"a text longer than the message",
         body(std::move(MessageWriter(Kind::Reply).add(quint32(100)).addRest("abc", 3))),
         [](MessageReader& it) { it.text(); }, "ends after"},
        {"a field missing", body(MessageWriter(Kind::Reply)), [](MessageReader& it) { it.number(); },
         "ends after"},
        {"bytes left over", body(std::move(MessageWriter(Kind::Reply).add(true).add(quint8(7)))),
         [](MessageReader& it) { it.boolean(), it.end(); }, "too many"},
        {"a count that its bytes cannot hold",
         body(std::move(MessageWriter(Kind::Reply).add(quint32(0xFFFFFFFF)))),
         [](MessageReader& it) { readScanners(it); }, "counts 4294967295 items"},
        {"a switch of 2", body(std::move(MessageWriter(Kind::Reply).add(quint8(2)))),
         [](MessageReader& it) { it.boolean(); }, "switch"},
        {"a value of no known type", body(std::move(MessageWriter(Kind::Reply).add(quint8(9)))),
         [](MessageReader& it) { it.variant(); }, "unknown type"},
        {"a page with a byte too few", page(4, 2, 12, 23), [](MessageReader& it) { readPage(it); },
         "does not fit"},
        {"a page with a byte too many", page(4, 2, 12, 25), [](MessageReader& it) { readPage(it); },
         "does not fit"},
        {"a page with unaligned rows", page(3, 2, 9, 18), [](MessageReader& it) { readPage(it); },
         "does not fit"},
        {"a page whose size overflows", page(0x40000, 0x7FFFFFFF, 0xC0000, 0),
         [](MessageReader& it) { readPage(it); }, "does not fit"},
        {"a page with two samples a pixel", page(4, 2, 8, 16, 2), [](MessageReader& it) { readPage(it); },
         "samples"},
        {"a grey page with colour rows", page(4, 2, 12, 24, 1), [](MessageReader& it) { readPage(it); },
         "does not fit"},
        {"a page of negative height", page(4, -2, 12, 0), [](MessageReader& it) { readPage(it); },
         "does not fit"},
    };
    for (const auto& [what, message, read, error] : cases) {
        SCOPED_TRACE(what);
        MessageReader reader(message);
        try {
            read(reader);
            ADD_FAILURE() << "accepted";
        } catch (const ProtocolError& refused) {
            // The text is compared as well, so that a refusal for some other reason does not pass.
            EXPECT_THAT(refused.message().toStdString(), HasSubstr(error));
        }
    }
}

/// The process's mapped memory, in bytes.
qint64 mappedBytes()
{
    QFile statm("/proc/self/statm");
    EXPECT_TRUE(statm.open(QIODevice::ReadOnly));
    // The first field of statm is the whole address space in pages. Memory counts as soon as it is
    // reserved, even if it is never touched.
    return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Resolution is left at zero here; the test of a page that ends early writes its own start message
// to set one.
MessageWriter pageStart(quint8 samples, qint32 width, qint32 height, qint32 rowBytes)
{
    return std::move(MessageWriter(Kind::PageStart)
                         .add(samples)
                         .add(width)
                         .add(height)
                         .add(rowBytes)
                         .add(qint32(0))
                         .add(qint32(0)));
}

TEST(DeviceProtocol, AStreamedPageTakesMemoryOnlyAsItsRowsCome)
{
    // A grey page that may be 900 MB on the wire would take 3.6 GB as it is kept.
    PageAssembler assembler;
    // Taken before the start message, because that is where the announced size could tempt the
    // assembler to reserve it all.
    const qint64 before = mappedBytes();
    MessageReader start(body(pageStart(1, 30000, 30000, 30000)));
    EXPECT_FALSE(assembler.take(start));
    // 60000 bytes are two rows of 30000 grey pixels.
    MessageReader rows(
        body(std::move(MessageWriter(Kind::Rows).addRest(QByteArray(60000, '\x80').constData(), 60000))));
    EXPECT_FALSE(assembler.take(rows));
    // Two rows at four bytes a pixel take 240000 bytes, so 64 MiB leaves ample room for the
    // allocator and still catches a reservation of the whole page.
    EXPECT_LT(mappedBytes() - before, 64 << 20);
    MessageReader end(body(MessageWriter(Kind::PageEnd)));
    // take() returns true only for the message that completes the page; until then it returns
    // false and page() is not asked for.
    EXPECT_TRUE(assembler.take(end));
    const QImage page = assembler.page();
    // The height is the number of rows that came, not the 30000 announced.
    EXPECT_EQ(page.size(), QSize(30000, 2));
    EXPECT_EQ(page.pixel(29999, 1), qRgb(0x80, 0x80, 0x80));
}

TEST(DeviceProtocol, AStreamedPageOutOfTurnOrOutOfShapeIsRefused)
{
    // A grey page of 4 x 2 pixels, 4 bytes a row.
    const auto start = [] { return body(pageStart(1, 4, 2, 4)); };
    const auto rows = [](int bytes) {
        const QByteArray pixels(bytes, 'x');
        return body(std::move(MessageWriter(Kind::Rows).addRest(pixels.constData(), pixels.size())));
    };
    const QByteArray end = body(MessageWriter(Kind::PageEnd));
    // The stated shape allows 8 bytes of rows. Thus rows(8) fills the page and rows(4) after it is
    // one row too many, while rows(6) is one and a half rows. The bad start claims five pixels in
    // a row of four bytes.
    const struct {
        const char* what;
        QByteArrayList messages;
        const char* error;
    } cases[] = {
        {"rows past the height", {start(), rows(8), rows(4)}, "do not fit"},
        {"rows that are not whole", {start(), rows(6)}, "do not fit"},
        {"rows before the page", {rows(4)}, "out of turn"},
        {"a second start", {start(), rows(4), start()}, "out of turn"},
        {"an end before the start", {end}, "out of turn"},
        {"a whole page in a streamed one",
         {start(), pageMessage(QImage(4, 2, QImage::Format_Grayscale8)).mid(4)},
         "out of turn"},
        {"a start that does not fit its rows", {body(pageStart(1, 5, 2, 4))}, "does not fit"},
    };
    for (const auto& [what, messages, error] : cases) {
        SCOPED_TRACE(what);
        // A new assembler for each case, since the order of messages is judged by what the same
        // assembler has already taken.
        PageAssembler assembler;
        try {
            for (const QByteArray& message : messages) {
                MessageReader reader(message);
                // Messages before the faulty one must be accepted without completing a page.
                EXPECT_FALSE(assembler.take(reader));
            }
            ADD_FAILURE() << "accepted";
        } catch (const ProtocolError& refused) {
            EXPECT_THAT(refused.message().toStdString(), HasSubstr(error));
        }
    }

    // Ended early, a page keeps the rows that came and its resolution.
    PageAssembler early;
    for (const QByteArray& message : {body(std::move(MessageWriter(Kind::PageStart)
                                                         .add(quint8(1))
                                                         .add(qint32(4))
                                                         .add(qint32(2))
                                                         .add(qint32(4))
                                                         .add(qint32(11811))
                                                         .add(qint32(5906)))),
                                      rows(4)}) {
        MessageReader reader(message);
        EXPECT_FALSE(early.take(reader));
    }
    MessageReader ending(end);
    EXPECT_TRUE(early.take(ending));
    const QImage page = early.page();
    // Two rows were announced and one came, so the height is 1.
    EXPECT_EQ(std::tuple(page.width(), page.height(), page.dotsPerMeterX(), page.dotsPerMeterY()),
              std::tuple(4, 1, 11811, 5906));
}

TEST(DeviceProtocol, TheChannelJoinsPiecesAndRefusesAnOverlongLengthBeforeAllocating)
{
    ChannelPair pair;
    const QByteArray first = MessageWriter(Kind::Progress).add(quint64(42)).finish();
    const QByteArray second = MessageWriter(Kind::Reply).add("två").finish();
    // A byte at a time, with deadlines passing in between, then two messages in one go.
    for (const char byte : first) {
        // A deadline that has already passed only looks at what is there. It must return nothing
        // yet keep the bytes read so far, or the message could never be joined.
        EXPECT_FALSE(pair.ours->receive(QDeadlineTimer(0)));
        pair.write(QByteArray(1, byte));
    }
    // Both messages may arrive in one read, so whatever follows the first must be kept for the
    // next receive().
    pair.write(second + second);
    for (const QByteArray& sent : {first, second, second}) {
        // The last byte of the first message was written after the last look, so this call
        // completes it.
        std::optional<MessageReader> got = pair.ours->receive(QDeadlineTimer(1000));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->message(), sent.mid(4));
    }

    // A length within the limit is believed only as far as its bytes come.
    const size_t mappedBefore = mallinfo2().hblkhd;
    pair.write(QByteArray::fromHex("00000040") + "a few bytes");
    EXPECT_FALSE(pair.ours->receive(QDeadlineTimer(50)));
    EXPECT_LT(mallinfo2().hblkhd, mappedBefore + 1024 * 1024);
    ::shutdown(pair.theirs, SHUT_WR);
    // The other end stops in the middle of a message, which is reported as a closed channel and
    // not as a deadline that passed.
    EXPECT_THROW(pair.ours->receive(QDeadlineTimer(1000)), ChannelClosed);

    ChannelPair overlong;
    // Only the length is sent, so the refusal must come from the number itself, without waiting
    // for a body. All bits are set, which makes it the largest value in either byte order.
    overlong.write(QByteArray::fromHex("ffffffff"));
    try {
        overlong.ours->receive(QDeadlineTimer(1000));
        ADD_FAILURE() << "accepted";
    } catch (const ProtocolError& refused) {
        EXPECT_THAT(refused.message().toStdString(), HasSubstr("more than the"));
    }
    ChannelPair empty;
    // A length of zero is refused as well, not delivered as an empty message.
    empty.write(QByteArray(4, '\0'));
    EXPECT_THROW(empty.ours->receive(QDeadlineTimer(1000)), ProtocolError);
}

/// The real helper, started on a channel as the program starts it, for the given parent.
struct StartedHelper {
    explicit StartedHelper(pid_t parent)
    {
        int ends[2];
        // Both ends close on exec, so the helper does not inherit the program's end. If it did, it
        // would keep its own channel open and never notice the program letting go.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made by dup2 does not carry the close-on-exec flag, so this is the one end that
        // survives into the helper.
        posix_spawn_file_actions_adddup2(&actions, ends[1], kChannelDescriptor);
        QByteArray path = QFile::encodeName(DeviceHelper::program());
        QByteArray flag = "--parent";
        QByteArray number = QByteArray::number(parent);
        char* arguments[] = {path.data(), flag.data(), number.data(), nullptr};
        EXPECT_EQ(::posix_spawn(&process, path.constData(), &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        // The parent's copy of the helper's end is closed by now, so the channel closes on this
        // side when the helper's own descriptor goes.
        channel.emplace(ends[0]);
        // Waiting for the greeting makes sure that the helper is running before a test times it or
        // looks at its descriptors.
        const std::optional<MessageReader> hello = channel->receive(QDeadlineTimer(10000));
        EXPECT_TRUE(hello && hello->kind() == Kind::Hello);
    }

    /// Milliseconds until it exited, or nothing within `patience`.
    std::optional<qint64> exitWithin(int patience)
    {
        // Polls without blocking, pausing 20 ms between looks. A helper that outlives the patience
        // is killed and reaped, so either way the process is gone afterwards and this can be
        // called only once for each helper.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < patience) {
            if (::waitpid(process, nullptr, WNOHANG) == process)
                return timer.elapsed();
            ::usleep(20000);
        }
        ::kill(process, SIGKILL);
        ::waitpid(process, nullptr, 0);
        return std::nullopt;
    }

    // Nothing here ends the process on destruction; a test that does not call exitWithin() relies
    // on the closing channel to do so.
    pid_t process = 0;
    std::optional<DeviceChannel> channel;
};

TEST(DeviceHelper, OnlyTheTestBuildLetsTheEnvironmentChooseTheProgram)
{
    // The helper opens every scanner and camera; a variable must not put another program there.
    const QString bin = QCoreApplication::applicationDirPath();
    const QString standIn = bin + "/device_standin";
    qputenv("ORVAND_DEVICE_HELPER", QFile::encodeName(standIn));
    EXPECT_EQ(DeviceHelper::program(), standIn);
    // Run while the variable is still set, because the child inherits the environment and must be
    // seen to ignore it.
    const QString shipped = runTool(bin + "/shipped_choices", {}).split('\n').first();
    qunsetenv("ORVAND_DEVICE_HELPER");
    EXPECT_EQ(shipped, QDir::cleanPath(bin + "/orvand-devices"));
    EXPECT_EQ(DeviceHelper::program(), shipped);
}

TEST(DeviceHelper, EndsWhenTheProgramLetsGoOfItOrIsGone)
{
    StartedHelper released(::getpid());
    released.channel.reset();
    // No exit within the patience becomes 5000, which fails the comparison instead of reading an
    // empty optional.
    EXPECT_LT(released.exitWithin(5000).value_or(5000), 1000);

    // A program that is gone leaves its helper to init, with the channel perhaps held by another.
    pid_t gone = ::fork();
    // The child leaves at once by _exit, which skips the exit handlers and buffered output copied
    // from the test. Once it has been waited for, its number stands for a parent that is gone.
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // The channel stays open here, so only the check on the parent can make this helper end.
    StartedHelper orphan(gone);
    EXPECT_TRUE(orphan.exitWithin(8000));

    // The counterpart: with a living parent and an open channel the helper must stay, so the wait
    // is expected to run out.
    StartedHelper kept(::getpid());
    EXPECT_FALSE(kept.exitWithin(1500));
}

TEST(DeviceHelper, KeepsItsChannelFromWhatItsDriversStart)
{
    // A driver's own child that held the channel would hide the helper's end from the program.
    StartedHelper helper(::getpid());
    QFile info(QString("/proc/%1/fdinfo/%2").arg(helper.process).arg(kChannelDescriptor));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QByteArray fields = info.readAll();
    const qsizetype at = fields.indexOf("flags:");
    ASSERT_GE(at, 0);
    // Skips the six characters of "flags:" and reads the rest of the line as octal, which is how
    // the kernel writes the open flags, close-on-exec among them.
    const qint64 flags =
        fields.mid(at + 6, fields.indexOf('\n', at) - at - 6).trimmed().toLongLong(nullptr, 8);
    EXPECT_TRUE(flags & O_CLOEXEC) << fields.toStdString();
}

/// The sockets that a process holds, as the kernel names them.
QSet<QByteArray> socketsOf(const QString& process)
{
    QSet<QByteArray> sockets;
    const QString folder = "/proc/" + process + "/fd/";
    // The links to sockets point at names that are no files, and QDir lists such entries only with
    // the System filter.
    for (const QString& descriptor :
         QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[256];
        // readlink() adds no terminating zero, so the returned length marks the end of the name.
        const ssize_t length =
            ::readlink(QFile::encodeName(folder + descriptor).constData(), target, sizeof target);
        if (length > 0 && QByteArray(target, length).startsWith("socket:"))
            sockets.insert(QByteArray(target, length));
    }
    // The names contain the socket's inode number, so the same socket has the same name in two
    // processes and their sets can be intersected.
    return sockets;
}

TEST(DeviceHelper, KeepsTheProgramsEndFromOtherProgramsThatItStarts)
{
    // An X-ray or video program that held the program's end would keep the helper from seeing the
    // program let go of it, and the drivers loaded for as long as that program runs.
    useTestScanner();
    const QSet<QByteArray> before = socketsOf("self");
    const ScannerDrivers drivers;
    // Asking for the scanners brings the helper up, and the sockets that appear in between are
    // taken as the channel.
    knownScanners();
    const QSet<QByteArray> channel = socketsOf("self") - before;
    // With an empty set the intersection below would be empty too and the test would prove
    // nothing.
    ASSERT_FALSE(channel.isEmpty());

    QByteArray program = QFile::encodeName(outsideProgram("sleep"));
    QByteArray seconds = "30";
    char* arguments[] = {program.data(), seconds.data(), nullptr};
    pid_t child = 0;
    // Without file actions the child gets every descriptor that is not marked close-on-exec, as
    // any program started carelessly would.
    ASSERT_EQ(::posix_spawn(&child, program.constData(), nullptr, nullptr, arguments, environ), 0);
    const QSet<QByteArray> inherited = socketsOf(QString::number(child)) & channel;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Checked only after the child has been killed and reaped, so a failure leaves no process
    // behind.
    EXPECT_TRUE(inherited.isEmpty()) << inherited.values().join(' ').toStdString();
}

TEST(DeviceHelper, ADriverStuckInACancelIsAnsweredForAndTheHelperEnds)
{
    // Slow reading keeps the scan going long enough for the cancel to reach it.
    useTestScanner("read-delay true\nread-delay-duration 200000");
    // Only the helper loads it: the variable is read when a program starts.
    const QByteArray preloaded = qgetenv("LD_PRELOAD");
    qputenv("LD_PRELOAD",
            QFile::encodeName(QCoreApplication::applicationDirPath() + "/../lib/libstuck_cancel.so:") +
                preloaded);
    // Started while the changed variable is in place, which is then put back at once so that later
    // programs do not load the library.
    StartedHelper helper(::getpid());
    qputenv("LD_PRELOAD", preloaded);
    // For requests with a single reply. Scan and Cancel are sent directly instead, because a scan
    // is answered by a series of messages.
    const auto ask = [&](MessageWriter request) {
        helper.channel->send(request.finish());
        std::optional<MessageReader> reply = helper.channel->receive(QDeadlineTimer(10000));
        EXPECT_TRUE(reply && reply->kind() == Kind::Reply);
        return std::move(*reply);
    };
    ask(std::move(MessageWriter(Kind::ListScanners).add(false)));
    const quint32 scanner = ask(std::move(MessageWriter(Kind::Open).add("test:0"))).number();
    helper.channel->send(MessageWriter(Kind::Scan).add(scanner).finish());
    helper.channel->send(MessageWriter(Kind::Cancel).finish());

    QElapsedTimer timer;
    timer.start();
    QList<Kind> kinds;
    // Stops at the first Error or Reply, so a scan that wrongly succeeds fails the comparison
    // below instead of waiting for more.
    while (kinds.isEmpty() || (kinds.last() != Kind::Error && kinds.last() != Kind::Reply)) {
        std::optional<MessageReader> message = helper.channel->receive(QDeadlineTimer(10000));
        ASSERT_TRUE(message);
        // How many of these come before the cancel takes hold depends on timing, so they are left
        // out of the comparison.
        if (message->kind() != Kind::Progress && message->kind() != Kind::PageStart &&
            message->kind() != Kind::Rows)
            kinds.append(message->kind());
    }
    EXPECT_LT(timer.elapsed(), 5000);
    // The helper first announces that it is retiring and then answers the scan with an error,
    // although the driver's cancel has not returned.
    EXPECT_EQ(kinds, QList<Kind>({Kind::Retiring, Kind::Error}));
    // The channel is still open on this side, so the helper must have ended by its own decision.
    EXPECT_LT(helper.exitWithin(2000).value_or(2000), 1000);
}

} // namespace
} // namespace orvand::device
