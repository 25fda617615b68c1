/*
 * Collects pictures from a folder, chosen files or the clipboard and passes them to the Intake,
 * which decides how each is added. exec loads the start folder into the browser before the dialog
 * runs. Each file goes through intakeFile, which attaches the patient fixed at construction and
 * the current state of the erase box. Choosing files or pasting closes the window, while saving
 * ticked pictures leaves it open for more. Both ways of deleting ask mayDeleteHere first and end
 * in deleteFiles, which reloads the folder.
 */
#include "acquisition/import/TImportFile.h"

#include "acquisition/clipboard/ClipboardIntake.h"
#include "acquisition/import/FolderBrowser.h"
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/codecs/PictureFormats.h"
#include "records/store/PictureCatalog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace orvand {

namespace {

QString pictureFilter()
{
    // Builds a file dialog filter of the form "Bildfiler (*.jpg *.png)", with one mask for each
    // extension that can be stored.
    QStringList masks;
    for (const QString& extension : pictureExtensions(PictureUse::Stored))
        masks.append("*." + extension);
    return TranslateText("Bildfiler") + " (" + masks.join(' ') + ')';
}

} // namespace

TImportFile::TImportFile(Intake& intake, int patient, QWidget* parent)
    : QDialog(parent), intake_(intake), patient_(patient), browser_(new FolderBrowser),
      sources_(new QVBoxLayout), eraseWhenSaved_(new QCheckBox("Radera fil när den sparats")),
      progressPanel_(new QWidget), progressText_(new QLabel), progress_(new QProgressBar),
      hideProgress_(new QTimer(this))
{
    setObjectName("ImportFile");
    setWindowTitle("Importera Fil");

    auto* progressLayout = new QVBoxLayout(progressPanel_);
    progressLayout->addWidget(progressText_);
    progressLayout->addWidget(progress_);
    progressPanel_->hide();
    // Runs once for each start, and hides the progress panel two seconds after a save is finished.
    hideProgress_->setSingleShot(true);
    hideProgress_->setInterval(2000);
    connect(hideProgress_, &QTimer::timeout, progressPanel_, &QWidget::hide);

    // sources_ is a layout of its own above the stretch, so groups added later land below this one
    // and not at the bottom of the column.
    sources_->addWidget(buildFileGroup());
    auto* side = new QVBoxLayout;
    side->addLayout(sources_);
    side->addStretch();
    side->addWidget(progressPanel_);
    side->addWidget(buildSaveGroup());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(side);
    InitializeForm(this);
    resize(1140, 570);
}

QPushButton* TImportFile::button(const char* name, const QString& text, const QString& icon,
                                 void (TImportFile::*run)())
{
    auto* button = new QPushButton(themeIcon(icon), text);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then set off one of
    // them.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, run);
    return button;
}

QWidget* TImportFile::buildFileGroup()
{
    QPushButton* erase = button("deleteAll", "Radera bilder...", "edit-delete", &TImportFile::deleteAll);
    erase->addAction("Radera bilder markerade med Spara", this, &TImportFile::deleteTicked)
        ->setObjectName("deleteTicked");
    // Makes deleteTicked available from a right click on the button. A disabled button opens no
    // context menu either, so the read-only check below blocks both ways of deleting.
    erase->setContextMenuPolicy(Qt::ActionsContextMenu);
    erase->setEnabled(!intake_.archive().context().isReadOnly());

    auto* group = new QGroupBox("Hämta bilder via filsystem / klippbord");
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(
        button("chooseFolder", "Välj katalog...", "document-open-folder", &TImportFile::chooseFolder));
    layout->addWidget(
        button("chooseFiles", "Välj specifik bildfil...", "document-open", &TImportFile::chooseFiles));
    layout->addWidget(button("paste", "Klistra in från klippbordet", "edit-paste", &TImportFile::paste));
    layout->addWidget(erase);
    return group;
}

QWidget* TImportFile::buildSaveGroup()
{
    eraseWhenSaved_->setObjectName("eraseWhenSaved");
    // Set before toggled is connected, so that loading the setting does not write it back.
    eraseWhenSaved_->setChecked(settings::importErasesSaved.isOn());
    connect(eraseWhenSaved_, &QCheckBox::toggled, this,
            [](bool ticked) { settings::importErasesSaved.write(ticked ? "1" : "0"); });

    auto* group = new QGroupBox;
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(eraseWhenSaved_);
    layout->addWidget(button("saveTicked", "Spara bild(er)", "document-save", &TImportFile::saveTicked));
    layout->addWidget(button("close", "&Återgå", "dialog-close", &TImportFile::reject));
    return group;
}

void TImportFile::addSourceGroup(QWidget* group)
{
    sources_->addWidget(group);
}

int TImportFile::exec()
{
    // The folder is loaded before the dialog is shown, so the question in startFolder may come up
    // ahead of the window.
    laddaBildertillArray(startFolder());
    return QDialog::exec();
}

