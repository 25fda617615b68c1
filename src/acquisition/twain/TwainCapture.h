#pragma once
// Scanning into the archive: the source list, the choice between the two engines, and the commands
// "En bild..." and "Flera bilder...". A scan belongs to the patient who was open when it was started.

#include "acquisition/intake/IntakeRoutes.h"
#include "acquisition/twain/ScanKit.h"
#include "acquisition/twain/TAcquireImage.h"

#include <QTimer>

class QComboBox;
class QMenu;

namespace orvand {

class Intake;
class TfrmTwainInfo;

/// With a trailing slash; empty when none is set or it does not exist.
QString twainFolder();
/// Lets the user choose it; false when they cancel.
bool chooseTwainFolder();

class TwainCapture : public QObject {
public:
    struct Request {
        QString folder;
        std::function<void(const QString& path)> imageReady;
        /// Goes on scanning for as long as it says so.
        std::function<bool()> again = [] { return false; };
        QString emptyPictureText = "Ingen bild sparades!";
    };

    /// The window owns the widgets, and must outlive this.
    TwainCapture(Intake& intake, QWidget& window);

    QWidget* sourcePanel() const { return sourcePanel_; }
    QComboBox& SourceList() const { return *SourceList_; }
    QMenu* addMenu() const { return addMenu_; }
    QMenu* settingsMenu() const { return settingsMenu_; }

    void refreshSources(bool searchAnew);
    /// False, which the user is told, when no source is chosen.
    bool requireSource();
    /// Scans from the chosen source with the chosen engine. Reports its own failures.
    void acquire(const Request& request);
    bool isScanning() const { return request_.has_value(); }
    void cancel();
    /// While a modal window is open the information window must belong to it, or it takes no clicks.
    void attachInfoTo(QWidget* modalWindow);

    /// Adds the file and opens it in the editor, after `added`.
    void addAndOpen(const IntakeFile& file, const std::function<void()>& added = {});

private:
    void buildSourcePanel();
    void buildAddMenu();
    void buildSettingsMenu();
    void connectKit();
    void scanForPatient(bool several);
    QString requireFolder();
    void acquireDirectly();
    void acquireWithKit();
    void kitFinished(bool exhausted);

    Intake& intake_;
    QWidget& window_;
    QWidget* sourcePanel_;
    QComboBox* SourceList_;
    /// Why the last search found nothing; empty when it succeeded.
    QString sourceFailure_;
    QMenu* addMenu_;
    QMenu* settingsMenu_;
    TfrmTwainInfo* info_;
    std::optional<Request> request_;
    QString source_;
    bool failed_ = false;
    QTimer nextPicture_;
    std::atomic<int> counter_ = 0;
    TAcquireImage AcquireImage1_;
    ScanKit TwainImg_;
};

} // namespace orvand
