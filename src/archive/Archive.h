#pragma once
// The archive as the rest of the program sees it: the open patient, her tabs, and the thumbnails of the tab
// that is shown. Its operations report their own errors and do not throw.

#include "archive/ArchiveHooks.h"
#include "archive/grid/ThumbnailGrid.h"
#include "archive/tabs/ArchiveTab.h"

#include <QObject>
#include <QPoint>

#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace orvand {

class DicomTabProvider;
class GroupingTabProvider;
struct ModuleContext;
struct WarningNote;

/// Owned by the archive; the main window only places them.
struct ArchiveActions {
    QAction* findPatient; ///< "Patient"
    QAction* editPicture; ///< "&Redigera bild..."
    QAction* save;        ///< "Spara"
    QAction* undo;        ///< "Ångra"
    QAction* wasteBin;    ///< already on the button that wasteBin() gives
    QAction* lockNotice;  ///< "OBS! Patient LÅST"; visible only for a locked patient
    QAction* warning;     ///< "Varning"; already on the button that warningButton() gives
    std::vector<QAction*> recentPatients;
};

/// The parts of the thumbnails' menus where other features may add commands.
enum class ThumbnailMenu { Picture, Document, Video, Dicom };

class Archive : public QObject {
    Q_OBJECT

public:
    explicit Archive(ModuleContext& context, QObject* parent = nullptr);
    ~Archive() override;

    // Setting up. The archive must be destroyed before the window that adopts its widgets.

    /// The thumbnails, the tabs and the visit pictures. It brings the archive's keys to its window.
    QWidget* panel() const;
    /// The tab bar alone.
    QWidget* PageControl3() const;
    QWidget* wasteBin() const;
    QWidget* warningButton() const;
    const ArchiveActions& actions() const;
    ArchiveHooks& hooks();
    ModuleContext& context() const;
    void setDicomTabs(std::unique_ptr<DicomTabProvider> provider);
    void setGroupingTabs(std::unique_ptr<GroupingTabProvider> provider);
    /// Appends a command, which works on selection(), to one of the thumbnails' menus.
    void addMenuCommand(ThumbnailMenu menu, QAction* action);

    // The patient.

    const std::optional<ActivePatient>& patient() const;
    /// 0 when no patient is open.
    int patientNr() const;
    /// Looks a personal number up and tells the user about none or several; 0 then. Opens nothing.
    int OpenPatient(const QString& pnr);
    /// Opens the patient, dropping unsaved work: ask CanLeavePatient first. `gotoregflik` allows the progress
    /// display, the greeting and the warning. True when she is open afterwards; if she cannot be opened,
    /// no patient is.
    bool updateActivePatient(int patientNr, bool gotoregflik);
    /// CanLeavePatient, then updateActivePatient.
    bool switchToPatient(int patientNr);
    /// CanLeavePatient, then the patient search and what its result calls for.
    void choosePatient();
    /// When true the tab has been emptied: open a patient or call reloadPictures afterwards.
    bool CanLeavePatient();
    /// Leaves no patient and an empty archive, without asking.
    void closePatient();
    /// Reads all registrations again and selects the one with that running number.
    void selectRegistration(int lopNr);

    // The tabs.

    const std::vector<ArchiveTab>& tabs() const;
    /// -1 when there is no tab. For an archive tab it is also the number that pictures are filed under.
    int activeTabIndex() const;
    const ArchiveTab* activeTab() const;
    /// What a filing under the tab at `index` names it by, so that the store refuses a tab that another
    /// workstation has renumbered meanwhile; empty for the fixed tabs, which keep their places.
    QString filingTabName(int index) const;
    /// As a click on the tab does; false when the change was refused.
    bool selectTab(int index);
    /// Drops unsaved work and red thumbnails, and builds all tabs anew.
    void reloadPictures(bool noProgress = false);
    /// Shows the active tab again, with fresh counts. Red and pink thumbnails that are still in the grid
    /// stay, so remove those that have been stored.
    void PageControl3Change();
    /// Brings the counts on the tabs up to date, and nothing else.
    void recountTabs();
    int AntalBilder();
    /// The room that a tab has for its content.
    QSize tabArea() const;

    // The thumbnails of the shown tab.

    /// A long tab that has just been opened gets its last thumbnails a moment after its first.
    ThumbnailGrid& grid() const;
    /// Adds a thumbnail and scrolls to it; a red one counts as an unsaved change.
    ThumbnailId addThumbnail(Thumbnail item);
    /// Nothing when the file is missing, which the user is told.
    std::optional<ThumbnailId> createVideoThumbNail(int patientNr, int lopNr, Marker marker,
                                                    const QString& date, const QString& fileName);
    /// What printing, comparing and mailing work on: the grid's selection, or a grouping's selected panel.
    std::vector<Thumbnail> selection() const;
    bool redexists() const;
    /// As a double click does.
    void openThumbnail(ThumbnailId id);
    void ShowPictureInEditor(int patientNr, int lopNr, bool modal = true,
                             std::optional<QPoint> position = {});

    // Unsaved work.

    bool arkivModified() const;
    void setArkivModified(bool modified);
    bool arkivSave(bool reload);
    /// Drops unsaved work and builds all tabs anew, keeping the thumbnails that are not stored yet.
    void undo(bool noProgress = false);
    bool IsDicomFetchRunning() const;
    void AbortDicomFetch();
    /// Enables the actions anew; call it when the user has changed.
    void updateActions();

Q_SIGNALS:
    /// After every load of a patient, before her tabs are built, and when none is open any more.
    void patientChanged();
    /// The main window's whole caption.
    void captionChanged(const QString& caption);
    /// The tabs are built and one is shown: the time to collect delivered X-ray pictures.
    void reloaded();
    /// Chosen in the patient search.
    void quitRequested();
    void logOutRequested();

private:
    void connectActions();
    void connectWidgets();
    void addKeys();
    /// reloadPictures, with `kept` put back on the tab that is shown.
    void rebuild(bool noProgress, std::vector<Thumbnail> kept);
    void announceTab();
    /// True, after a message, while a red thumbnail is shown.
    bool refuseForRed() const;
    bool mayStopFetch();

    void announcePatient();
    void resumePatient();
    void showPatientNotices(bool gotoregflik);
    WarningNote readWarning();
    void editWarning();

    void openCurrent();
    void edit(const Thumbnail& item);
    void dropOnTab(int index, ThumbnailId id, bool withCtrl);
    void picturesChanged();

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace orvand
