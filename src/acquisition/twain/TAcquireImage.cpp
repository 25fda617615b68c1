/*
 * Walks a scan through numbered session states, from manager to source to picture. Operations that
 * need a certain state pass their work to step, which checks the range, turns a DeviceError into a
 * code and signals a failure. Device work goes through waitFor on the shared worker_, whose
 * cancelled flag is read before the options dialog and handed to the scan. Callers load first,
 * then open the manager, select, open and acquire, or let Acquire do the whole round.
 */
#include "acquisition/twain/TAcquireImage.h"

#include "acquisition/devices/DeviceChoice.h"
#include "acquisition/devices/DeviceStopped.h"
#include "acquisition/devices/DeviceWait.h"
#include "acquisition/devices/ScanOptionsDialog.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "imaging/codecs/PictureFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

namespace orvand {

namespace {

// Other, Stopped and Missing share one code, so a caller that must tell them apart reads
// lastFault. at throws for a fault without an entry, so a new DeviceFault needs a line here.
int codeOf(DeviceFault fault)
{
    static const std::map<DeviceFault, int> codes{{DeviceFault::Cancelled, twain::Cancel},
                                                  {DeviceFault::Busy, twain::MaxConnections},
                                                  {DeviceFault::Offline, twain::CheckDeviceOnline},
                                                  {DeviceFault::Jammed, twain::PaperJam},
                                                  {DeviceFault::NoDocuments, twain::NoMedia},
                                                  {DeviceFault::CoverOpen, twain::Interlock},
                                                  {DeviceFault::Other, twain::Bummer},
                                                  {DeviceFault::Stopped, twain::Bummer},
                                                  {DeviceFault::Missing, twain::Bummer}};
    return codes.at(fault);
}

QStringList namesOf(const QList<ScannerInfo>& sources)
{
    QStringList names;
    for (const ScannerInfo& source : sources)
        names.append(source.productName);
    return names;
}

} // namespace

int TAcquireImage::step(int fromState, int toState, int failingState, const std::function<int()>& work)
{
    if (loads_ == 0)
        return twain::Failure;
    // This code stands when the state is out of range and the work is not run. Acquiring in state
    // 3, for example, needs 4 to 5, so listeners get state 5 with Status + 11, which is 32779.
    int code = twain::SequenceError;
    // Text and cause belong to the latest step alone, so a caller must read them before starting
    // another.
    errorText_.clear();
    lastFault_.reset();
    try {
        if (state_ >= fromState && state_ <= toState)
            code = work();
    } catch (const DeviceError& error) {
        code = codeOf(error.fault());
        lastFault_ = error.fault();
        errorText_ =
            error.fault() == DeviceFault::Stopped ? deviceStoppedText(failingSourceName()) : error.message();
    }
    if (code != twain::Success)
        Q_EMIT OnTwainError(failingState, code);
    return code;
}

bool TAcquireImage::LoadTwainModule()
{
    ++loads_;
    return true;
}

bool TAcquireImage::UnloadTwainModule()
{
    return loads_ > 0 && --loads_ >= 0;
}

int TAcquireImage::OpenSourceManager()
{
    return step(2, 3, 2, [this] {
        state_ = 3;
        // A cancel left from an earlier session would otherwise stop the next scan before it
        // began.
        worker_.cancelled = false;
        return twain::Success;
    });
}

QList<ScannerInfo> TAcquireImage::sources()
{
    QList<ScannerInfo> found;
    waitFor(worker_, [&] { found = knownScanners(); });
    return found;
}

std::optional<QStringList> TAcquireImage::GetSources()
{
    QStringList names;
    const int code = step(3, 5, 3, [&] {
        names = namesOf(sources());
        return names.isEmpty() ? twain::EndOfList : twain::Success;
    });
    return code == twain::Success ? std::optional(names) : std::nullopt;
}

QString TAcquireImage::failingSourceName() const
{
    // A helper can stop while the source is still being chosen, before its name is known.
    if (source_ && !source_->productName.isEmpty())
        return source_->productName;
    return askedFor_.isEmpty() ? settings::scannerSource.text() : askedFor_;
}

int TAcquireImage::select(const QString& askedFor,
                          const std::function<int(const QList<ScannerInfo>&)>& choose)
{
    askedFor_ = askedFor;
    return step(3, 3, 3, [&] {
        // An empty ScannerInfo is not the same as no value: if choosing fails or throws,
        // OpenSource finds it and gives NoSource instead of falling back on the first scanner.
        source_ = ScannerInfo();
        return choose(sources());
    });
}

QString TAcquireImage::GetSource(bool useDefault)
{
    const auto first = [this](const QList<ScannerInfo>& found) {
        source_ = found.value(0);
        return found.isEmpty() ? twain::NoSource : twain::Success;
    };
    return (useDefault ? select({}, first) : SelectSource({})) == twain::Success ? source_->productName
                                                                                 : QString();
}

int TAcquireImage::SelectSource(const QString& sourcename)
{
    return select(sourcename, [&](const QList<ScannerInfo>& found) {
        const QStringList names = namesOf(found);
        const qsizetype index =
            sourcename.isEmpty() ? chooseDevice(names).value_or(-1) : names.indexOf(sourcename);
        // value gives an empty ScannerInfo for index -1. With scanners A and B, asking for C
        // therefore clears the source and gives EndOfList, while a choice left unanswered gives
        // Cancel.
        source_ = found.value(index);
        return index >= 0 ? twain::Success : sourcename.isEmpty() ? twain::Cancel : twain::EndOfList;
    });
}

TSourceInfo TAcquireImage::GetSourceInfo() const
{
    const ScannerInfo source = source_.value_or(ScannerInfo());
    return {source.vendor, source.type, source.productName, source.address};
}

int TAcquireImage::OpenSource()
{
    return step(3, 3, 4, [this] {
        if (!source_)
            source_ = sources().value(0);
        if (source_->productName.isEmpty())
            return twain::NoSource;
        waitFor(worker_, [this] { scanner_ = openScanner(source_->productName); });
        // Reached only once the scanner is open; an exception above leaves the state at 3, so
        // opening can be tried again.
        state_ = 4;
        return twain::Success;
    });
}

int TAcquireImage::GetImageInfo(ScanFormat& imgInfo)
{
    return step(4, 5, 6, [&] {
        waitFor(worker_, [&] { imgInfo = scanner_->format(); });
        return twain::Success;
    });
}

int TAcquireImage::AcquirehDIB(QImage& picture)
{
    picture = {};
    // Two steps, so that a failure is signalled as 5 while enabling and as 7 while scanning. The
    // state becomes 5 even when the user declines, and the range lets a second call start from
    // there.
    const int enabled = step(4, 5, 5, [this] {
        state_ = 5;
        const bool wanted =
            !worker_.cancelled &&
            (!ShowUI || ScanOptionsDialog(worker_, *scanner_, ScanOptionsDialog::Purpose::Scan).exec());
        return wanted ? twain::Success : twain::Cancel;
    });
    if (enabled != twain::Success)
        return enabled;
    return step(5, 5, 7, [&] {
        waitFor(worker_, [&] { picture = scanner_->scan(worker_.cancelled); });
        return twain::Success;
    });
}

int TAcquireImage::Acquirebmp(QImage& bmp)
{
    return AcquirehDIB(bmp) == twain::Success ? twain::Success : twain::Failure;
}

int TAcquireImage::AcquireToClipboard()
{
    QImage picture;
    const int code = Acquirebmp(picture);
    if (code == twain::Success)
        QGuiApplication::clipboard()->setImage(picture);
    return code;
}

int TAcquireImage::Acquirejpg(QByteArray& jpg, int compression)
{
    QImage picture;
    const int code = Acquirebmp(picture);
    if (code == twain::Success)
        jpg = encodePicture(picture, "jpg", compression);
    return code;
}

int TAcquireImage::CloseTwainSession()
{
    if (loads_ == 0)
        return twain::Failure;
    // The scanner is released in a worker job, as it was opened in one. source_ stays, so the next
    // session can open the same scanner without a new selection.
    if (scanner_)
        waitFor(worker_, [this] { scanner_.reset(); });
    return std::exchange(state_, 2) > 2 ? twain::Success : twain::SequenceError;
}

bool TAcquireImage::Acquire(bool UseDefaultSource)
{
    LoadTwainModule();
    // Must close before it unloads, since CloseTwainSession does nothing once the load count is
    // zero. Neither call goes through step, so the error text and cause of a failed round are
    // still there for the caller.
    const auto end = qScopeGuard([this] {
        CloseTwainSession();
        UnloadTwainModule();
    });
    OpenSourceManager();
    if (UseDefaultSource)
        SelectSource(GetSource(true));
    QImage picture;
    // A source that is already open is used as it is. After a failure scanned_ keeps the previous
    // picture.
    if ((state_ < 4 && OpenSource() != twain::Success) || AcquirehDIB(picture) != twain::Success)
        return false;
    scanned_ = picture;
    return true;
}

bool TAcquireImage::pause(int milliseconds)
{
    pauseFor(worker_, milliseconds);
    return !worker_.cancelled;
}

} // namespace orvand
