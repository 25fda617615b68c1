/*
 * Drives one acquisition as a chain of short steps: the device work runs on the worker, and its
 * answer on the interface thread picks the next step. The path is open, offerOptions, scanPage and
 * deliverPage, and with a feeder askForNext leads back to scanPage. Errors from either side meet
 * in fail(). Each ending passes through close(), which releases the scanner, and then finish(),
 * which tells the caller.
 */
#include "acquisition/twain/ScanKit.h"

#include "acquisition/devices/DeviceStopped.h"
#include "acquisition/devices/ScanOptionsDialog.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/util/Formats.h"
#include "platform/files/Files.h"

#include <QThreadPool>
#include <QTimer>

namespace orvand {

namespace {

constexpr int kRetryMs = 500;

// Rethrowing is the way to get the type back from an exception_ptr, which must not be null. A
// DeviceError keeps its fault, which fail() decides by; other standard exceptions become Other.
DeviceError asDeviceError(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DeviceError& error) {
        return error;
    } catch (const std::exception& error) {
        return {DeviceFault::Other, "Error when saving Twain-picture: " + errorText(error)};
    }
}

Answer confirm(const QString& text, MessageButtons buttons)
{
    return showMessage({.kind = MessageKind::Question, .text = text, .buttons = buttons});
}

} // namespace

void ScanKit::GetSourceList(bool searchAnew,
                            const std::function<void(const QStringList& names, const QString& failure)>& done)
{
    // Shared because this function returns before the worker fills the list and the answer reads
    // it.
    const auto names = std::make_shared<QStringList>();
    worker_.post(
        [names, searchAnew] {
            for (const ScannerInfo& source : searchAnew ? listScanners() : knownScanners())
                names->append(source.productName);
        },
        [names, done](std::exception_ptr failure) {
            done(*names, failure ? asDeviceError(failure).message() : QString());
        });
}

void ScanKit::Acquire(ScanJob job)
{
    // The job comes first, since log() takes the source name from it.
    job_ = std::move(job);
    pages_ = 0;
    skipNext_ = false;
    // A cancel left over from an earlier acquisition would otherwise end this one at once.
    worker_.cancelled = false;
    log("Acquire");
    Q_EMIT OnDisableMenus();
    open();
}

// An exception from the work or from the next step ends in fail(), so neither leaves the
// acquisition without an ending.
void ScanKit::run(std::function<void()> work, void (ScanKit::*next)())
{
    worker_.post(std::move(work), [this, next](std::exception_ptr failure) {
        if (failure)
            return fail(failure);
        try {
            std::invoke(next, this);
        } catch (const std::exception&) {
            fail(std::current_exception());
        }
    });
}

void ScanKit::open()
{
    // If opening throws, scanner_ stays null, by which fail() tells an unreachable device from one
    // lost later.
    run([this] { scanner_ = openScanner(job_.source); }, &ScanKit::offerOptions);
}

void ScanKit::offerOptions()
{
    Q_EMIT OnDeviceEvent(eventText("Device is ready to acquire an image."));
    // A cancel that came during opening keeps the dialog from appearing; leaving the dialog
    // without accepting ends the acquisition too.
    if (worker_.cancelled ||
        (job_.ShowUI && !ScanOptionsDialog(worker_, *scanner_, ScanOptionsDialog::Purpose::Scan).exec()))
        closeOnRequest();
    else
        scanPage();
}

void ScanKit::scanPage()
{
    run(
        [this] {
            feeder_ = scanner_->usesFeeder();
            // A skipped page is still scanned, which moves the feeder on, but without a writer no
            // file is made and page_ is empty.
            const std::unique_ptr<ScanWriter> writer = skipNext_ ? nullptr : job_.newPage();
            QImage page = scanner_->scan(worker_.cancelled, writer.get());
            page_ = writer ? writer->finish(page) : QString();
            // Giving a page's megabytes back to the system takes a while, which the user need not wait
            // for.
            QThreadPool::globalInstance()->start([spent = std::move(page)] {});
        },
        &ScanKit::deliverPage);
}

