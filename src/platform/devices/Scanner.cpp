/*
 * Turns each operation on a scanner into a request to the scanners' helper and the reply into a
 * value. Opening yields a number for the device, which is kept with the helper's generation, since
 * it means nothing to a later helper. Calls on an open scanner therefore take the turn, let
 * `require` check the generation, and only then send. ScannerDrivers objects are counted, and the
 * last one to go stops the helper.
 */
#include "platform/devices/Scanner.h"

#include "platform/devices/DeviceHelper.h"
#include "platform/devices/PageAssembler.h"
#include "platform/devices/ScannerMessages.h"

namespace orvand {

using namespace device;

namespace {

std::atomic<int> driverUsers = 0;

DeviceHelper& helper()
{
    return DeviceHelper::scanners();
}

} // namespace

ScannerDrivers::ScannerDrivers()
{
    ++driverUsers;
}

ScannerDrivers::~ScannerDrivers()
{
    if (--driverUsers > 0)
        return;
    const std::lock_guard lock(helper().turn());
    // Looked at again under the lock, since another object may have been made while this one
    // waited for the turn, and stopping would take the helper from it.
    if (driverUsers == 0)
        helper().stop();
}

QList<ScannerInfo> listScanners()
{
    // Lives until the reply has been read; if no other object exists by then, the helper ends with
    // this search.
    const ScannerDrivers drivers;
    return helper().ask(MessageWriter(Kind::ListScanners).add(true), readScanners);
}

QList<ScannerInfo> knownScanners()
{
    const ScannerDrivers drivers;
    return helper().ask(MessageWriter(Kind::ListScanners).add(false), readScanners);
}

std::optional<ScannerInfo> findScanner(const QString& productName)
{
    // The second search runs only if the first finds no scanner of that name.
    for (const auto search : {knownScanners, listScanners}) {
        for (const ScannerInfo& info : search()) {
            if (info.productName == productName)
                return info;
        }
    }
    return std::nullopt;
}

Scanner::Scanner(const ScannerInfo& info) : info_(info)
{
    // Held over both calls, so that no other thread can have the helper replaced in between and
    // pair the handle with the wrong generation. `ask` locks again, which the recursive mutex
    // allows.
    const std::lock_guard lock(helper().turn());
    handle_ = helper().ask(MessageWriter(Kind::Open).add(info.address), &MessageReader::number);
    generation_ = helper().generation();
}

Scanner::~Scanner()
{
    helper().release(generation_, MessageWriter(Kind::Close).add(handle_));
}

bool Scanner::isScanButtonDown(const ScannerInfo& info)
{
    // While another thread has the turn, for instance for a scan, the button counts as not
    // pressed, so that the question never waits for it.
    const std::unique_lock lock(helper().turn(), std::try_to_lock);
    if (!lock)
        return false;
    return helper().ask(MessageWriter(Kind::ButtonDown).add(info.address), &MessageReader::boolean);
}

QVariant Scanner::value(const char* name) const
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.productName);
    return helper().ask(MessageWriter(Kind::Value).add(handle_).add(name), &MessageReader::variant);
}

QList<ScannerOption> Scanner::options() const
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.productName);
    return helper().ask(MessageWriter(Kind::Options).add(handle_), readOptions);
}

bool Scanner::set(const QString& name, const QVariant& value)
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.productName);
    return helper().ask(MessageWriter(Kind::Set).add(handle_).add(name).add(value), &MessageReader::boolean);
}

ScanFormat Scanner::format() const
{
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.productName);
    return helper().ask(MessageWriter(Kind::Format).add(handle_), readFormat);
}

bool Scanner::usesFeeder() const
{
    const QString source = value("source").toString().toLower();
    // Part of the name is enough, in either case: "ADF Front" counts as a feeder. A scanner
    // without a value for its source gives an empty text, and so false.
    return source.contains("adf") || source.contains("feeder") || source.contains("duplex");
}

QImage Scanner::scan(const std::atomic<bool>& cancelled, PageRows* rows)
{
    // Kept for the whole page, so other threads' calls to this helper wait until the scan has
    // ended or thrown.
    const std::lock_guard lock(helper().turn());
    helper().require(generation_, info_.productName);
    PageAssembler page(rows);
    helper().scan(MessageWriter(Kind::Scan).add(handle_), cancelled,
                  [&](MessageReader& message) { return page.take(message); });
    return page.page();
}

} // namespace orvand
