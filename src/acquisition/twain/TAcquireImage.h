#pragma once
// "Version 1" of scanning: one picture per session, and each call returns when it is done. It walks
// the states of a TWAIN session and answers with TWAIN's codes.

#include "platform/devices/DeviceWorker.h"
#include "platform/devices/Scanner.h"

#include <memory>

namespace orvand {

/// A failure with a known cause is `Status` plus its condition code.
namespace twain {
inline constexpr int Success = 0;
inline constexpr int Failure = 1;
inline constexpr int Cancel = 3;
inline constexpr int EndOfList = 7;
inline constexpr int Status = 0x8000;
inline constexpr int Bummer = Status + 1;
inline constexpr int NoSource = Status + 3;
inline constexpr int MaxConnections = Status + 4;
inline constexpr int SequenceError = Status + 11;
inline constexpr int PaperJam = Status + 20;
inline constexpr int CheckDeviceOnline = Status + 23;
inline constexpr int Interlock = Status + 24;
inline constexpr int NoMedia = Status + 29;
} // namespace twain

struct TSourceInfo {
    QString Manufacturer;
    QString ProductFamily;
    QString ProductName;
    QString Info;
};

class TAcquireImage : public QObject {
    Q_OBJECT

public:
    /// Whether the scanner's options are shown before it scans.
    bool ShowUI = true;

    /// The picture of the last successful Acquire.
    const QImage& ScannedBmp() const { return scanned_; }
    /// 1 unloaded, 2 loaded, 3 manager open, 4 source open, 5 source enabled.
    int state() const { return loads_ > 0 ? state_ : 1; }
    /// The driver's words for the last failure.
    const QString& lastErrorText() const { return errorText_; }
    /// Its cause, when the device told one.
    std::optional<DeviceFault> lastFault() const { return lastFault_; }

    /// Loads nest. Until the first, every operation gives twain::Failure and no signal.
    bool LoadTwainModule();
    bool UnloadTwainModule();
    int OpenSourceManager();

    /// The first source, or the user's choice; empty on failure.
    QString GetSource(bool useDefault);
    std::optional<QStringList> GetSources();
    /// An empty name lets the user choose. After a failure no source opens until another is selected.
    int SelectSource(const QString& sourcename);
    TSourceInfo GetSourceInfo() const;

    int OpenSource();
    int GetImageInfo(ScanFormat& imgInfo);
    /// Scans one page. Further pages stay in the feeder.
    int AcquirehDIB(QImage& picture);
    // These three give only twain::Success or twain::Failure.
    int AcquireToClipboard();
    int Acquirebmp(QImage& bmp);
    int Acquirejpg(QByteArray& jpg, int compression);
    /// Harmless when nothing is open.
    int CloseTwainSession();

    /// A whole session; true when a picture arrived.
    bool Acquire(bool UseDefaultSource);
    /// Waits between two pictures; false when the user cancels meanwhile.
    bool pause(int milliseconds);

Q_SIGNALS:
    /// `state` is 2 when opening the manager, 3 selecting, 4 opening a source, 5 enabling it, 7 scanning.
    void OnTwainError(int state, int error);

private:
    /// Runs a step that needs the session to be in one of the states, and gives its code.
    int step(int fromState, int toState, int failingState, const std::function<int()>& work);
    QList<ScannerInfo> sources();
    /// `askedFor` is the name the caller gave; empty for the first source or the user's choice.
    int select(const QString& askedFor, const std::function<int(const QList<ScannerInfo>&)>& choose);
    /// The source a stopped helper is named by in the message.
    QString failingSourceName() const;

    ScannerDrivers drivers_;
    int loads_ = 0;
    int state_ = 2;
    /// Nothing stands for the first source.
    std::optional<ScannerInfo> source_;
    QString askedFor_;
    QImage scanned_;
    QString errorText_;
    std::optional<DeviceFault> lastFault_;
    std::unique_ptr<Scanner> scanner_;
    DeviceWorker worker_;
};

} // namespace orvand
