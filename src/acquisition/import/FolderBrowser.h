// Shows a folder's pictures fifteen at a time, each with a box to tick.
#pragma once

#include "acquisition/import/FolderListing.h"
#include "archive/grid/Thumbnail.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace orvand {

class ThumbnailGrid;

class FolderBrowser : public QWidget {
public:
    explicit FolderBrowser(QWidget* parent = nullptr);

    void showFolder(const QString& folder);
    /// Ends with a slash.
    QString folder() const { return folder_; }
    /// In the order of ticking.
    QStringList tickedFiles() const;
    void tickAll(bool ticked);
    void clear();

private:
    QToolButton* pageButton(const char* name, const QString& icon, const QString& hint, int direction);
    void connectGrid();
    void sortChosen(int index);
    void ShowPicturePage(qsizetype first);
    QString fileOf(ThumbnailId id) const;

    ThumbnailGrid* grid_;
    QLabel* folderLabel_;
    QLabel* countLabel_;
    QComboBox* sortOrder_;
    QToolButton* previous_;
    QToolButton* next_;
    QString folder_;
    QList<TFileNameSize> fileList_;
    qsizetype first_ = 0;
};

} // namespace orvand
