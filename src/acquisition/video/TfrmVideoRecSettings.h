#pragma once
// Chooses and remembers the devices, formats and folder for video recordings.

#include "platform/video/MediaPipeline.h"
#include "platform/video/SoundLines.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace orvand {

class TfrmVideoRecSettings : public QDialog {
    Q_OBJECT

public:
    explicit TfrmVideoRecSettings(QWidget* parent);

    /// The chosen inputs, with the sound device's chosen line, without a file.
    Capture inputs() const;
    /// False while the devices, formats or lines are still being asked for, when inputs() may not yet
    /// hold the saved choice.
    bool isSettled() const { return asking_ == 0; }
    /// Empty unless it names an existing folder.
    QString recordFolder() const;

    void accept() override;
    void reject() override;

Q_SIGNALS:
    /// A question has been asked while none was awaited.
    void unsettled();
    /// The last answer that was awaited has come.
    void settled();

private:
    /// One page's devices and formats.
    struct Source {
        MediaKind kind;
        const char* deviceKey;
        const char* formatKey;
        QList<MediaDevice> devices{};
        QList<MediaFormat> formats{};
        QListWidget* deviceList = nullptr;
        QListWidget* formatList = nullptr;
        /// Counts the questions about formats, so that a late answer about another device is dropped.
        int formatsAsked = 0;

        QWidget* createPage(const QString& caption);
        void load();
        void save() const;
        std::optional<MediaInput> input() const;
    };

    QWidget* createFolderGroup();
    void load();
    /// The system's devices are asked for aside, since a device provider may wait long for its
    /// server; the list stays disabled until they are there, and the saved one is chosen on arrival.
    void listDevices(Source& source);
    /// Likewise the chosen device's formats, for which the device is opened.
    void listFormats(Source& source);
    /// Counts a question that is awaited, and its answer.
    void startAsking();
    void doneAsking();
    /// Refills the lines of the chosen sound device, asked of the sound server on a thread of its own
    /// so that the window answers meanwhile; the list stays disabled until they are there.
    void listLines();
    /// The saved line where the device has it, else the last one that is in use.
    void selectLine();

    Source video_;
    Source audio_;
    QList<SoundLine> lines_;
    /// Counts the questions to the sound server, so that a late answer about another device is dropped.
    int linesAsked_ = 0;
    QString savedLine_;
    int asking_ = 0;
    QListWidget* InputLines_;
    QLineEdit* folder_;
};

} // namespace orvand
