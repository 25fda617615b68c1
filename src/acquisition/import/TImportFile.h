// "Importera Fil": picks pictures from a folder, single files or the clipboard for the patient who was
// open when it opened. Scanners add a group of their own.
#pragma once

#include "acquisition/intake/Intake.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace orvand {

class FolderBrowser;

class TImportFile : public QDialog {
public:
    TImportFile(Intake& intake, int patient, QWidget* parent = nullptr);

    /// Shows the folder that was browsed last, then runs the window.
    int exec() override;

    /// Puts a further source below that of files and the clipboard.
    void addSourceGroup(QWidget* group);
    void laddaBildertillArray(const QString& dir);
    void deleteAllPictures();
    /// The file as this window hands it to the intake: for its patient, and erased if the user wants that.
    IntakeFile intakeFile(const QString& path) const;

private:
    QPushButton* button(const char* name, const QString& text, const QString& icon,
                        void (TImportFile::*run)());
    QWidget* buildFileGroup();
    QWidget* buildSaveGroup();
    QString startFolder() const;

    void chooseFolder();
    void chooseFiles();
    void paste();
    void saveTicked();
    void deleteAll();
    void deleteTicked();
    bool mayDeleteHere(const QString& refusal) const;
    void deleteFiles(const QStringList& files);

    Intake& intake_;
    int patient_;
    FolderBrowser* browser_;
    QVBoxLayout* sources_;
    QCheckBox* eraseWhenSaved_;
    QWidget* progressPanel_;
    QLabel* progressText_;
    QProgressBar* progress_;
    QTimer* hideProgress_;
};

} // namespace orvand
