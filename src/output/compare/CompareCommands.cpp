/*
 * Opens pictures side by side or as a slide show. Both commands first drop whatever is not a
 * picture, and both run inside guarded so that a failure does not escape to the caller. The
 * comparison lives on after its command has returned, while the slide show is finished when its
 * command returns.
 */
#include "archive/slideshow/Tbildvisning.h"
#include "core/context/ModuleContext.h"
#include "core/patients/PersonalNumber.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "imaging/files/ImageUtilities.h"
#include "output/OutputCommands.h"
#include "output/compare/TfrmFotoPreview2.h"
#include "output/items/ItemDetails.h"
#include "records/dicom/DicomImageData.h"

namespace orvand {
namespace {

const QString kNotCompared = "Det gick inte att jämföra bilder!";

// Takes the list by value, so the caller's stays whole; the order of what remains is kept.
OutputItems picturesAmong(OutputItems items)
{
    std::erase_if(items, [](const OutputItem& item) { return !item.isDicom() && !IsImageFile(item.path); });
    return items;
}

// Empty unless all the items share one patient. The birth date is taken from the personal number
// when the register has none, and the age is left out when neither gives a valid date.
QString patientCaption(Connection& db, const OutputItems& items)
{
    const auto patient = commonPatient(db, items);
    if (!patient)
        return {};
    const QString caption = TranslateText("   patient: ") + patient->getPatientData();
    const auto rules = PersonalNumberRules::load();
    const QDate born =
        patient->birthDate.isValid() ? patient->birthDate : birthDateOf(patient->personalNumber, rules);
    if (!born.isValid())
        return caption;
    return caption + "  " + QString::number(GetPatAge(patient->personalNumber, born, rules)) + ' ' +
           TranslateText("år");
}

} // namespace

void JamforBilder(ModuleContext& context, const OutputItems& items, QWidget* parent)
{
    // Filtering comes before the cut to eight, so documents among the marked items take no places
    // from pictures.
    const OutputItems wanted = firstShown(picturesAmong(items));
    if (wanted.empty()) {
        ShowInformation("Markera bilder att jämföra först!");
        return;
    }
    guarded(kNotCompared, [&] {
        const ProgressScope progress(TranslateText("Jämför bilder"),
                                     TranslateText("Laddar bilder, vänta..."));
        auto window = std::make_unique<TfrmFotoPreview2>(parent);
        OutputItems shown;
        // Each picture has its own guard, so one that cannot be loaded does not stop the rest.
        // Only those that were added count when the caption is chosen.
        for (const OutputItem& item : wanted)
            if (guarded(kNotCompared, [&] { window->addPicture(item.picture(), item.dateText()); }))
                shown.push_back(item);
        if (shown.empty())
            return;
        window->setWindowTitle(window->windowTitle() + patientCaption(context.hostConnection, shown));
        // Until release() the unique_ptr deletes the window on an early return or an exception;
        // from then on closing it does. The attribute must therefore be set before the pointer
        // lets go.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window.release()->showAsRemembered();
    });
}

void ShowSlideShow(const OutputItems& items, QWidget* parent)
{
    guarded("Det gick inte att visa bildspel!", [&] {
        std::vector<std::shared_ptr<UlvImageData>> records;
        QStringList files;
        // Missing files are passed over without a word, and the message below appears only when
        // nothing at all is left.
        for (const OutputItem& item : picturesAmong(items)) {
            if (item.isDicom())
                records.push_back(item.record);
            else if (item.exists())
                files << item.path;
        }
        if (records.empty() && files.isEmpty()) {
            ShowInformation("Inga bilder att visa i bildspel!");
            return;
        }
        Tbildvisning show(parent);
        if (records.empty())
            show.setFiles(files);
        else
            show.setRecords(std::move(records));
        show.exec();
    });
}

} // namespace orvand
