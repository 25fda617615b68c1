/*
 * Turns a command on thumbnails into calls to the picture store, and brings the grid into line
 * afterwards. Each command gathers its items, asks what must be asked, and runs the change through
 * storeGuarded(), which reports failures. Thumbnails leave the grid only after the store has
 * succeeded, except new ones without rows, which have nothing stored to undo. The callback tells
 * the archive when pictures are moved to another patient or deleted.
 */
#include "archive/commands/PictureCommands.h"

#include "archive/Archive.h"
#include "archive/commands/StoreGuard.h"
#include "archive/tabs/StoredThumbnails.h"
#include "core/context/ModuleContext.h"
#include "core/translation/Translation.h"
#include "records/signing/TfrmBildSignering.h"

#include <QFileInfo>

namespace orvand {
namespace {

const QString kSaveFailure = "Det gick inte att spara uppgifterna!";

QList<PictureId> idsOf(const std::vector<Thumbnail>& items)
{
    QList<PictureId> ids;
    std::ranges::transform(items, std::back_inserter(ids), pictureIdOf);
    return ids;
}

// The file name is shown without its path, and the caption stands in where there is no file. The
// question is translated here, before the name is joined on, hence the raw prompt.
bool confirm(const QString& question, const Thumbnail& item)
{
    const QString name = item.FileName.isEmpty() ? item.caption : QFileInfo(item.FileName).fileName();
    return AskYesNoRaw(TranslateText(question) + name) == Answer::Yes;
}

} // namespace

// Sees just what the grid holds now. With `onlyMarked` false it takes each stored item of the
// kind, marked or not.
std::vector<Thumbnail> PictureCommands::storedItems(ThumbnailKind kind, bool onlyMarked) const
{
    return archive_.grid().itemsWhere([&](const Thumbnail& item) {
        return item.kind == kind && item.hasRows() && (item.selected || !onlyMarked);
    });
}

// Removes by id and then lets the archive renew the tab, even when `items` is empty.
void PictureCommands::takeAway(const std::vector<Thumbnail>& items)
{
    for (const Thumbnail& item : items)
        archive_.grid().remove(item.id);
    archive_.PageControl3Change();
}

void PictureCommands::moveToTab(const Thumbnail& clicked, int tab)
{
    std::vector<Thumbnail> items = storedItems(clicked.kind, true);
    // With two or more marked, those are moved even if the clicked one is not among them. With one
    // marked and another clicked, only the clicked one moves.
    if (items.size() < 2)
        items = {clicked};
    const QString shown = archive_.filingTabName(tab);
    const auto move = [&] {
        // Videos have a number series of their own, so the wrong call would move a picture that
        // happens to have the same number.
        if (clicked.kind == ThumbnailKind::Video)
            store_.moveVideosToTab(idsOf(items), tab, shown);
        else
            store_.moveToTab(idsOf(items), tab, shown);
    };
    if (storeGuarded(kSaveFailure, move))
        takeAway(items);
}

void PictureCommands::moveToPatient()
{
    if (!context_.isSystemUser())
        return ShowInformation("Endast System-användare får flytta bilder!");
    // Gathered before the patient search opens, so the marks that count are those from when the
    // command was given.
    const std::vector<Thumbnail> items = storedItems(ThumbnailKind::File, true);
    const PatientChoice target = archive_.hooks().findPatient(false);
    if (target.outcome != PatientChoice::Outcome::Chosen || target.patientNr <= 0 || items.empty())
        return;

    std::vector<Thumbnail> moved;
    // Each picture is moved under its own guard, so one failure does not hold up the rest. With
    // three marked, one already the target's and one refused, the message says 1.
    for (const Thumbnail& item : items)
        if (item.PatientNr != target.patientNr &&
            storeGuarded(kSaveFailure, [&] { store_.moveToPatient(pictureIdOf(item), target.patientNr); }))
            moved.push_back(item);
    takeAway(moved);
    picturesChanged_();
    ShowMessageText(QString::number(moved.size()) + ' ' + TranslateText("bilder flyttade"));
}

void PictureCommands::sign(bool onlyMarked)
{
    // Videos are numbered apart from pictures, so signing one would sign a picture that nobody looked at.
    const QList<PictureId> pictures = idsOf(storedItems(ThumbnailKind::File, onlyMarked));
    if (TfrmBildSignering(context_, archive_.panel()).exec() != QDialog::Accepted)
        return;
    storeGuarded(kSaveFailure, [&] {
        ShowMessageText(QString::number(store_.SignImages(pictures)) + ' ' +
                        TranslateText("bild/er signerades"));
    });
}

void PictureCommands::makeDefault(const Thumbnail& item)
{
    // Read before the question, so the answer applies to the patient it was asked about.
    const int patient = archive_.patientNr();
    if (AskYesNo("Vill du att denna bild visas varje gång patienten visas?") != Answer::Yes)
        return;
    storeGuarded(kSaveFailure, [&] {
        if (item.kind == ThumbnailKind::Dicom)
            store_.setDefaultDicomPicture(patient, item.sopInstanceUid());
        else
            store_.setDefaultPicture(pictureIdOf(item));
    });
}

void PictureCommands::deleteMarked()
{
    bool anyDeleted = false;
    // Each item is looked up again, since the questions and removals for those before it may have
    // changed the grid. `|=` evaluates its right side each time, so an earlier deletion does not
    // stop the next.
    for (const Thumbnail& item : archive_.grid().marked())
        anyDeleted |= archive_.grid().find(item.id) && deleteOne(item);
    if (anyDeleted) {
        picturesChanged_();
        archive_.PageControl3Change();
    }
}

void PictureCommands::deleteDropped(ThumbnailId id)
{
    // deleteOne() gets a copy, because it removes the thumbnail that `item` points to.
    if (const Thumbnail* item = archive_.grid().find(id); item && deleteOne(Thumbnail(*item)))
        picturesChanged_();
}

bool PictureCommands::deleteOne(const Thumbnail& item)
{
    if (item.kind == ThumbnailKind::Dicom && item.isStored()) {
        ShowInformation("Du måste vara i redigeringsläge för att radera en DICOM-bild!");
        return false;
    }
    // False although the thumbnail may be gone: no rows changed, so the callers need not renew
    // anything.
    if (!item.hasRows()) {
        discardNew(item);
        return false;
    }
    // Stays false both when the user says no and when the store throws.
    bool deleted = false;
    storeGuarded("Det gick inte att radera kopplingen i databasen!", [&] {
        deleted = item.kind == ThumbnailKind::Video ? deleteVideo(item) : deletePicture(item);
    });
    if (deleted)
        archive_.grid().remove(item.id);
    return deleted;
}

void PictureCommands::discardNew(const Thumbnail& item)
{
    const QString file = item.kind == ThumbnailKind::Dicom ? item.LoadedFilename : item.FileName;
    if (!context_.isReadOnly() && AskYesNo("Radera bildfilen också?") == Answer::Yes) {
        storeGuarded("Det gick inte att radera filen ", [&] {
            if (!file.isEmpty() && !store_.discardNewFile(file))
                ShowMessageText(TranslateText("Det gick inte att radera filen ") + file);
        });
    }
    // The thumbnail goes whatever the answer; the question is only about the file.
    archive_.grid().remove(item.id);
}

bool PictureCommands::deletePicture(const Thumbnail& item)
{
    // The store is asked before the user is, so a refusal comes ahead of any question; it is
    // caught in deleteOne(). A signed picture then takes two yes answers, an unsigned one just the
    // second.
    const std::optional<Signature> signature = store_.requireRemovable(pictureIdOf(item));
    if (signature && AskYesNoRaw(TranslateText("Bilden är signerad av ") + signature->signer + "!\r\r" +
                                 TranslateText("Vill du radera bilden ändå?")) != Answer::Yes)
        return false;
    if (!confirm("Vill du radera bilden och kopplingen till bilden: ", item))
        return false;
    store_.remove(pictureIdOf(item));
    return true;
}

bool PictureCommands::deleteVideo(const Thumbnail& item)
{
    // Throws ahead of the question when the right is lacking. Videos have no signature step.
    store_.requireDeleteRight();
    if (!confirm("Vill du radera videon och kopplingen till videon: ", item))
        return false;
    store_.removeVideo(pictureIdOf(item));
    return true;
}

} // namespace orvand
