#pragma once
// The attribute panel. It holds no data: its pages show the open document and write each edit to it.

#include <QWidget>

class QTabWidget;

namespace orvand {

class AttributeRows;
class CategoryPage;
class EditorDocument;
class EditorFrame;
class FilingPanel;
class FramePlayer;

class TDicomProperties : public QWidget {
public:
    explicit TDicomProperties(EditorFrame& frame);

    void showCategories();

private:
    /// The values of the setting DICOMProperyEditor\DefaultTab.
    enum Page { UserEdit, Categories, Drawing, ViewAll };

    void SetImage();
    void showStoredPage();
    void fillViewAll();
    void UpdateTagProperty(int groupId, int itemId);

    EditorDocument& document_;
    FilingPanel* filing_;
    FramePlayer* player_;
    QTabWidget* pages_;
    AttributeRows* userRows_;
    CategoryPage* categories_;
    AttributeRows* allRows_;
};

} // namespace orvand