QString TImportFile::startFolder() const
{
    // There are three cases. A last folder that exists is used. If none is stored, the
    // application's folder is used without a question. If the stored one is gone, the user is
    // asked, but the application's folder is returned whatever the answer: Yes only stores it as
    // the new last folder, and No leaves the setting alone.
    const QString last = settings::lastOpenFolder.text();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString application = intake_.archive().context().paths.AppPath;
    const QString question = TranslateText("Den senaste katalogen som öppnades var") + ' ' + last + '\r' +
                             TranslateText("Denna katalog är inte åtkomstbar eller finns inte längre.") +
                             "\r\r" + TranslateText("Återställa senaste öppnade katalog till") + ' ' +
                             application + '?';
    if (!last.isEmpty() && AskYesNoRaw(question) == Answer::Yes)
        settings::lastOpenFolder.write(application);
    return application;
}

void TImportFile::laddaBildertillArray(const QString& dir)
{
    browser_->showFolder(dir);
}

void TImportFile::deleteAllPictures()
{
    browser_->clear();
}

IntakeFile TImportFile::intakeFile(const QString& path) const
{
    // Reads the box at the time of the call, so a change applies to the files handed over after
    // it.
    return {.patient = patient_, .path = path, .eraseSource = eraseWhenSaved_->isChecked()};
}

void TImportFile::chooseFolder()
{
    // A cancelled dialog gives no folder and leaves both the browser and the setting untouched.
    if (const auto folder = BrowseForFolder(TranslateText("Välj bildkatalog"), browser_->folder())) {
        laddaBildertillArray(*folder);
        // Taken from the browser after loading, so that the stored path has its closing slash.
        settings::lastOpenFolder.write(browser_->folder());
    }
}

void TImportFile::chooseFiles()
{
    const QStringList files = chooseFilesToOpen({.title = TranslateText("Välj bildfil att öppna"),
                                                 .filter = pictureFilter(),
                                                 .start = browser_->folder()});
    // Files that already have a thumbnail are passed over. The window closes as soon as something
    // was chosen, even if nothing new was added.
    for (const QString& path : files)
        intake_.addUnlessShown(intakeFile(path));
    if (!files.isEmpty())
        accept();
}

void TImportFile::paste()
{
    // The path is left empty, so this carries only the patient and the erase choice. The window
    // stays open when nothing was added.
    if (addFromClipboard(intake_, intakeFile({})))
        accept();
}

void TImportFile::saveTicked()
{
    const QStringList files = browser_->tickedFiles();
    // The timer of an earlier save may still be running and would hide the panel in the middle of
    // this one.
    hideProgress_->stop();
    progressText_->setText(TranslateText("Skapar thumbnails, vänta..."));
    // A range from 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    progress_->setRange(0, std::max(1, int(files.size())));
    progress_->setValue(0);
    progressPanel_->setVisible(!files.isEmpty());

    // Done both before and after the loop, so that a remembered picture type holds for this batch
    // alone.
    intake_.forgetPictureType();
    for (const QString& path : files) {
        intake_.addUnlessShown(intakeFile(path));
        progress_->setValue(progress_->value() + 1);
    }
    intake_.forgetPictureType();

    // Cleared so that another click does not hand over the same pictures again.
    browser_->tickAll(false);
    progressText_->setText(TranslateText("Färdig!"));
    hideProgress_->start();
}

bool TImportFile::mayDeleteHere(const QString& refusal) const
{
    // Deleting is allowed only when the catalog answers that the folder is not one of its picture
    // directories. If the lookup fails, the answer is no, just as for a picture directory.
    try {
        if (!PictureCatalog(intake_.archive().context().ownConnection).isPictureDirectory(browser_->folder()))
            return true;
        ShowInformation(refusal);
    } catch (const Error& error) {
        showOpenFailure("PATBILDKATALOG", error);
    }
    return false;
}

void TImportFile::deleteAll()
{
    if (!mayDeleteHere("Du kan inte radera bilder ur Orvands bildkataloger!"))
        return;
    const QString question =
        TranslateText("OBS! Detta kommer att radera alla bildfiler i aktuell katalog!\r\r"
                      "Radera alla bildfiler katalogen ");
    if (AskYesNoRaw(question + browser_->folder() + '?') != Answer::Yes)
        return;
    // Covers the whole folder, not only the page on screen, and takes in thumbnail files and
    // hidden files. QDir compares masks without regard to case by default, so "A.JPG" matches as
    // well. Subfolders are left alone.
    const QStringList masks{"*.tmb", "*.jpg", "*.bmp",  "*.png", "*.tga",
                            "*.tif", "*.gif", "*.tiff", "*.jpeg"};
    QStringList files;
    for (const QString& name : QDir(browser_->folder()).entryList(masks, QDir::Files | QDir::Hidden))
        files.append(browser_->folder() + name);
    deleteFiles(files);
}

void TImportFile::deleteTicked()
{
    if (mayDeleteHere("Du kan inte radera bilder ur Kasvel32s bildkataloger!") &&
        AskYesNo("OBS! Detta kommer att radera alla markerade bilder!\r\rRadera alla markerade bilder?") ==
            Answer::Yes)
        deleteFiles(browser_->tickedFiles());
}

void TImportFile::deleteFiles(const QStringList& files)
{
    for (const QString& path : files) {
        // The file behind a red thumbnail is the only copy of a picture that the user has chosen to keep.
        if (!intake_.archive().grid().showsFile(path))
            QFile::remove(path);
    }
    // Reads the folder again, so that deleted files leave the list and the count. This also
    // returns the browser to its first page.
    laddaBildertillArray(browser_->folder());
}

} // namespace orvand
