#pragma once
// The window in which a grouping's panels are laid out and described. "Spara" stores and commits the
// grouping by itself, and the window is accepted only then.

#include "archive/groupings/Grouping.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace orvand {

class Connection;
class PanelCanvas;
class PanelProperties;
struct ModuleContext;

struct GroupingEditorOptions {
    /// 0 makes a new grouping.
    int groupingId = 0;
    /// Whom a new grouping is for.
    std::optional<int> caregiver{};
    bool lockCaregiver = false;
    /// How much of a layout the archive shows without scrolling; marked on the canvas when valid.
    QSize visibleArea{};
};

class TfrmBildGrupp : public QDialog {
public:
    /// Shows the window modally and reports every failure. Gives the id of the grouping that was saved.
    static std::optional<int> edit(ModuleContext& context, Connection& db,
                                   const GroupingEditorOptions& options, QWidget* parent);

    /// Throws when the grouping cannot be read.
    TfrmBildGrupp(ModuleContext& context, Connection& db, const GroupingEditorOptions& options,
                  QWidget* parent = nullptr);

    int groupingId() const { return grouping_.id; }

    void accept() override;

private:
    QLayout* buildTopBar();
    QWidget* buildCanvas();
    QWidget* buildSideColumn();
    void fillOwners();

    void addPanel(const GroupPanel& panel);
    void deletePanel();
    void showSelected();
    void applyEdit(const std::function<void(GroupPanel&)>& edit);
    void exportFile();
    void importFile();

    ModuleContext& context_;
    Connection& db_;
    /// As it was read, to tell what the user changed and whether another changed the same meanwhile.
    const Grouping loaded_;
    Grouping grouping_;
    QLineEdit* name_;
    QComboBox* caregiver_;
    QComboBox* clinic_;
    QListWidget* list_;
    PanelCanvas* canvas_;
    PanelProperties* properties_;
};

} // namespace orvand
