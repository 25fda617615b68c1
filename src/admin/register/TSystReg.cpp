/*
 * Runs the window around the register's pages: it decides which pages the user gets, builds each
 * one when it is first shown, and wraps every change of page in the same steps. showPage() goes
 * through leavePage(), which saves or undoes pending changes and rolls back, and then activate(),
 * which loads the new page in a fresh transaction. Tree clicks, saving, undoing and closing all
 * use these two functions. The pages share database_ through session_, so an uncommitted change
 * must not outlive the page that made it. current_ points into pages_, which is therefore filled
 * once, before the first page is shown.
 */
#include "admin/register/TSystReg.h"

#include "core/db/KeptConnections.h"
#include "core/settings/SettingDeclarations.h"

#include "admin/register/ListPage.h"
#include "admin/register/ReadOnlyView.h"
#include "core/context/CurrentUser.h"
#include "core/context/UserTypes.h"
#include "core/db/Catalogue.h"
#include "core/db/KeptConnections.h"
#include "core/forms/Forms.h"
#include "core/forms/Visibility.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

namespace orvand {

namespace {

bool hasSecurityUser(Connection& db)
{
    return db.exists("SELECT 1 FROM USERS WHERE USERTYPE = ANY(:types)",
                     {{"types", spellingsOf(securityUserType)}});
}

bool hasDirectorySecurityUser(Connection& db)
{
    // The table is looked for first, because a query on a missing table would fail. The comparison
    // ignores case and accepts both the translated word and the English one.
    return checkIfTableExists(db, "ULVENORADACCESS") &&
           db.exists(
               "SELECT 1 FROM ULVENORADACCESS WHERE UPPER(ULVUSERTYPE) IN (UPPER(:translated), 'SECURITY')",
               {{"translated", TranslateText("Security")}});
}

} // namespace

TSystReg::TSystReg(ModuleContext& context, RegisterHooks hooks, QWidget* parent)
    : QDialog(parent),
      database_(context.hostConnection.settings(), Connection::Mode::Standing), session_{context, database_,
                                                                                         std::move(hooks)},
      tree_(new QTreeWidget), heading_(new QLabel), stack_(new QStackedWidget)
{
    setObjectName("SystReg");
    setWindowTitle("Systemregister");
    buildLayout();
    InitializeForm(this);
    // Whatever page or dialog writes a row, it writes through this connection.
    if (context.isReadOnly())
        database_.refuseWrites(writeRightRefusal());
    // Set before the connection is opened, so that no write can come ahead of it.
    database_.beforeWriting = [&context](bool inTransaction) { confirmCurrentUser(context, inTransaction); };
    if (context.keptConnections)
        context.keptConnections->keep("SystReg.Database2", database_);
    // The order matters: addPages() may query the open database to decide on the security pages,
    // and showPage() needs the list that it builds. The tree's signals are connected afterwards,
    // so showing the first page does not also call followTree(). With no permitted page,
    // showPage() finds no match and shows nothing.
    connectDatabase();
    addPages();
    showPage(pageNames().value(0));
    // Queued, so that a question about the page being left does not open in the middle of a click.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &TSystReg::followTree, Qt::QueuedConnection);
    // A click on a heading leads to its first page; the arrow keys must be able to pass it.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->childCount() == 0)
            return;
        // Descends through nested headings down to a page. Making that item current is what then
        // brings followTree() into play.
        while (item->childCount() > 0)
            item = item->child(0);
        tree_->setCurrentItem(item);
    });
}

// The pages use the session, so they must go before it does.
TSystReg::~TSystReg()
{
    delete stack_;
    // Ends what keep() began in the constructor, while database_ still exists.
    if (session_.context.keptConnections)
        session_.context.keptConnections->release(database_);
}

