#pragma once
// The window that plays and records a clip, and files it in one patient's video archive.

#include "records/store/StoreRequests.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;

namespace orvand {

struct ModuleContext;
class VideoPlayer;

struct VideoToEdit {
    int LocPatientnr = 0;
    /// 0 for a clip that is not stored.
    int LocLopnr = 0;
    /// Empty when there is nothing to show until something has been recorded.
    QString OrgFilename{};
    QDate OrgDatum = QDate::currentDate();
    /// Where a new clip is filed.
    int tab = 0;
};

class TfrmEditVideo : public QDialog {
public:
    TfrmEditVideo(ModuleContext& context, VideoToEdit clip, QWidget* parent = nullptr);

    /// Whether anything in the archive was written.
    bool changedArchive() const { return changedArchive_; }
    /// Whether the unsaved clip that was handed in has been stored, and not a recording made here.
    bool storedGivenClip() const { return storedGivenClip_; }

    void done(int result) override;

private:
    QWidget* createProperties();
    void loadChoices();
    void loadClip();
    void showFiling(const Filing& filing, const QString& device);
    void showNewClip(const QDate& date);
    Filing filing() const;
    bool isEdited() const;
    void updateSaveButton();
    void record();
    void save();

    ModuleContext& context_;
    VideoToEdit clip_;
    std::optional<StoredVideo> stored_;
    QStringList recordings_;
    bool changedArchive_ = false;
    bool storedGivenClip_ = false;
    VideoPlayer* player_;
    QDateEdit* date_;
    QComboBox* directory_;
    QListWidget* categories_;
    QLineEdit* note_;
    QLineEdit* device_;
    QPushButton* save_;
};

} // namespace orvand
