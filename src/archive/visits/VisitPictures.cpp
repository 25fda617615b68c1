/*
 * Lets the user choose a registration and shows, fills and empties the three pictures stored for
 * it. Changes go to the database first, and refresh then reads all slots back, so the widget holds
 * no picture list of its own. A stored value is either the UID of a DICOM object, whose icon
 * arrives later through a callback, or the path of a picture file, which is loaded at once.
 * Filling the combo box is silent, so whoever fills it decides when to refresh.
 */
#include "archive/visits/VisitPictures.h"

#include "archive/grid/ThumbnailFiles.h"
#include "archive/visits/VisitSlot.h"
#include "core/context/ModuleContext.h"
#include "core/db/QueryHelpers.h"
#include "core/forms/Forms.h"
#include "core/log/EventLog.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "imaging/files/ImageUtilities.h"
#include "records/store/PictureStore.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace orvand {
namespace {

// Ends inside the WHERE clause, so that kLatestOnly and the ORDER BY can be appended.
const QString kRegistrations = R"(
    SELECT P1.LOPNR, P1.KATNR, P1.REGDATUM, T.KATNAMN
      FROM PATREG P1 JOIN KATEGORITYPER T ON T.KATNR = P1.KATNR
     WHERE P1.PATIENTNR = :patientnr)";

// Registrations that share the latest date all pass, and one without a date never does. A clinic
// number of 0 or less switches the clinic condition off.
const QString kLatestOnly = R"(
       AND P1.LOPNR > 0
       AND P1.REGDATUM = (SELECT MAX(P2.REGDATUM) FROM PATREG P2
                           WHERE P2.PATIENTNR = P1.PATIENTNR AND P2.KATEGORI = P1.KATEGORI)
       AND (:kliniknr <= 0 OR (P1.TRKLINIKNR = :kliniknr
                               AND P1.KATNR IN (SELECT KATNR FROM KLINIKTYPER WHERE KLINIKNR = :kliniknr))))";

// Used both to check a dropped file and to show a stored one, so the two load a file in the same
// way.
ThumbnailResult slotPicture(const QString& path)
{
    return loadThumbnail({.fileName = path, .box = {340, 340}});
}

} // namespace

VisitPictures::VisitPictures(ModuleContext& context, DicomIcons dicomIcons)
    : context_(context), dicomIcons_(std::move(dicomIcons)), registrations_(new QComboBox)
{
    setObjectName("pnlArkivExtraBilder");
    auto* heading = new QLabel("Bilder som visas på fliken Dagant");
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    registrations_->setObjectName("ComboBoxReg");
    registrations_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    registrations_->setEnabled(false);
    keepUntranslated(registrations_);
    connect(registrations_, &QComboBox::currentIndexChanged, this, &VisitPictures::refresh);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(heading);
    layout->addWidget(registrations_);
    for (int number = 1; VisitSlot * &slot : slots_) {
        // Slot numbers start at 1, while slots_ is indexed from 0. The number is captured by
        // value, so each slot keeps its own although the loop variable moves on.
        slot = new VisitSlot(number, [this, number](const Thumbnail& item) { drop(number, item); });
        layout->addWidget(slot, 1);
        ++number;
    }
    InitializeForm(this);
}

void VisitPictures::setPatient(int patientNr)
{
    patientNr_ = patientNr;
    // The former patient's pictures must go at once: the list below is filled without signals, so
    // no refresh follows from it.
    blank();
    listRegistrations(kRegistrations + kLatestOnly, {});
}

void VisitPictures::blank()
{
    for (VisitSlot* slot : slots_)
        slot->setPicture({}, {});
}

void VisitPictures::selectRegistration(int lopNr)
{
    // Lists without kLatestOnly, since the wanted registration may be an older one. The refresh
    // must be called here because the selection sends no signal.
    listRegistrations(kRegistrations, lopNr);
    refresh();
}