void TSystReg::buildLayout()
{
    tree_->setObjectName("pageTree");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setIndentation(fontMetrics().height() * 3 / 4);
    heading_->setStyleSheet("font-weight: bold");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto addButton = [&](const QString& name, const QString& caption, const QString& icon,
                               auto command) {
        auto* button = new QPushButton(themeIcon(icon), caption);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command);
        buttons->addWidget(button);
        return button;
    };
    for (QPushButton* changing : {addButton("saveButton", "Spara", "document-save", &TSystReg::save),
                                  addButton("undoButton", "Ångra", "edit-undo", &TSystReg::undo)})
        changing->setEnabled(!session_.context.isReadOnly());
    // QDialog::reject() calls done(), so this button, Escape and the window's close button all
    // pass through leavePage().
    addButton("closeButton", "Återgå", "window-close", &TSystReg::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(tree_, 0, 0, 2, 1);
    layout->addWidget(heading_, 0, 1);
    layout->addWidget(stack_, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    const int line = fontMetrics().height();
    // With a line height of 16 the window asks for 1440 by 752; where 1280 by 720 is available it
    // gets 1178 by 662.
    resize(QSize(line * 90, line * 47).boundedTo(screen()->availableSize() * 0.92));
}

void TSystReg::connectDatabase()
{
    try {
        // A failure is reported but does not stop the constructor. The window opens without a
        // connection, and maySeeSecurityPages() allows for that.
        database_.open();
    } catch (const std::exception& error) {
        const TDBConnection& names = session_.context.DBConnection;
        ShowError(TranslateText("Det gick inte att ansluta till databasen ") + names.ServerName + ": " +
                  names.Databasename + "\r\r" + errorText(error));
    }
}

// A check that fails counts as "there is a security user".
bool TSystReg::maySeeSecurityPages()
{
    // A system user gets these pages only as long as no security user exists, so that the first
    // one can be set up. For others, or without a connection, the user's own type decides.
    if (!session_.context.isSystemUser() || !database_.isOpen())
        return session_.context.isSecurityUser();
    if (settings::directoryLogIn.isOn()) {
        return guardedValue("Det gick inte att kontrollera AD säkerhetsanvändaren!", false,
                            [&] { return !hasDirectorySecurityUser(database_); });
    }
    return guardedValue("Det gick inte att kontrollera säkerhetsanvändaren!", false,
                        [&] { return !hasSecurityUser(database_); });
}

void TSystReg::addPages()
{
    // Worked out once, so a user's pages stay the same while the window is open. An audience
    // missing from this map makes at() throw, so a new one needs an entry here.
    const std::map<Audience, bool> allowed{
        {Audience::Everybody, true},
        {Audience::Administrators, !isRestrictedUser(session_.context.user.CurrentUserType)},
        {Audience::Security, maySeeSecurityPages()}};
    for (const PageEntry& entry : registerPages()) {
        // isAvailable is asked only after the audience has been accepted; a page without it is
        // always available.
        if (allowed.at(entry.audience) && (!entry.isAvailable || entry.isAvailable(session_)))
            pages_.push_back({entry, treeItem(entry.path)});
    }
    tree_->expandAll();
    const QAbstractItemView& view = *tree_;
    // On a small or highly scaled screen the pages need the room more than the longest page name.
    const int wanted = view.sizeHintForColumn(0) + fontMetrics().height() * 2;
    tree_->setFixedWidth(std::min(wanted, screen()->availableSize().width() * 3 / 10));
}

QTreeWidgetItem* TSystReg::treeItem(const QStringList& path)
{
    QTreeWidgetItem* item = tree_->invisibleRootItem();
    for (const QString& caption : path) {
        // An item turns bold once something is placed under it, so headings stand out and pages do
        // not.
        if (item != tree_->invisibleRootItem()) {
            QFont bold = tree_->font();
            bold.setBold(true);
            item->setFont(0, bold);
        }
        // Only the last child is compared, so pages under one heading must be neighbours in
        // registerPages(): A/B followed by A/C share one A, but with another heading between them
        // A would appear twice. For an empty parent the index is -1 and child() gives null. The
        // caption is compared untranslated, since the visible text has been altered.
        QTreeWidgetItem* last = item->child(item->childCount() - 1);
        if (!last || last->data(0, Qt::UserRole) != caption) {
            last = new QTreeWidgetItem(item, {TranslateText(caption).remove('&').trimmed()});
            last->setData(0, Qt::UserRole, caption);
        }
        item = last;
    }
    return item;
}

QStringList TSystReg::pageNames() const
{
    QStringList names;
    for (const Page& page : pages_)
        names << page.entry.name;
    return names;
}

RegisterPage* TSystReg::currentPage() const
{
    return current_ ? current_->widget : nullptr;
}

RegisterPage* TSystReg::showPage(const QString& name)
{
    const qsizetype index = pageNames().indexOf(name);
    Page* page = index >= 0 ? &pages_[index] : nullptr;
    // Asking for the page already on show skips all this: nothing is saved or reloaded. The checks
    // run in this order so that the user is not asked about changes for a name that leads nowhere.
    if (page && page != current_ && leavePage()) {
        // Built on the first visit and kept afterwards. current_ moves only when the widget
        // exists, so a current page always has one.
        if (!page->widget)
            createWidget(*page);
        current_ = page;
        heading_->setText(page->item->text(0));
        // The page's parent is the scroll area's viewport, and the viewport's parent is the scroll
        // area that createWidget() put into the stack.
        stack_->setCurrentWidget(page->widget->parentWidget()->parentWidget());
        activate();
    }
    // Also runs after a refused change, to put the selection back on the page still showing. The
    // followTree() call that this may queue finds that page current and does nothing more.
    if (current_)
        tree_->setCurrentItem(current_->item);
    return page == current_ ? currentPage() : nullptr;
}

void TSystReg::createWidget(Page& page)
{
    page.widget = page.entry.make(session_);
    page.widget->setObjectName(page.entry.name);
    InitializeForm(page.widget);
    SetVisibleComponents(page.widget, session_.context.user.CurrentUserType);
    // Enter in a field must not press whichever button happens to come first.
    for (QPushButton* button : page.widget->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    if (session_.context.isReadOnly()) {
        RegisterPage& shown = *page.widget;
        for (ListPage* list : shown.findChildren<ListPage*>()) {
            list->refuseChanges(writeRightRefusal());
            // Connected after the page's own handlers, which may enable buttons for the new row.
            connect(list, &ListPage::currentChanged, &shown, [&shown] { showReadOnly(shown); });
        }
    }

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(page.widget);
    stack_->addWidget(scroller);
}

void TSystReg::followTree()
{
    // Because the call is queued, the tree is asked for its item now. Headings have no entry in
    // pages_ and are passed over.
    const auto chosen = std::ranges::find(pages_, tree_->currentItem(), &Page::item);
    if (chosen != pages_.end())
        guarded("Följande fel har uppstått: ", [&] { showPage(chosen->entry.name); });
}

void TSystReg::activate()
{
    // Ends the old transaction, so that the page reads current data. The page's bound settings are
    // filled in before its own load() runs.
    database_.rollback();
    guarded("Följande DATABASFEL har uppstått: ", [&] {
        currentPage()->settings().load();
        currentPage()->load();
    });
    if (session_.context.isReadOnly())
        showReadOnly(*currentPage());
}

bool TSystReg::leavePage()
{
    RegisterPage* page = currentPage();
    if (!page)
        return true;
    // "Yes" must lead to a successful save, or the user stays on the page with the input intact.
    // Any other answer undoes the changes and leaves.
    if (!session_.context.isReadOnly() && page->isChanged()) {
        if (AskYesNo("Spara ändringar?") != Answer::Yes)
            undo();
        else if (!save())
            return false;
    }
    // An error in leave() does not hold the user back. Whatever is still uncommitted afterwards is
    // dropped, so the next page does not inherit it.
    guarded("Det gick inte att spara uppgifterna!", [&] { page->leave(); });
    database_.rollback();
    return true;
}

bool TSystReg::save()
{
    // Checked here as well as on the button, because save() can be called directly.
    if (session_.context.isReadOnly()) {
        ShowMessageText(writeRightRefusal());
        return false;
    }
    // When the page refuses or fails, nothing is committed and activate() is not reached, so the
    // fields keep what was typed. The commit is guarded separately, with its own message, and its
    // failure has the same effect.
    if (!guardedValue("Det gick inte att spara uppgifterna!", false, [&] { return currentPage()->save(); }))
        return false;
    if (!guarded("Det gick inte att spara transaktionen!", [&] { database_.commit(); }))
        return false;
    activate();
    return true;
}

void TSystReg::undo()
{
    guarded("Följande DATABASFEL har uppstått: ", [&] { currentPage()->undo(); });
    // Reloads even when the page's undo() fails, so that the fields show what is stored.
    activate();
}

void TSystReg::done(int result)
{
    // The window stays open if the user wants to save and the save does not succeed.
    if (leavePage())
        QDialog::done(result);
}

} // namespace orvand
