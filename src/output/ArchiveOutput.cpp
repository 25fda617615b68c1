/*
 * Turns the archive's current selection into print, preview, comparison, slide show, export and
 * mail commands. The constructor builds the actions and hands the thumbnail commands to the
 * archive; the pictures are looked up only when an action is triggered, so each run sees the
 * selection of that moment. This object owns the actions as their QObject parent, while menus_
 * owns the submenus.
 */
#include "output/ArchiveOutput.h"

#include "archive/Archive.h"
#include "core/forms/Forms.h"
#include "core/translation/Translation.h"
#include "output/OutputCommands.h"
#include "output/items/ItemDetails.h"
#include "output/mail/PatientMail.h"
#include "output/printing/StoredPrinters.h"

#include <QDialog>
#include <QMenu>

namespace orvand {

ArchiveOutput::ArchiveOutput(Archive& archive) : archive_(archive)
{
    print_ =
        command("printMarked", "Skriv ut", [this] { printBilder(archive_.context(), toPrint(), window()); });
    print_->setIcon(themeIcon("document-print"));
    print_->setToolTip(TranslateText("Skriver ut de markerade bilderna"));
    preview_ = command("previewMarked", "Förhandsvisning",
                       [this] { previewBilder(archive_.context(), toPrint(), window()); });
    preview_->setIcon(themeIcon("document-print-preview"));
    printerSettings_ =
        settingsMenu("printerSettings", "Skrivar&inställningar", [this](const QString& setting) {
            editPrinterSetting(archive_.context(), setting, window());
        });
    clinicPrinterSettings_ =
        settingsMenu("clinicPrinterSettings", "Klinik-skrivari&nställningar", [this](const QString& setting) {
            editClinicPrinterSetting(archive_.context(), setting, window());
        });
    // The actions made here belong to thumbnail menus only; the four made above are the ones the
    // header gives out.
    fillThumbnailMenus();

    // A comparison may outlast a change of patient, whom its caption names, but not a log-out.
    connect(&archive, &Archive::patientChanged, this, [this] {
        if (!archive_.patient())
            closeComparisons();
    });
}

// Defined here, where QMenu is a complete type, because destroying menus_ deletes the menus and
// the header only declares the class.
ArchiveOutput::~ArchiveOutput() = default;

QAction* ArchiveOutput::command(const QString& name, const QString& text, const std::function<void()>& run)
{
    auto* action = new QAction(TranslateText(text), this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, run);
    return action;
}

// A QMenu made without a parent is deleted by nobody else, and adding actions to it does not pass
// on their ownership. The vector holds pointers, so a menu stays where it is when further ones are
// added. What is returned is the menu's own action, which can be placed inside another menu.
QAction* ArchiveOutput::submenu(const QString& name, const QString& title, const QList<QAction*>& commands)
{
    QMenu& menu = *menus_.emplace_back(std::make_unique<QMenu>(TranslateText(title)));
    menu.menuAction()->setObjectName(name);
    menu.addActions(commands);
    return menu.menuAction();
}

QAction* ArchiveOutput::settingsMenu(const QString& name, const QString& title,
                                     const std::function<void(const QString&)>& edit)
{
    // The object names are built from `name`, as in "printerSettingsStandard" and
    // "printerSettingsPhoto". `edit` is captured by copy because the actions outlive the reference
    // passed in.
    return submenu(
        name, title,
        {command(name + "Standard", "&Standard skrivare i Orvand", [edit] { edit(kStandardPrinter); }),
         command(name + "Photo", "&Foto skrivare", [edit] { edit(kPhotoPrinter); })});
}

// The comparison, the slide show and the saving use the order of clicking, whereas the HTML export
// follows the order on screen. The preview entry triggers preview_ itself, so both ways in do the
// same.
void ArchiveOutput::fillThumbnailMenus()
{
    const QList<QAction*> forPictures{
        command("compareMarked", "Jämför markerade bilder...",
                [this] { JamforBilder(archive_.context(), selected(), window()); }),
        command("slideShowOfMarked", "Visa bildspel med markerade bilder...",
                [this] { ShowSlideShow(selected(), window()); }),
        command("previewFromThumbnail", "Förhandsutskrift", [this] { preview_->trigger(); }),
        submenu("exportToHtml", "Exportera till HTML",
                {command("htmlWithPersonalData", "Med personuppgifter",
                         [this] { ExportToHtml(archive_.context(), marked(), false); }),
                 command("htmlAnonymous", "Som anonym",
                         [this] { ExportToHtml(archive_.context(), marked(), true); })}),
    };
    const QList<QAction*> forAnyFile{
        command("saveToFolder", "Spara till mapp...",
                [this] { SaveToFolder(archive_.context(), selected()); }),
        command("sendByMail", "Skicka via e-post...", [this] { mail(); }),
    };
    // The same action objects serve several menus, so a change to one shows in all of them.
    // Documents get only the commands that do not need a picture.
    for (const ThumbnailMenu menu : {ThumbnailMenu::Picture, ThumbnailMenu::Dicom})
        for (QAction* action : forPictures + forAnyFile)
            archive_.addMenuCommand(menu, action);
    for (QAction* action : forAnyFile)
        archive_.addMenuCommand(ThumbnailMenu::Document, action);
}

void ArchiveOutput::mail()
{
    mailPictures(archive_.context(), mailSender_, archive_.patientNr(),
                 markedStoredItems(archive_.grid(), archive_.patientNr()));
}

// Finds the windows by the object name that the constructor of TfrmFotoPreview2 sets; if either
// name changes alone, comparisons stay open after a log-out. It also relies on JamforBilder having
// been given this same window as parent.
void ArchiveOutput::closeComparisons()
{
    for (QDialog* comparison : window()->findChildren<QDialog*>("frmFotoPreview2"))
        comparison->close();
}

QWidget* ArchiveOutput::window() const
{
    return archive_.panel()->window();
}

OutputItems ArchiveOutput::selected() const
{
    return outputItems(archive_.selection(), archive_.patientNr());
}

OutputItems ArchiveOutput::marked() const
{
    return outputItems(archive_.grid().marked(), archive_.patientNr());
}

// printBilder refuses more than eight pictures, so a selection that does not come from the grid is
// cut down first. One made in the grid is passed on whole, and the user is told if it is too
// large.
OutputItems ArchiveOutput::toPrint() const
{
    // A grouping offers the picture of every panel, however many there are.
    return archive_.grid().selection().empty() ? firstShown(selected()) : selected();
}

} // namespace orvand
