/*
 * Keeps the list of tabs for the open patient, the index of the active one, and the grid's content
 * for it. rebuild makes the list, activate empties the grid and switches, and fill loads the
 * active tab, from the archive's tables or through the providers. Thumbnails parked on other tabs
 * wait in parked_ and move into the grid when their tab is filled. Message boxes and questions can
 * let the patient, the tabs or the grid change before they return, so code that runs after one
 * works on copies and ids, or checks the state again.
 */
#include "archive/tabs/ArchiveTabs.h"

#include "archive/ArchivePanel.h"
#include "archive/grid/ThumbnailGrid.h"
#include "archive/tabs/ArchiveTabBar.h"
#include "archive/tabs/StoredThumbnails.h"
#include "archive/tabs/TabCatalog.h"
#include "archive/tabs/TabColors.h"
#include "core/context/ModuleContext.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"
#include "core/util/Formats.h"
#include "imaging/files/SideFiles.h"
#include "platform/database/ConnectionThread.h"
#include "platform/database/DatabaseError.h"
#include "records/store/PictureStore.h"

#include <QScopedValueRollback>
#include <QScrollBar>

#include <set>

namespace orvand {
namespace {

/// The rest of a long tab is read once its first screenful is drawn, or after the delay at most.
constexpr auto kRestDelay = std::chrono::milliseconds(250);

QString openFailure(const QString& table, const std::exception& error)
{
    return TranslateText("Det gick inte att öppna tabellen ") + table + "!\r\r" + errorText(error);
}

} // namespace

// The patient is held by reference: the owner sets and clears it, and the methods here test it
// anew each time. It has to outlive this object, as do the context and the panel.
ArchiveTabs::ArchiveTabs(ModuleContext& context, const std::optional<ActivePatient>& patient,
                         ArchivePanel& panel)
    : context_(context), patient_(patient), panel_(panel), grid_(panel.grid()), tabs_(fixedArchiveTabs())
{
    connect(&grid_, &ThumbnailGrid::fileMissing, this, &ArchiveTabs::recover);
    connect(&grid_, &ThumbnailGrid::loadFailed, this, &ArchiveTabs::reportUnreadable);
    rest_.setSingleShot(true);
    // Scrolling, or a grid that has settled, brings a pending second read forward to the next turn
    // of the event loop. Without the test, each scroll would start a read that nobody asked for.
    const auto hurry = [this] {
        if (rest_.isActive())
            rest_.start(0);
    };
    connect(grid_.verticalScrollBar(), &QScrollBar::valueChanged, this, hurry);
    connect(&grid_, &ThumbnailGrid::settled, this, hurry);
    // An empty limit reads the whole tab again; addStored drops what the first read has already
    // shown.
    connect(&rest_, &QTimer::timeout, this, [this] { addPictures({}); });
    showBadges();
}

ArchiveTabs::~ArchiveTabs()
{
    // The grid and the page may hold records and other things that belong to the providers.
    delete panel_.takePage();
    // This has to happen in the destructor's body, while the providers, which are members, still
    // exist.
    deleteAllPictures();
}

int ArchiveTabs::neighbour(int direction) const
{
    const int count = int(tabs_.size());
    // Adding count keeps the left side of % from going below zero: from tab 0 of 5, one step back
    // is (0 - 1 + 5) % 5 = 4. When no other tab is visible, the active one is returned.
    for (int distance = 1; distance < count; ++distance)
        if (const int index = (active_ + direction * distance + count) % count; tabs_[index].visible)
            return index;
    return active_;
}

void ArchiveTabs::rebuild(bool preferTempTab, const QStringList& keep)
{
    // The old list is copied before anything is emptied, because `shown` is an index into it and
    // placeNow compares it with the new one.
    const std::vector<ArchiveTab> former = tabs_;
    const int shown = active_;
    deleteAllPictures(keep);
    countedPictures_.reset();
    grid_.setSpacing(context_.startup.thumbnailSpacing);
    const bool onlyDicom = context_.startup.dicomAvailable && context_.startup.useOnlyDicom;
    tabs_ = onlyDicom ? std::vector<ArchiveTab>() : fixedArchiveTabs();

    if (patient_) {
        const TabCatalog catalog(context_.ownConnection);
        const auto groupTabs = [&] {
            return catalog.CreateGroupTabs(context_.user.CurrentKlinikNr, context_.user.currentUser);
        };
        if (!onlyDicom) {
            append([&] { return catalog.CreateArchiveTabs(); }, false);
            append(groupTabs, false);
            // The hidden tabs are given by position, so this waits until the archive's side is
            // complete, and runs before the DICOM side is added, which it must not touch.
            hideTabs();
        }
        // The sources come first in the condition so that they are reloaded in either case. With
        // onlyDicom the tabs are added even when that fails, as there would be none otherwise.
        if (reloadSources() || onlyDicom) {
            appendDicomTabs();
            // The same groupings a second time, now for the DICOM side; append sets the side that
            // tells them apart.
            append(groupTabs, true);
        }
    }
    // An index that was not valid in the old list is passed on as it is, and chooseActive replaces
    // it when it does not fit the new one.
    active_ = shown >= 0 && shown < int(former.size()) ? placeNow(former, shown) : shown;
    chooseActive(preferTempTab);
    showBadges();
}

int ArchiveTabs::placeNow(const std::vector<ArchiveTab>& former, int index) const
{
    const ArchiveTab& was = former[index];
    // The side counts too, since a grouping has a tab on each side with the same number.
    const auto sameKind = [&](const ArchiveTab& tab) {
        return tab.kind == was.kind && tab.dicomSide == was.dicomSide;
    };
    const auto sameName = [](const ArchiveTab& tab, const QString& name) {
        return tab.name.compare(name, Qt::CaseInsensitive) == 0;
    };
    // The fixed tabs never move.
    if (was.kind == TabKind::Archive && !was.dicomSide && index < fixedArchiveTabCount())
        return index < int(tabs_.size()) && sameKind(tabs_[index]) ? index : -1;
    const auto found = std::ranges::find_if(tabs_, [&](const ArchiveTab& tab) {
        return sameKind(tab) &&
               (was.kind == TabKind::Grouping ? tab.groupingId == was.groupingId : sameName(tab, was.name));
    });
    if (found != tabs_.end())
        return int(found - tabs_.begin());
    // A tab keeps its number when it is renamed: the name that it has now is new to the list.
    const bool renamed = was.kind == TabKind::Archive && index < int(tabs_.size()) &&
                         sameKind(tabs_[index]) && std::ranges::none_of(former, [&](const ArchiveTab& tab) {
                             return sameKind(tab) && sameName(tab, tabs_[index].name);
                         });
    // Say Knee and Hip were neighbours and Knee was shown. If its place now holds Leg, a name the
    // old list did not have, Knee was renamed and the index stays. If it holds Hip, Knee was
    // deleted and Hip moved up, so the answer is -1.
    return renamed ? index : -1;
}

// The list is complete before the first tab is added, so a failure in `create` adds nothing, and
// the rebuild goes on with the tabs it has.
void ArchiveTabs::append(const std::function<std::vector<ArchiveTab>()>& create, bool dicomSide)
{
    try {
        for (ArchiveTab& tab : create()) {
            tab.dicomSide = dicomSide;
            tabs_.push_back(std::move(tab));
        }
    } catch (const DatabaseError& error) {
        ShowMessageText(failureText("Följande databasfel har uppstått: ", error));
    } catch (const std::exception& error) {
        ShowMessageText(failureText("Följande fel har uppstått: ", error));
    }
}

void ArchiveTabs::appendDicomTabs()
{
    if (!dicom)
        return;
    // Set before the tabs are asked for, so that it is in place for any count that follows.
    // `first` is where the DICOM tabs of this rebuild begin; the archive's tabs stand before it.
    dicom->counted = [this, first = int(tabs_.size())](std::vector<ArchiveTab> counted) {
        replaceDicomTabs(first, std::move(counted));
    };
    append([&] { return dicom->CreateDicomTabs(*patient_); }, true);
}

// Swaps the DICOM tabs for the counted ones and carries the active index and the parked thumbnails
// over to the new positions. Groupings on the DICOM side stay, behind the DICOM tabs.
void ArchiveTabs::replaceDicomTabs(int first, std::vector<ArchiveTab> counted)
{
    if (!patient_)
        return;
    // The rebuild may still be held up by a message.
    chooseActive(false);
    const std::vector<ArchiveTab> former = tabs_;
    // Gives the size of `counted` when the tab is not in it. The loop below adds the tabs in use,
    // so for those the later calls do find a place.
    const auto placeOf = [&](const ArchiveTab& old) {
        return int(std::ranges::find_if(counted,
                                        [&](const ArchiveTab& tab) {
                                            return tab.name.compare(old.name, Qt::CaseInsensitive) == 0;
                                        }) -
                   counted.begin());
    };
    // A tab that is in use stays, whatever the servers said.
    for (int index = first; index < int(former.size()); ++index)
        if (former[index].isDicom() && (index == active_ || !parked_[index].empty()) &&
            placeOf(former[index]) == int(counted.size()))
            counted.push_back(former[index]);
    std::erase_if(tabs_, std::mem_fn(&ArchiveTab::isDicom));
    tabs_.insert(tabs_.begin() + first, counted.begin(), counted.end());

    // With first 10, CT and MR at 10 and 11 and a grouping at 12, counting CT, MR and US makes 14
    // tabs of 13. MR stays at 10 + 1 = 11, and the grouping goes to 12 + 14 - 13 = 13.
    const auto moved = [&](int index) {
        if (index < first)
            return index;
        return former[index].isDicom() ? first + placeOf(former[index])
                                       : index + int(tabs_.size()) - int(former.size());
    };
    // The map is emptied before it is filled under the new indexes, or a moved entry could
    // overwrite one still waiting. Empty entries come from mere lookups with [] and are dropped.
    for (auto& [index, items] : std::exchange(parked_, {}))
        if (!items.empty())
            parked_[moved(index)] = std::move(items);
    // Worked out before active_ is moved, as it looks into the old list. It is true for a DICOM
    // tab that had no images when it was shown; if it has some now, they are fetched below, while
    // a tab that already had images is not fetched twice.
    const bool unfetched = active_ < 0 || (former[active_].isDicom() && former[active_].pictures <= 0);
    active_ = moved(active_);
    chooseActive(false);
    showBadges();
    context_.host.UpdateExeFileFlikar(patient_->patientNr);
    if (unfetched && patient_ && active() && active()->isDicom() && active()->pictures > 0)
        fillFromSources();
}

// A failure is only logged and counts as having no sources, so that the archive's own tabs still
// open.
bool ArchiveTabs::reloadSources()
{
    try {
        return dicom && context_.startup.dicomAvailable && dicom->reloadSources();
    } catch (const std::exception& error) {
        logFailure("reloadPictures", 0, errorText(error));
        return false;
    }
}

// A hidden tab stays in the list. The index of an archive tab is also its number in the database,
// so removing one would shift the pictures of all tabs after it.
void ArchiveTabs::hideTabs()
{
    guarded("Det gick inte att hämta information om synliga flikar!", [&] {
        for (const int index : TabCatalog(context_.ownConnection).hiddenTabs())
            if (index >= 0 && index < int(tabs_.size()))
                tabs_[index].visible = false;
    });
}

void ArchiveTabs::chooseActive(bool preferTempTab)
{
    const auto firstWhere = [this](const auto& wanted) {
        const auto found = std::ranges::find_if(tabs_, wanted);
        return found == tabs_.end() ? -1 : int(found - tabs_.begin());
    };
    const int temp = firstWhere([](const ArchiveTab& tab) {
        return tab.visible && tab.title().contains("TEMP", Qt::CaseInsensitive);
    });
    if (preferTempTab && temp >= 0)
        active_ = temp;
    // The active tab is kept while it exists and is visible. When no tab is visible, active_
    // becomes -1 and active() returns null.
    if (active_ < 0 || active_ >= int(tabs_.size()) || !tabs_[active_].visible)
        active_ = firstWhere(&ArchiveTab::visible);
}

void ArchiveTabs::countAhead()
{
    forgetCountAhead();
    if (!patient_ || context_.hostConnection.inTransaction())
        return;
    if (!counter_)
        counter_ = std::make_unique<ConnectionThread>(context_.hostConnection.settings());
    // The job runs on another thread, so it takes a copy of the number and does not touch
    // patient_. The number is also kept beside the result, for readCounts to compare.
    const int patientNr = patient_->patientNr;
    countedAhead_ = {patientNr, counter_->run([patientNr](Connection& db) {
                         return TabCatalog(db).AntalBilderOnFlik(patientNr);
                     })};
}

PatientCounts ArchiveTabs::readCounts()
{
    // The result is taken out whether or not it can be used, so one count ahead serves one
    // recount, and the next reads anew.
    auto [patientNr, ahead] = std::exchange(countedAhead_, {});
    if (ahead.valid() && patientNr == patient_->patientNr) {
        try {
            // Waits for the other thread if it is still counting, and throws here what failed
            // there.
            return ahead.get();
        } catch (const std::exception& error) {
            // This connection may still answer, when the server would take no other.
            logFailure("countAhead", 0, errorText(error));
        }
    }
    return TabCatalog(context_.hostConnection).AntalBilderOnFlik(patient_->patientNr);
}

void ArchiveTabs::recount()
{
    countedPictures_.reset();
    if (patient_) {
        const auto count = [&] {
            // Read in full before any tab is changed, so a failed read leaves the old counts on
            // the tabs, and countedPictures_ empty.
            const PatientCounts counts = readCounts();
            // The archive's tabs stand before the DICOM side, so the loop can stop at the first
            // tab of the latter, whose counts come from the sources.
            for (int index = 0; index < int(tabs_.size()) && !tabs_[index].dicomSide; ++index) {
                tabs_[index].pictures = counts.tabs.value(index).pictures;
                tabs_[index].videos = counts.tabs.value(index).videos;
            }
            countedPictures_ = counts.pictures;
        };
        guarded("Det gick inte att uppdatera antal bilder per bildflik!", count, ShowMessageText);
    }
    showBadges();
}

void ArchiveTabs::recountDicom()
{
    // The answer goes through the same function as the counts that arrive by themselves. It is set
    // by appendDicomTabs, so before that there is nothing to do.
    if (patient_ && dicom && dicom->counted)
        guarded(
            "Följande fel har uppstått: ", [this] { dicom->counted(dicom->CreateDicomTabs(*patient_)); },
            ShowMessageText);
}

// A tab without pictures of its own gets minus the number of thumbnails parked on it, so two
// parked ones give -2. For the active tab those already moved into the grid count as well. A
// recount overwrites these values, which is why it ends here.
void ArchiveTabs::showBadges()
{
    for (int index = 0; index < int(tabs_.size()); ++index)
        if (tabs_[index].pictures <= 0)
            tabs_[index].pictures =
                -int(parked_[index].size() + (index == active_ ? parkedInGrid().size() : 0));
    panel_.tabBar().setTabs(tabs_, active_);
}

std::vector<Thumbnail> ArchiveTabs::parkedInGrid() const
{
    return grid_.itemsWhere([this](const Thumbnail& item) { return parkedIds_.contains(item.id); });
}

void ArchiveTabs::park(ThumbnailId id, int target)
{
    const Thumbnail* item = grid_.find(id);
    if (item && target != active_) {
        // Copied before the removal, since the pointer leads into the grid. A drop on the active
        // tab just puts the thumbnails back in order.
        parked_[target].push_back(*item);
        parked_[target].back().selected = false;
        grid_.remove(id);
        showBadges();
    } else {
        grid_.RearrangeThumbnails();
    }
}

void ArchiveTabs::leaveContent()
{
    // showGrouping compares this number to learn whether its tab was left while the page was being
    // made. Stopping the timer keeps the rest of this tab from being read into the next one.
    ++timesLeft_;
    rest_.stop();
    if (dicom)
        dicom->leaveTab();
    panel_.setPage(nullptr);
    recovered_.clear();
}

void ArchiveTabs::emptyShownTab(const QStringList& keep)
{
    leaveContent();
    grid_.clear();
    parkedIds_.clear();
    // The copies fetched for the shown tab go, but not the file of a new picture that outlives it.
    DeleteFilesByMask(GetTempDirectory(), "*.dcm", keep);
}

void ArchiveTabs::deleteAllPictures(const QStringList& keep)
{
    // Lookups are stopped before the grid is emptied. Unlike activate, this drops the parked
    // thumbnails too, so it suits a change of patient or a rebuild, not a change of tab.
    if (dicom)
        dicom->stopLookups();
    emptyShownTab(keep);
    parked_.clear();
}

void ArchiveTabs::blank()
{
    deleteAllPictures();
    // Only the bar is emptied: tabs_ stays as it was, and the next showBadges would put the tabs
    // back.
    panel_.tabBar().setTabs({}, -1);
}

void ArchiveTabs::activate(int index)
{
    // Parked thumbnails of a tab with nothing of its own go back to waiting, before emptyShownTab
    // clears the grid and the ids that mark them. The new index is not checked here, so it has to
    // lie within tabs_ before active() is called.
    if (active() && active()->pictures < 0)
        parked_[active_] = parkedInGrid();
    emptyShownTab();
    active_ = index;
}

void ArchiveTabs::fill(Filling filling)
{
    leaveContent();
    // Stored pictures are about to be read again and go. What is not stored, external or parked
    // stays, as no read would bring it back.
    grid_.removeWhere([this](const Thumbnail& item) {
        return item.isStored() && !item.Extern() && !parkedIds_.contains(item.id);
    });
    for (Thumbnail& item : std::exchange(parked_[active_], {}))
        parkedIds_.insert(grid_.add(std::move(item)));
    grid_.RearrangeThumbnails();
    grid_.setBackground(active() ? tabColor(*active(), active_) : QColor());
    // Comes after the parked thumbnails have moved, and before the reads below, which rely on the
    // new counts of pictures and videos.
    recount();

    if (!patient_ || !active())
        return;
    if (active()->dicomSide)
        return fillFromSources();

    // Reading more than the view shows would only make the first screenful wait.
    const int first = grid_.screenful();
    // With room for 40, a tab of 300 pictures shows 40 now and the others later, while a tab of 30
    // is read at once.
    const bool inTwoSteps = filling == Filling::TopFirst && active()->pictures > first;
    showGrouping();
    addVideos();
    // Started before the first read, so that a failure there can stop it and the second read does
    // not report the same failure again.
    if (inTwoSteps)
        rest_.start(kRestDelay);
    addPictures(inTwoSteps ? std::optional(first) : std::nullopt);
    // The pictures in view are decoded while the rest of the opening goes on and the cells are first drawn.
    grid_.decodeInView();
}

void ArchiveTabs::finishFilling()
{
    if (!rest_.isActive())
        return;
    // Stopped first, or the timer would read the tab once more.
    rest_.stop();
    addPictures({});
}

void ArchiveTabs::addVideos()
{
    if (!patient_ || !active() || active()->videos == 0)
        return;
    try {
        std::vector<Thumbnail> items;
        for (const StoredVideo& video :
             PictureCatalog(context_.hostConnection).videos(patient_->patientNr, active_))
            if (auto item = videoThumbnail(video.id, Marker::None, formatDate(video.date.date()), video.path))
                items.push_back(*item);
        addStored(std::move(items));
    } catch (const std::exception& error) {
        ShowError(openFailure("PATVIDEOS", error));
    }
}

void ArchiveTabs::addPictures(std::optional<int> atMost)
{
    if (!patient_)
        return;
    try {
        const auto pictures =
            PictureCatalog(context_.hostConnection).listing(patient_->patientNr, active_, atMost);
        std::vector<Thumbnail> items;
        items.reserve(pictures.size());
        for (const ListedPicture& picture : pictures)
            items.push_back(storedThumbnail(picture, active_, context_));
        addStored(std::move(items));
    } catch (const std::exception& error) {
        rest_.stop();
        ShowMessageText(openFailure("PatBilder", error));
    }
}

void ArchiveTabs::addStored(std::vector<Thumbnail> items)
{
    // The kind is part of the key because a picture and a video may have the same number.
    std::set<std::pair<ThumbnailKind, int>> shown;
    for (const Thumbnail& item : grid_.items())
        shown.emplace(item.kind, item.LopNr);
    // The host may have opened somebody else while a message was up.
    std::erase_if(items, [&](const Thumbnail& item) {
        return !patient_ || item.PatientNr != patient_->patientNr || shown.contains({item.kind, item.LopNr});
    });
    grid_.add(std::move(items));
}

void ArchiveTabs::fillFromSources()
{
    guarded("Det gick inte att hämta DICOM-bilderna!", [this] {
        // A copy, since the provider may report new counts while it works, and replaceDicomTabs
        // then changes the list that active() points into. Callers make sure that there is a
        // patient and an active tab.
        const ArchiveTab tab = *active();
        if (TabCatalog(context_.ownConnection).isHiddenModality(tab.title()))
            ShowInformation("Denna fliken innehåller bilder som är dolda!\r\r"
                            "Kontakta administratören om bilderna skall visas");
        else if (tab.kind == TabKind::Grouping)
            showGrouping();
        else if (dicom)
            dicom->showTab(tab, *patient_, grid_);
    });
}

void ArchiveTabs::showGrouping()
{
    if (!groupings || active()->kind != TabKind::Grouping)
        return;
    try {
        // The host may open somebody else while a question is up.
        const int timesLeft = timesLeft_;
        GroupingPage* page = groupings->createPage(ArchiveTab(*active()), ActivePatient(*patient_));
        // The page was made for a tab that has since been left, so it is deleted and the panel
        // keeps what it shows now.
        if (timesLeft != timesLeft_)
            return delete page;
        panel_.setPage(page);
        if (page)
            page->setBackground(tabColor(*active(), active_));
    } catch (const std::exception& error) {
        ShowError(openFailure("PATBILDGRUPPOBJEKT", error));
    }
}

void ArchiveTabs::chooseBackground()
{
    // The active tab is tested again after the dialog, as the tabs may have changed while it was
    // open.
    const std::optional<QColor> color = active() ? chooseColor(grid_.background()) : std::nullopt;
    if (!color || !active())
        return;
    setTabColor(*active(), active_, *color);
    grid_.setBackground(*color);
    if (panel_.page())
        panel_.page()->setBackground(*color);
}

void ArchiveTabs::recover(ThumbnailId id)
{
    const Thumbnail* found = grid_.find(id);
    // One attempt: changing the item has it decoded, and perhaps reported, again.
    if (!found || recovered_.contains(id))
        return;
    recovered_.insert(id);
    // Copied because the progress display and messages below may outlast the thumbnail that
    // `found` points to.
    const Thumbnail item = *found;

    std::optional<QString> path;
    // Only a numbered file with its original beside it can be restored. For others, and when
    // restoring fails, `path` stays empty and the thumbnail gets a hint that names the missing
    // file.
    if (item.kind == ThumbnailKind::File && item.LopNr > 0 && !item.FileName.isEmpty() &&
        SideFiles::find(item.FileName, SideFile::Original)) {
        const auto restore = [&] {
            const ProgressScope progress(TranslateText("Packa / packa upp"),
                                         TranslateText("Bearbetar filen, vänta..."));
            path = PictureStore(context_).recoverMissingFile(pictureIdOf(item));
        };
        guarded("Det gick inte att återställa originalbilden!", restore, ShowMessageText);
    }
    grid_.change(id, [&](Thumbnail& shown) {
        if (path)
            shown.FileName = *path;
        else
            shown.hint =
                TranslateText("Fil saknas: ") + (item.FileName.isEmpty() ? item.caption : item.FileName);
    });
}

void ArchiveTabs::reportUnreadable(ThumbnailId id, const QString& reason)
{
    // More failures arrive while the box is up; their placeholders have to speak for them.
    const Thumbnail* item = grid_.find(id);
    if (!item || reporting_)
        return;
    // The flag is reset when the box closes, also if an exception ends the method.
    const QScopedValueRollback reporting(reporting_, true);
    ShowMessageText(TranslateText("Det uppstod ett fel vid inläsning av filen: ") + '\r' +
                    (item->kind == ThumbnailKind::Dicom ? item->topLabel() : item->FileName) + "\r\r" +
                    reason);
}

} // namespace orvand
