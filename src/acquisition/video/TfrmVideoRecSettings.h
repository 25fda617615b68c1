#pragma once
// Chooses and remembers the devices, formats and folder for video recordings.

#include "platform/video/MediaPipeline.h"
#include "platform/video/SoundLines.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

namespace orvand {

class TfrmVideoRecSettings : public QDialog {
public:
    explicit TfrmVideoRecSettings(QWidget* parent);

    /// The chosen inputs, with the sound device's chosen line, without a file.
    Capture inputs() const;
    /// Empty unless it names an existing folder.
    QString recordFolder() const;

    void accept() override;
    void reject() override;

private:
    /// One page's devices and formats.
    struct Source {
        const char* deviceKey;
        const char* formatKey;
        QList<MediaDevice> devices;
        QList<MediaFormat> formats{};
        QListWidget* deviceList = nullptr;
        QListWidget* formatList = nullptr;

        QWidget* createPage(const QString& caption);
        void listFormats();
        void load();
        void save() const;
        std::optional<MediaInput> input() const;
    };

    QWidget* createFolderGroup();
    void load();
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
    QListWidget* InputLines_;
    QLineEdit* folder_;
};

} // namespace orvand
