/*
 * Merges three states of a picture or video field by field: as loaded, as stored now and as
 * edited. Each field goes through Merge::take, which adopts the present value, keeps the edit or
 * notes a clash, and requireNoClash then throws a single error that names the clashes. The
 * arguments are altered on the way, so after a throw they may be partly merged.
 */
#include "records/store/ChangeMerge.h"

#include "core/translation/Translation.h"
#include "records/store/StoreFailures.h"

#include <algorithm>

namespace orvand {

namespace {

// Category lists are compared in sorted form, so that a mere difference in order counts as no
// change.
QList<int> sorted(QList<int> numbers)
{
    std::ranges::sort(numbers);
    return numbers;
}

class Merge {
public:
    // With 2 loaded and 3 present, an untouched 2 becomes 3, an edit to 3 stays, and an edit to 4
    // clashes. With 2 still present, any edit stands.
    template <class Value>
    void take(Value& mine, const Value& loaded, const Value& present, const char* what)
    {
        if (mine == loaded)
            mine = present;
        else if (present != loaded && present != mine)
            clashes_ << TranslateText(what);
    }

    void clash(const char* what) { clashes_ << TranslateText(what); }

    void requireNoClash() const
    {
        if (clashes_.isEmpty())
            return;
        throw storeError(StoreError::Kind::Changed, "Bilden har ändrats från en annan arbetsstation!",
                         TranslateText("Där har ändrats: ") + clashes_.join(", ") + ".\r\r" +
                             TranslateText("Ingenting sparades. Spara dina ändringar som en ny bild med "
                                           "\"Spara ny\", eller läs in bilden igen."));
    }

private:
    QStringList clashes_;
};

/// What pictures and videos are both filed by.
template <class Stored>
void takeFiling(Merge& merge, Filing& filing, const Stored& was, const Stored& now)
{
    QList<int> categories = sorted(filing.categories);
    merge.take(categories, sorted(was.categories), sorted(now.categories), "kategorierna");
    // Written back only when the set itself differs, which leaves the given order alone otherwise.
    if (categories != sorted(filing.categories))
        filing.categories = categories;
    // Only a tab that the user chose is checked by its name; one left alone keeps what is stored now.
    if (filing.tab == was.tab)
        filing.tabName.clear();
    merge.take(filing.tab, was.tab, now.tab, "fliken");
    // An invalid date counts as left alone: set to the loaded one, it lets take() adopt the
    // present date.
    if (!filing.date.isValid())
        filing.date = was.date;
    merge.take(filing.date, was.date, now.date, "datumet");
    merge.take(filing.note, was.note, now.note, "anteckningen");
}

} // namespace

void mergeWithPresent(PictureChange& change, const PictureVersion& loaded, const PictureVersion& present,
                      bool changesPicture)
{
    const StoredPicture& was = loaded.picture;
    const StoredPicture& now = present.picture;
    Filing& filing = change.filing;
    Merge merge;

    takeFiling(merge, filing, was, now);
    // No directory means no move, so the loaded one stands in for the comparison; afterwards the
    // field always has a value.
    int directory = filing.directory.value_or(was.directory);
    merge.take(directory, was.directory, now.directory, "katalogen");
    filing.directory = directory;

    if (std::optional<Exposure>& exposure = change.content.exposure) {
        merge.take(*exposure, was.exposure, now.exposure, "exponeringsvärdena");
        // Values that are stored already are not written, so that they count as no edit of a signed picture.
        if (*exposure == now.exposure)
            exposure.reset();
    }
    if (changesPicture && (loaded.file != present.file || loaded.annotations != present.annotations ||
                           was.fileName != now.fileName))
        merge.clash("bilden eller det som ritats på den");
    merge.requireNoClash();
}

void mergeWithPresent(Filing& filing, QString& device, const StoredVideo& loaded, const StoredVideo& present)
{
    Merge merge;
    takeFiling(merge, filing, loaded, present);
    merge.take(device, loaded.device, present.device, "videoupptagningsenheten");
    merge.requireNoClash();
}

} // namespace orvand
