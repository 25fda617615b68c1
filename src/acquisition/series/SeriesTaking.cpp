/*
 * Runs at most one image series at a time, with window_ as the whole state: null means that no
 * series runs. The menu starts a docked series and the dialog a floating one, both through
 * start(). Meanwhile the two intakes ask for the current step through the callbacks set in
 * connectRoutes(), so a step that the user marks in the window applies to the next picture. A
 * window that closes reports back through closed, and forgetWindow() then restores the idle state.
 */
#include "acquisition/series/SeriesTaking.h"

#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/intake/Intake.h"
#include "acquisition/series/TfrmSelectBildserie.h"
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QBoxLayout>

namespace orvand {
namespace {

const QString kReadFailure = "Det gick inte att hämta bildserierna!";

SeriesStep fileFiling(const TfrmTaBildSerie& window, const ImageSeries::Step& step)
{
    SeriesStep filing{.format = window.series().format,
                      .operations = step.operations,
                      .tab = step.tab,
                      .onActiveTab = window.storesOnActiveTab()};
    // The file route identifies categories by number, the DICOM route below by name.
    for (const Category& category : step.categories)
        filing.categories.append(category.number);
    return filing;
}

DicomFiling dicomFiling(const ImageSeries& series, const ImageSeries::Step& step)
{
    DicomFiling filing{.modality = step.modality,
                       .sopclass = step.sopClass,
                       .studydesc = step.studyDescription,
                       .efterbehandling = step.operations,
                       .dcmserver = series.dicomServer};
    // Each name is terminated, not separated: "A" and "B" give "A\rB\r".
    for (const Category& category : step.categories)
        filing.kategorier += category.name + '\r';
    return filing;
}

} // namespace

SeriesTaking::SeriesTaking(Intake& intake, DicomIntake& dicom, Say say)
    : archive_(intake.archive()), say_(std::move(say)), menu_(TranslateText("Ta bildserie...")),
      dock_(new QWidget(archive_.panel()))
{
    menu_.setObjectName("PopupMenuSelectBildserie");
    menu_.setIcon(themeIcon("view-list-icons"));
    button()->setObjectName("takeSeries");
    keepUntranslated(button());
    // The list is read anew at each opening, so changed series show up without a restart.
    connect(&menu_, &QMenu::aboutToShow, this, [this] { guarded(kReadFailure, [this] { fillMenu(); }); });

    dock_->setObjectName("pnlArkivDockable");
    (new QVBoxLayout(dock_))->setContentsMargins({});
    dock_->hide();

    connectRoutes(intake, dicom);
    connect(&archive_, &Archive::reloaded, this, [this] {
        if (window_)
            window_->showBanner({});
    });
}

SeriesTaking::~SeriesTaking()
{
    // Its parent is the dock or the archive panel, not this object, so it must go here. Deleting
    // does not send a close event, so forgetWindow() is not called during destruction.
    delete window_;
}

void SeriesTaking::connectRoutes(Intake& intake, DicomIntake& dicom)
{
    // The filing is returned by value, because the step it is built from lives inside the window.
    intake.series().currentStep = [this] {
        const auto* step = storingStep();
        return step ? std::optional(fileFiling(*window_, *step)) : std::nullopt;
    };
    intake.series().advance = [this] { advance(); };
    dicom.series().currentStep = [this] {
        const auto* step = storingStep();
        return step ? std::optional(dicomFiling(window_->series(), *step)) : std::nullopt;
    };
    dicom.series().report = [this](const QString& status, int position) {
        if (window_)
            window_->showStatus(status, position);
    };
}

void SeriesTaking::fillMenu()
{
    // Clearing comes before the read, so a failed read leaves an empty menu rather than outdated
    // entries.
    menu_.clear();
    // Qt takes a single '&' in a menu text as a shortcut mark, so "A&B" must be passed as "A&&B".
    for (const ImageSeries& series :
         availableSeries(archive_.context().ownConnection, archive_.context().startup))
        menu_.addAction(QString(series.name).replace('&', "&&"), this, [this, number = series.number] {
            guarded(kReadFailure, [&] { start(number, TfrmTaBildSerie::Form::Docked); });
        });
}

void SeriesTaking::chooseAndStart()
{
    guarded(kReadFailure, [this] {
        TfrmSelectBildserie question(
            availableSeries(archive_.context().ownConnection, archive_.context().startup), archive_.panel());
        if (question.exec() == QDialog::Accepted)
            start(question.chosen(), TfrmTaBildSerie::Form::Floating);
    });
}

void SeriesTaking::start(int number, TfrmTaBildSerie::Form form)
{
    // Loaded before the running series is ended: if the number is unknown or the read throws, that
    // series goes on.
    const auto series = loadSeries(archive_.context().ownConnection, number);
    if (!series)
        return ShowInformation("Hittade inte den valda bildserien!");
    // Must come before window_ is assigned, since closing the old window makes forgetWindow()
    // clear that pointer.
    end();

    const bool docked = form == TfrmTaBildSerie::Form::Docked;
    window_ = new TfrmTaBildSerie(*series, form, docked ? dock_ : archive_.panel());
    connect(window_, &TfrmTaBildSerie::wantsToSay, this, say_);
    connect(window_, &TfrmTaBildSerie::closed, this, &SeriesTaking::forgetWindow);
    if (docked)
        dock_->layout()->addWidget(window_);
    dock_->setVisible(docked);
    button()->setEnabled(false);
    window_->show();
    window_->setFocus();
    // The window marked its first step while being constructed, before wantsToSay was connected,
    // so that step is announced here.
    window_->announceStep();
}

void SeriesTaking::end()
{
    if (window_)
        window_->close();
}

// Called from within the window's own closeEvent, hence deleteLater() instead of delete. The
// pointer is cleared by hand because the window still exists until the event loop runs, and
// BildserieActive() must be false at once.
void SeriesTaking::forgetWindow()
{
    window_->disconnect(this);
    window_->deleteLater();
    window_.clear();
    dock_->hide();
    button()->setEnabled(true);
}

// In a read-only context the series stays open but gives no step to store for.
const ImageSeries::Step* SeriesTaking::storingStep() const
{
    return window_ && !archive_.context().isReadOnly() ? window_->currentStep() : nullptr;
}

// With three steps, index 2 is the last: goToStep(3) fails and the series ends. A series without
// steps has index -1 and ends the same way.
void SeriesTaking::advance()
{
    if (window_ && !window_->goToStep(window_->stepIndex() + 1))
        end();
}

// Unlike advance(), this keeps the window open after the last step, since the pictures are still
// to be handed over and filed by step.
void SeriesTaking::xrayTaken()
{
    if (window_ && !window_->goToStep(window_->stepIndex() + 1))
        window_->showBanner("Bildserie färdig");
}

void SeriesTaking::xrayDeleted()
{
    if (!window_)
        return;
    window_->showBanner({});
    // At the first step this asks for -1, which does not exist, and the mark stays.
    window_->goToStep(window_->stepIndex() - 1);
}

void SeriesTaking::xraysTransferred()
{
    if (!window_)
        return;
    // The pictures are filed only now, so the steps are gone through a second time from the first.
    window_->goToStep(0);
    window_->showBanner("Sparar bilder...");
}

} // namespace orvand
