#pragma once
// The system register's window: a tree of pages, "Spara", "Ångra" and "Återgå". It has a database
// connection of its own, whose one transaction belongs to the page on show.

#include "admin/register/RegisterPage.h"
#include "admin/register/RegisterPages.h"

#include <QDialog>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvand {

class TSystReg : public QDialog {
public:
    explicit TSystReg(ModuleContext& context, RegisterHooks hooks = {}, QWidget* parent = nullptr);
    ~TSystReg() override;

    /// The pages that the current user may see.
    QStringList pageNames() const;
    /// Leaves the current page and shows the named one; the window need not be visible. Null when
    /// the user may not see that page, or stays on the current one because its save was refused.
    RegisterPage* showPage(const QString& name);
    RegisterPage* currentPage() const;

    bool save();
    void undo();

    void done(int result) override;

private:
    struct Page {
        PageEntry entry;
        QTreeWidgetItem* item = nullptr;
        RegisterPage* widget = nullptr;
    };

    void buildLayout();
    void connectDatabase();
    bool maySeeSecurityPages();
    void addPages();
    QTreeWidgetItem* treeItem(const QStringList& path);
    void createWidget(Page& page);
    void followTree();
    void activate();
    bool leavePage();

    Connection database_;
    RegisterSession session_;
    std::vector<Page> pages_;
    Page* current_ = nullptr;
    QTreeWidget* tree_;
    QLabel* heading_;
    QStackedWidget* stack_;
};

} // namespace orvand
