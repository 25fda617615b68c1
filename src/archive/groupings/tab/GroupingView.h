#pragma once
// The panels of one grouping, as its tab shows them for one patient.

#include "archive/groupings/tab/PanelTarget.h"
#include "archive/tabs/TabProviders.h"

class QLabel;
class QScrollArea;

namespace orvand {

class GroupingView : public GroupingPage {
public:
    GroupingView(const Grouping& grouping, int patient, bool dicomSide);

    int groupingId() const { return groupingId_; }
    int patient() const { return patient_; }
    bool isDicomSide() const { return dicomSide_; }
    const QList<GroupPanelView*>& panels() const { return panels_; }
    PanelTarget targetOf(GroupPanelView& panel) const
    {
        return {patient_, panel.panel(), dicomSide_, &panel};
    }

    /// Lists the picture in every panel that collects one of the codes.
    void distribute(const Thumbnail& picture, const QList<int>& codes);
    /// What the panels show, in their order.
    std::vector<Thumbnail> shownPictures() const;
    void select(GroupPanelView* panel);

    /// Chooses the picture that each panel shows. The first time, rows win whenever there are any.
    void ArrangeImageGroups();
    bool isHorizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal) { horizontal_ = horizontal; }
    /// Every other panel shows its picture of the date that `model` shows, or none.
    void showSameDate(const GroupPanelView& model);
    /// Says that the pictures are on their way, so that empty panels are not taken for the answer.
    void setFetching(bool fetching);
    /// Whether the panels follow the window's size.
    void setScaling(bool scaling);

    std::vector<Thumbnail> selection() const override;
    void setBackground(const QColor& color) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showArrangement(const QList<FilledPanel>& filled);
    void placePanels();
    void requestPictures();

    int groupingId_;
    int patient_;
    bool dicomSide_;
    QLabel* fetchNotice_;
    QScrollArea* scroller_;
    QWidget* surface_;
    PanelLoaders loaders_;
    QTimer* requestTimer_;
    QList<GroupPanelView*> panels_;
    GroupPanelView* selected_ = nullptr;
    bool scaling_ = false;
    bool horizontal_ = false;
    bool modeSettled_ = false;
};

} // namespace orvand
