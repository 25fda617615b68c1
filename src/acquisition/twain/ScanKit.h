#pragma once
// "Version 2" of scanning: Acquire returns at once, the scanner works in the background, and signals
// tell how it goes. A feeder's pages follow each other in one acquisition.

#include "acquisition/twain/ScanWriter.h"
#include "platform/devices/DeviceWorker.h"
#include "platform/devices/Scanner.h"

#include <memory>

namespace orvand {

struct ScanJob {
    QString source;
    bool ShowUI = true;
    /// A writer for each page, which writes it off the interface thread and gives its path.
    std::function<std::unique_ptr<ScanWriter>()> newPage;
    std::function<void(const QString& path)> imageReady;
    /// `exhausted`: the user closed the source or aborted, the feeder ran empty, or something failed.
    std::function<void(bool exhausted)> finished;
};

class ScanKit : public QObject {
    Q_OBJECT

public:
    QString LogFilename;

    /// Searches in the background; an error gives an empty list and its text, which is otherwise empty.
    void GetSourceList(bool searchAnew,
                       const std::function<void(const QStringList& names, const QString& failure)>& done);
    /// Only one acquisition runs at a time; the caller waits for `finished`.
    void Acquire(ScanJob job);
    void cancel() { worker_.cancelled = true; }

Q_SIGNALS:
    void OnDisableMenus();
    void OnEnableMenus();
    void OnCloseSource();
    void OnDeviceEvent(const QString& text);
    /// After OnEnableMenus.
    void OnFailure(const QString& text);

private:
    void run(std::function<void()> work, void (ScanKit::*next)());
    void open();
    void offerOptions();
    void scanPage();
    void deliverPage();
    void askForNext();
    void fail(std::exception_ptr failure);
    void close(const std::function<void()>& then);
    void closeOnRequest();
    void finish(bool exhausted);
    QString eventText(const QString& event) const;
    void log(const QString& text) const;

    ScannerDrivers drivers_;
    ScanJob job_;
    int pages_ = 0;
    bool skipNext_ = false;
    // The worker writes these three while the interface thread waits for its answer.
    bool feeder_ = false;
    QString page_;
    std::unique_ptr<Scanner> scanner_;
    DeviceWorker worker_;
};

} // namespace orvand