void ScanKit::deliverPage()
{
    ++pages_;
    log("Page " + QString::number(pages_));
    const auto deliver = [this] {
        // The exchange resets the flag, so that one answer skips one page.
        if (!std::exchange(skipNext_, false))
            guarded("Följande fel uppstod när bilden skulle sparas!", [this] { job_.imageReady(page_); });
    };
    // With a feeder the scanner stays open between pages, as the rest of the stack belongs to the
    // same acquisition.
    if (feeder_) {
        deliver();
        return askForNext();
    }
    // The picture may open in the editor, and the scanner is not held meanwhile.
    close([this, deliver] {
        deliver();
        // A single page that was not cancelled reports false: the source is not exhausted, and the
        // caller may go on.
        finish(worker_.cancelled);
    });
}

// No skips the next page and does not end the scan. With three sheets, No after the first and Yes
// after the second deliver pages 1 and 3; Yes after the third finds the feeder empty, which fail()
// treats as the end.
void ScanKit::askForNext()
{
    // A feeder does not tell how many pages it holds.
    const Answer answer = worker_.cancelled
                              ? Answer::Cancel
                              : confirm("Number of images: -1\rGet next image?", MessageButtons::YesNoCancel);
    if (answer == Answer::Cancel)
        return closeOnRequest();
    skipNext_ = answer == Answer::No;
    scanPage();
}

void ScanKit::fail(std::exception_ptr failure)
{
    const DeviceError error = asDeviceError(failure);
    const DeviceFault fault = error.fault();
    log(error.message());
    if (fault == DeviceFault::Cancelled)
        return closeOnRequest();
    // An empty feeder is the normal end once a page has come. With no page yet it falls through
    // and is reported as a failure.
    if (fault == DeviceFault::NoDocuments && pages_ > 0)
        return close([this] { finish(true); });

    // Only a failed opening can be retried here. The same Offline with an open scanner becomes
    // "Device has been removed." below.
    if (!scanner_ && (fault == DeviceFault::Offline || fault == DeviceFault::Busy)) {
        Q_EMIT OnDeviceEvent(eventText("Device is unavailable."));
        if (confirm("Device is not attached, powered on or communicating! \rWould you like to retry ?",
                    MessageButtons::YesNo) != Answer::Yes)
            return close([this] { finish(true); });
        // A scanner that has been plugged in again has a new address.
        return GetSourceList(true, [this](const QStringList&, const QString&) {
            QTimer::singleShot(kRetryMs, this, &ScanKit::open);
        });
    }

    if (fault == DeviceFault::Stopped) {
        // The information window tells it as a failure inside the driver; the message says what to know.
        const QString text = deviceStoppedText(job_.source);
        return close([this, text] {
            Q_EMIT OnFailure("A fatal error (exception) occured in the driver: " + job_.source);
            showMessage({.kind = MessageKind::Error, .text = text});
            finish(true);
        });
    }
    const QString text = fault == DeviceFault::Jammed    ? eventText("Paper jam.")
                         : fault == DeviceFault::Offline ? eventText("Device has been removed.")
                                                         : error.message();
    // The text is captured by value, because the error is gone by the time the scanner has been
    // closed.
    close([this, text] {
        Q_EMIT OnFailure(text);
        finish(true);
    });
}

// The scanner is destroyed on the worker, where it was opened and used. An error in doing so is
// ignored, so that the menus come back and `then` runs in any case; a scanner that was never
// opened is fine too.
void ScanKit::close(const std::function<void()>& then)
{
    worker_.post([this] { scanner_.reset(); },
                 [this, then](std::exception_ptr) {
                     Q_EMIT OnEnableMenus();
                     then();
                 });
}

// For endings that the user asked for: the source is reported as closed, and no failure is shown.
void ScanKit::closeOnRequest()
{
    close([this] {
        Q_EMIT OnCloseSource();
        finish(true);
    });
}

void ScanKit::finish(bool exhausted)
{
    log("Closed");
    // The job is moved out before the call, so `finished` may start a new acquisition whose job is
    // not overwritten, and the running callback stays alive until it returns. The log line comes
    // before, while the source name is still there.
    std::exchange(job_, {}).finished(exhausted);
}

QString ScanKit::eventText(const QString& event) const
{
    return job_.source + "\rfired the following event:\r" + event;
}

void ScanKit::log(const QString& text) const
{
    // It names what was scanned, and so may name the patient.
    if (!LogFilename.isEmpty())
        appendToOwnFile(
            LogFilename,
            (formatDateTime(QDateTime::currentDateTime()) + ' ' + job_.source + ": " + text + '\n').toUtf8());
}

} // namespace orvand
