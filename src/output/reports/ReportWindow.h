#pragma once
// The picture reports' window: a provider's selection beside its hits, as thumbnails or as a list, and
// what can be done with them. Only "Byt till denna patient" changes the active patient.

#include "output/reports/ReportProvider.h"

#include <QDialog>

#include <memory>

class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace orvand {

class Archive;
class ThumbnailGrid;

class ReportWindow : public QDialog {
public:
    ReportWindow(Archive& archive, std::unique_ptr<ReportProvider> provider, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* buildButtons();
    void connectViews();

    void createReport();
    void clearReport();
    void append(ReportHits hits);
    /// The caption's count and the output buttons, after the hits have changed.
    void showCount();
    /// Brings the hits from `first` on into the view that is shown.
    void fillView(std::size_t first);
    void changeView();
    const ReportHit* find(ThumbnailId id) const;
    void removeWhere(const std::function<bool(const Thumbnail&)>& unwanted);
    void removeMarked();
    void dropUnreadable(ThumbnailId id);

    void showMenu(const ReportHit& hit, const QPoint& position);
    void addAnalyses(QMenu& menu, const Thumbnail& item);
    void openHit(ReportHit hit);
    int patientOf(const Thumbnail& item) const;
    void switchPatient(const Thumbnail& item);
    void openInCephalometry(const Thumbnail& item, int analysis, int prognosis);
    void compareMarked();
    void showSlides();
    void exportHtml();
    void copy();
    void saveList();

    Archive& archive_;
    ModuleContext& context_;
    ReportProvider* provider_;
    const ReportProvider::Style style_;
    QStackedWidget* views_;
    ThumbnailGrid* grid_;
    QListWidget* list_;
    QCheckBox* asList_;
    QList<QPushButton*> outputButtons_;
    /// In the order of the shown view's items.
    ReportHits hits_;
};

} // namespace orvand
