#pragma once
// How DICOM tabs and grouping tabs get their content. The archive decides which tabs there are and when
// one is shown or left; the providers fill them. Errors may be thrown: the archive reports them.

#include "archive/grid/Thumbnail.h"
#include "archive/patient/ActivePatient.h"
#include "archive/tabs/ArchiveTab.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace orvand {

class ThumbnailGrid;

class DicomTabProvider {
public:
    virtual ~DicomTabProvider() = default;

    /// Reads the image sources' configuration again, at every rebuild; false when there is no source.
    virtual bool reloadSources() = 0;
    /// The modality and attribute tabs, with the counts that can be had without waiting for a server.
    virtual std::vector<ArchiveTab> CreateDicomTabs(const ActivePatient& patient) = 0;
    /// Gets the same tabs again once the servers have answered, unless stopLookups came first.
    std::function<void(std::vector<ArchiveTab>)> counted;
    virtual void stopLookups() {}
    /// Fills the grid, now or later. Tabs of hidden modalities never get here.
    virtual void showTab(const ArchiveTab& tab, const ActivePatient& patient, ThumbnailGrid& grid) = 0;
    /// The grid is about to show something else: a fetch that ends after this must add nothing.
    virtual void leaveTab() = 0;

    virtual bool IsDicomFetchRunning() const = 0;
    virtual void AbortDicomFetch() = 0;

    /// `loaded` is called later, unless stopLookups comes first; with a null picture when no source has it.
    virtual void LoadDicomIconImage(const ActivePatient& patient, const QString& sopInstanceUid,
                                    std::function<void(const QImage&)> loaded) = 0;
};

/// The panels of a grouping tab. They lie above the tab's grid, which shows only while it has items.
class GroupingPage : public QWidget {
public:
    using QWidget::QWidget;

    /// The picture of the selected panel, if any.
    virtual std::vector<Thumbnail> selection() const = 0;
    /// An invalid colour stands for the program's own surround.
    virtual void setBackground(const QColor& color) = 0;
};

class GroupingTabProvider {
public:
    virtual ~GroupingTabProvider() = default;

    /// The archive owns the page, and deletes it when the tab is left.
    virtual GroupingPage* createPage(const ArchiveTab& tab, const ActivePatient& patient) = 0;
};

} // namespace orvand
