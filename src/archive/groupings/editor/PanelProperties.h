#pragma once
// The three pages of the grouping editor that describe the selected panel: what it shows, how pictures
// are stored from it, and what is done to them first.

#include "archive/groupings/Grouping.h"

#include <QTabWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidgetItem;
class QSpinBox;

namespace orvand {

class CategoryList;
class Connection;
class PostProcessingList;
class RadioGroup;

class PanelProperties : public QTabWidget {
    Q_OBJECT

public:
    /// Changes one property and leaves the rest, which this site's lists may not be able to show.
    using Edit = std::function<void(GroupPanel&)>;

    PanelProperties();

    /// Reads the site's categories, tabs and DICOM lists. Throws.
    void fillLists(Connection& db, bool dicomAvailable);
    void showPanel(const GroupPanel& panel);
    std::optional<int> categoryNamed(const QString& name) const;

Q_SIGNALS:
    /// Only for what the user does.
    void edited(const orvand::PanelProperties::Edit& edit);

private:
    QWidget* buildDisplayPage();
    QWidget* buildStoragePage();
    QWidget* buildProcessingPage();
    void connectFields();
    void fillDicomLists(Connection& db);
    void takeTicks(const QListWidgetItem* clicked);

    CategoryList* categories_;
    CategoryList* modalities_;
    CategoryList* sopClasses_;
    QSpinBox* groupNumber_;
    QCheckBox* fullSize_;
    QComboBox* tab_;
    RadioGroup* fileType_;
    QComboBox* target_;
    QComboBox* modality_;
    QComboBox* sopClass_;
    QLineEdit* studyDescription_;
    PostProcessingList* processing_;
};

} // namespace orvand
