/*
 * Lays out a grouping's panels and decides which picture each one shows. Pictures are listed
 * through `distribute`, after which `ArrangeImageGroups` collects what every panel holds, settles
 * on rows or stacks and hands each panel a number. Panels that then need an image signal it, and a
 * timer gathers these signals into one request to the loader that all panels share. Lists built
 * from `panels_` keep its order, so an index means the same panel throughout.
 */
#include "archive/groupings/tab/GroupingView.h"

#include "archive/grid/ThumbnailPainter.h"
#include "archive/tabs/TabColors.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

namespace orvand {

GroupingView::GroupingView(const Grouping& grouping, int patient, bool dicomSide)
    : groupingId_(grouping.id), patient_(patient), dicomSide_(dicomSide),
      fetchNotice_(new QLabel(TranslateText("Hämtar DICOM-bilderna, vänta..."))), scroller_(new QScrollArea),
      surface_(new QWidget), loaders_{*new ThumbnailLoader(this), *new ThumbnailLoader(this)},
      requestTimer_(new QTimer(this))
{
    setObjectName("groupingPage");
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(surface_);
    fetchNotice_->setObjectName("fetchNotice");
    fetchNotice_->setStyleSheet("background: navy; color: white; font-weight: bold; padding: 12px");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(scroller_, 0, 0);
    // In the same cell as the scroller and added after it, so the notice lies over the panels.
    layout->addWidget(fetchNotice_, 0, 0, Qt::AlignCenter);
    setFetching(false);

    // With no interval set it fires once the pending events are handled. Six panels that ask in
    // one go restart it six times but cause a single request.
    requestTimer_->setSingleShot(true);
    connect(requestTimer_, &QTimer::timeout, this, &GroupingView::requestPictures);

    const QColor background = StringToColor(settings::groupingBackground.text());
    for (const GroupPanel& panel : grouping.panels) {
        auto* view = panels_.emplace_back(new GroupPanelView(panel, background, loaders_, surface_));
        connect(view, &GroupPanelView::wantsPicture, requestTimer_, qOverload<>(&QTimer::start));
        connect(view, &GroupPanelView::pressed, this, [this, view] { select(view); });
        // Both loaders tell every panel of each arrival, and the panel picks out what is its own.
        for (ThumbnailLoader* loader : {&loaders_.pictures, &loaders_.icons})
            connect(loader, &ThumbnailLoader::arrived, view, &GroupPanelView::takeImages);
    }
    placePanels();
}

void GroupingView::distribute(const Thumbnail& picture, const QList<int>& codes)
{
    // Several panels may list the same picture, but each adds it once: with codes 3 and 5, a panel
    // that collects both still gets one call.
    for (GroupPanelView* view : std::as_const(panels_))
        if (std::ranges::any_of(codes, [view](int code) { return view->panel().collects(code); }))
            view->addPicture(picture);
}

std::vector<Thumbnail> GroupingView::shownPictures() const
{
    std::vector<Thumbnail> pictures;
    for (const GroupPanelView* view : panels_)
        if (const auto shown = view->shown())
            pictures.push_back(*shown);
    return pictures;
}

// Null deselects every panel, which also empties `selection`.
void GroupingView::select(GroupPanelView* panel)
{
    selected_ = panel;
    for (GroupPanelView* view : std::as_const(panels_))
        view->setSelected(view == panel);
}

std::vector<Thumbnail> GroupingView::selection() const
{
    // A grouping is printed as a whole.
    return selected_ ? shownPictures() : std::vector<Thumbnail>();
}

void GroupingView::ArrangeImageGroups()
{
    QList<FilledPanel> filled;
    for (const GroupPanelView* view : std::as_const(panels_))
        filled.append(view->filled());

    // Until rows have been found once, they win over the chosen mode; afterwards they are used
    // only if the mode is horizontal. Without any, `modeSettled_` stays false, so a later
    // arrangement that does find rows switches to them.
    if (!GetGroupRowPanels(filled, 1).isEmpty() && (!modeSettled_ || horizontal_)) {
        modeSettled_ = horizontal_ = true;
    } else if (horizontal_) {
        // Events are handled while the question is open, so the page may be deleted before the
        // answer; no member may be touched until this is checked.
        const QPointer alive(this);
        const Answer answer = AskYesNo(
            "Bildgrupperna är inställda på att grupperas Horisontellt, men det finns inga grupperade "
            "bildgrupper på den här fliken!\r\r"
            "Högerklicka på en bildgrupp och välj Redigera bildgruppering... och ställ in Gruppnummer på "
            "alla "
            "bildgrupper.\r\r"
            "Sortera bildgrupperna vertikalt istället?");
        if (!alive)
            return;
        // Any answer but Yes keeps the horizontal mode, so the question returns at the next
        // arrangement that finds no rows.
        horizontal_ = answer != Answer::Yes;
    }
    showArrangement(filled);
}

void GroupingView::showArrangement(const QList<FilledPanel>& filled)
{
    const Arrangement shown = horizontal_ ? arrangeInRows(filled) : arrangeInStacks(filled);
    for (qsizetype index = 0; index < panels_.size(); ++index) {
        panels_[index]->showPicture(shown[index]);
        // The hint comes after `showPicture` and only in stacks, for a panel whose `Hint` yields a
        // single panel.
        if (!horizontal_ && GetEqualGroupPanels(filled, filled[index].panel.Hint).size() == 1)
            panels_[index]->showCountHint();
    }
}

void GroupingView::showSameDate(const GroupPanelView& model)
{
    for (GroupPanelView* view : std::as_const(panels_))
        if (view != &model)
            view->showDate(model.shownText());
}

void GroupingView::setFetching(bool fetching)
{
    fetchNotice_->setVisible(fetching);
}

void GroupingView::setScaling(bool scaling)
{
    scaling_ = scaling;
    placePanels();
}

void GroupingView::setBackground(const QColor& color)
{
    // An invalid colour means the default surround.
    QPalette colors;
    colors.setColor(QPalette::Window, color.isValid() ? color : kSurroundColor);
    surface_->setPalette(colors);
}

void GroupingView::resizeEvent(QResizeEvent*)
{
    placePanels();
}

void GroupingView::placePanels()
{
    // Always from the design, so that rounding does not add up while the window is dragged.
    QList<QRect> bounds;
    for (const GroupPanelView* view : std::as_const(panels_))
        bounds.append(view->panel().bounds);
    // Fitted to the page's own size and not to the surface, whose size depends on the result.
    if (scaling_)
        bounds = scaledToFit(bounds, size());

    // Starts at the origin, so the margin left of and above the panels counts too. Panels 200 by
    // 100 at (10, 10) and (220, 10) give 420 by 110.
    QRect all(0, 0, 1, 1);
    for (qsizetype index = 0; index < panels_.size(); ++index) {
        panels_[index]->setGeometry(bounds[index]);
        all |= bounds[index];
    }
    // Unscaled, the minimum makes the scroller show bars when the window is smaller than the
    // design. Scaled, it is next to nothing, so that the surface can shrink with the window.
    surface_->setMinimumSize(scaling_ ? QSize(1, 1) : all.size());
}

void GroupingView::requestPictures()
{
    // Gathered anew from all the panels, not just those that signalled, and passed on even when
    // empty.
    std::vector<ThumbnailLoader::Wish> wishes;
    for (const GroupPanelView* view : std::as_const(panels_))
        if (const auto wish = view->pictureWish())
            wishes.push_back(*wish);
    loaders_.pictures.want(wishes);
}

} // namespace orvand