void VisitPictures::listRegistrations(const QString& sql, std::optional<int> selected)
{
    // Clearing the box, adding its first item and selecting another would each change the current
    // index and so start a refresh on a half-filled list.
    const QSignalBlocker filling(registrations_);
    registrations_->clear();
    try {
        const Params keys{{"patientnr", patientNr_}, {"kliniknr", context_.user.CurrentKlinikNr}};
        const QString ordered = sql + " ORDER BY P1.REGDATUM DESC NULLS LAST, P1.LOPNR DESC";
        // Without a patient the query is skipped and the box ends up empty and disabled.
        for (const Row& row : patientNr_ > 0 ? context_.hostConnection.rows(ordered, keys) : Rows()) {
            registrations_->addItem(formatDate(row.date("REGDATUM")) + ", " + row.text("KATNAMN"),
                                    row.integer("KATNR"));
            // The first item added becomes current by itself, and the order puts the newest date
            // first. That item therefore stays selected when `selected` is empty or is not among
            // the rows.
            if (selected == row.integer("LOPNR"))
                registrations_->setCurrentIndex(registrations_->count() - 1);
        }
    } catch (const std::exception& error) {
        showOpenFailure("PATREG", error);
    }
    registrations_->setEnabled(registrations_->count() > 0);
}

void VisitPictures::refresh()
{
    // Must come before the slots are filled, so that icons asked for by an earlier refresh no
    // longer match.
    ++refreshes_;
    // Stays empty without a patient or after a failed query, which clears all three slots instead
    // of leaving old pictures.
    std::array<QString, 3> values;
    try {
        if (patientNr_ > 0)
            values = PictureCatalog(context_.hostConnection)
                         .visitPictures(patientNr_, registrations_->currentData().toInt());
    } catch (const std::exception& error) {
        ShowError(TranslateText("Det gick inte att öppna tabellen ") + "BesBilder! " + errorText(error));
    }
    for (std::size_t index = 0; index < slots_.size(); ++index)
        showSlot(*slots_[index], values[index].trimmed());
}

void VisitPictures::showSlot(VisitSlot& slot, const QString& value)
{
    QImage picture;
    try {
        // A plain name is taken as a DICOM UID and anything else that is not empty as a path.
        // Without DICOM the UID still becomes the hint, but no icon is asked for.
        if (IsPlainName(value) && context_.startup.dicomAvailable)
            dicomIcons_(value, [this, &slot, value, asked = refreshes_](const QImage& icon) {
                // An icon asked for in refresh 4 that arrives after refresh 5 is dropped, since
                // the slot may now belong to another registration.
                if (asked == refreshes_)
                    slot.setPicture(icon, value);
            });
        else if (!IsPlainName(value) && !value.isEmpty())
            picture = slotPicture(value).picture;
    } catch (const std::exception& error) {
        // Logged rather than shown, and caught for each slot, so one unreadable picture does not
        // keep the others from appearing.
        logFailure("ArkivActivate", 1, errorText(error));
    }
    // For a DICOM object this shows the empty slot with its hint until the icon arrives.
    slot.setPicture(picture, value);
}

void VisitPictures::drop(int slot, const Thumbnail& item)
{
    const bool dicom = item.kind == ThumbnailKind::Dicom;
    if (patientNr_ <= 0 || (!dicom && item.PatientNr != patientNr_))
        return;
    if (!dicom) {
        // The file is loaded before its path is stored, so one that cannot be shown is refused. An
        // item that is no picture file gets an empty result and is refused likewise.
        const ThumbnailResult loaded = item.isPictureFile() ? slotPicture(item.FileName) : ThumbnailResult();
        if (loaded.picture.isNull())
            return ShowError(TranslateText("Det gick inte att ladda bilden ") + item.FileName + "\r\r" +
                             loaded.reason);
    }
    store(slot, dicom ? item.sopInstanceUid() : item.FileName, "Det uppstod ett fel vid sparning av post ");
}

void VisitPictures::emptySlot(int slot)
{
    if (patientNr_ > 0)
        store(slot, {}, "Det uppstod ett fel vid radering av post ");
}

void VisitPictures::store(int slot, const QString& value, const QString& failure)
{
    try {
        PictureStore(context_).setVisitPicture(patientNr_, registrations_->currentData().toInt(), slot,
                                               value);
        // Reached only when the value has been stored, so the host is not told of a change that
        // failed.
        context_.host.NotifyHostBesbilderUpdated(patientNr_);
    } catch (const StoreError& refusal) {
        ShowMessageText(refusal.message());
    } catch (const std::exception& error) {
        ShowMessageText(TranslateText(failure) + errorText(error));
    }
    // Runs after a failure too, so that the slots show what is stored rather than what was
    // attempted.
    refresh();
}

} // namespace orvand
