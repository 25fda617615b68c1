/*
 * Offers the main scanner list in the import window and starts one scan per click, either into the
 * folder or straight to the patient. Its combo box shares the main list's model and sends the
 * user's choice there, so one selection serves both. The picture is handled by a callback that
 * must also work after the window has closed.
 */
#include "acquisition/twain/TwainImportGroup.h"

#include "acquisition/devices/SettingBox.h"
#include "acquisition/import/TImportFile.h"
#include "acquisition/twain/TwainCapture.h"
#include "core/forms/Forms.h"
#include "core/settings/SettingDeclarations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>

namespace orvand {

TwainImportGroup::TwainImportGroup(TwainCapture& capture, TImportFile& window)
    : QGroupBox("Hämta bilder via TWAIN-koppling (tex. Scanner)"), capture_(capture), window_(window),
      SourceList_(new QComboBox)
{
    QComboBox& mainList = capture.SourceList();
    SourceList_->setObjectName("importSourceList");
    keepUntranslated(SourceList_);
    SourceList_->setSizeAdjustPolicy(mainList.sizeAdjustPolicy());
    SourceList_->setPlaceholderText(mainList.placeholderText());
    SourceList_->setModel(mainList.model());
    SourceList_->setCurrentIndex(mainList.currentIndex());
    // activated comes only from the user, so the index that the main list sends back through the
    // next connection starts no loop.
    connect(SourceList_, &QComboBox::activated, &mainList, &QComboBox::setCurrentIndex);
    connect(&mainList, &QComboBox::currentIndexChanged, SourceList_, &QComboBox::setCurrentIndex);

    auto* layout = new QGridLayout(this);
    layout->addWidget(SourceList_, 0, 0, 1, 2);
    for (const bool toPatient : {false, true}) {
        auto* button = new QPushButton(themeIcon(toPatient ? "insert-image" : "scanner"),
                                       toPatient ? "Direkt till Patient" : "Hämta bild...");
        button->setObjectName(toPatient ? "bbtnPatDirect" : "scanToFolder");
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, toPatient] { scan(toPatient); });
        layout->addWidget(button, 1, int(toPatient));
    }
    layout->addWidget(settingBox("Visa Scannerdialog", settings::scannerShowsDialog), 2, 0, 1, 2);
    InitializeForm(this);

    capture.attachInfoTo(&window);
    // The information window goes back to its usual parent here; left as a child of this window,
    // it would be destroyed with it.
    connect(&window, &QDialog::finished, &capture, [&capture] { capture.attachInfoTo(nullptr); });
}

void TwainImportGroup::scan(bool toPatient)
{
    if (!capture_.requireSource())
        return SourceList_->setFocus();
    if (twainFolder().isEmpty())
        chooseTwainFolder();
    // Asked again, because the choice may have been cancelled or may not pass twainFolder's test.
    const QString folder = twainFolder();
    if (folder.isEmpty())
        return;

    // The window may be closed before the picture comes.
    const auto take = [&capture = capture_, window = QPointer(&window_), started = window_.intakeFile({}),
                       toPatient, folder](const QString& path) {
        // An open window is asked for its details when the picture arrives; for a closed one,
        // those taken when the scan began are used.
        IntakeFile file = window ? window->intakeFile(path) : started;
        file.path = path;
        const auto closeWindow = [&] {
            if (window) {
                window->deleteAllPictures();
                window->accept();
            }
        };
        // closeWindow runs only if the picture is added, so otherwise the window stays open with
        // its pictures.
        if (toPatient)
            capture.addAndOpen(file, closeWindow);
        else if (window)
            window->laddaBildertillArray(folder);
    };
    capture_.acquire(
        {.folder = folder, .imageReady = take, .emptyPictureText = "TWAIN-källan returnerade ingen bild!"});
}

} // namespace orvand
