#pragma once
// A site with an archive, and a report window on top of it as the user works it.

#include "archive/Archive.h"
#include "core/widgets/TUppfoljning.h"
#include "output/reports/ReportWindow.h"
#include "support/core/Widgets.h"
#include "support/output/OutputSite.h"

namespace orvand {

/// Ticks exactly these values of a filter box.
void tick(const QWidget& window, const QString& box, const QStringList& values);
void setDays(const QWidget& window, const QString& range, QDate from, QDate to);

class ReportSite : public OutputSite {
public:
    void open(std::unique_ptr<ReportProvider> provider);
    void check(const QString& name, bool checked = true);
    void chooseIn(const QString& radioGroup, int index);
    /// Clicks "Skapa rapport" and gives the thumbnails.
    std::vector<Thumbnail> run();
    QStringList lines() const;
    ThumbnailGrid& grid() const { return child<ThumbnailGrid>(*window, "reportGrid"); }
    /// Right-clicks a thumbnail.
    QMenu& menuOf(const Thumbnail& item);
    /// Clicks an export button with `outbox` as the chosen folder.
    void exportWith(const QString& button);
    /// The names and the contents of all files in `outbox`.
    QString everythingExported() const;

    Archive archive{context};
    std::unique_ptr<ReportWindow> window;
};

} // namespace orvand
