#include "shell/window/TOrvandMainForm.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace orvand {

namespace {

struct MenuTitle {
    WindowRegion region;
    const char* name;
    const char* caption;
};

constexpr MenuTitle menuTitles[] = {
    {WindowRegion::FileMenu, "Arkiv1", "&Arkiv"},
    {WindowRegion::XrayMenu, "Digitalrntgen1", "Digital röntgen"},
    {WindowRegion::ReportMenu, "Rapporter1", "&Rapporter"},
    {WindowRegion::ViewMenu, "Visa1", "Visa"},
    {WindowRegion::SystemMenu, "System1", "&System"},
    {WindowRegion::HelpMenu, "helpMenu", "&Hjälp"},
};

const LayoutEntry& entryOf(Place place)
{
    return *std::ranges::find(mainWindowLayout(), place, &LayoutEntry::place);
}

/// A column or row that takes no room while it is empty.
QWidget* makeBox(QBoxLayout::Direction direction, int spacing)
{
    auto* box = new QWidget;
    auto* layout = new QBoxLayout(direction, box);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    return box;
}

QToolButton* makeSideButton(QAction* action)
{
    auto* button = new QToolButton;
    button->setObjectName(action->objectName() + "Button");
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIconSize({22, 22});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Unlike a tool bar, a plain layout does not follow its action's visibility.
    const auto follow = [button, action] { button->setHidden(!action->isVisible()); };
    QObject::connect(action, &QAction::visibleChanged, button, follow);
    if (!action->isVisible())
        follow();
    return button;
}

void replaceActions(QWidget& widget, const QList<QAction*>& actions)
{
    for (QAction* old : widget.actions()) {
        widget.removeAction(old);
        if (old->isSeparator())
            old->deleteLater();
    }
    for (QAction* action : actions) {
        if (!action) {
            action = new QAction(&widget);
            action->setSeparator(true);
        }
        widget.addAction(action);
    }
}

} // namespace

TOrvandMainForm::TOrvandMainForm()
    : writerCommands_(new QActionGroup(this)), buttonBar_(addToolBar(QString()))
{
    setObjectName("OrvandMainForm");
    setWindowTitle("Orvand");
    setWindowIcon(themeIcon("folder-pictures"));
    setContextMenuPolicy(Qt::NoContextMenu);
    // Placed here, not by the window manager: the first dialog is centred on it before it is on screen.
    const QRect room = screen()->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                    QSize(1200, 700).boundedTo(room.size() * 0.92), room));

    writerCommands_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    buttonBar_->setObjectName("buttonBar");
    buttonBar_->setMovable(false);
    buttonBar_->setIconSize({22, 22});
    buttonBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buildMenus();
    buildCentre();
    InitializeForm(this);

    QAction* addPicture = menus_[WindowRegion::AddPictureMenu]->menuAction();
    addPicture->setObjectName("btAddBild");
    addPicture->setIcon(themeIcon("insert-image"));
    place(Place::AddPictureButton, addPicture);
}

void TOrvandMainForm::buildMenus()
{
    menuBar()->setObjectName("MainMenu1");
    for (const MenuTitle& title : menuTitles) {
        QMenu* menu = menuBar()->addMenu(title.caption);
        menu->setObjectName(title.name);
        menus_[title.region] = menu;
    }
    auto* addPicture = new QMenu("Lägg till bild...", this);
    addPicture->setObjectName("addPictureMenu");
    menus_[WindowRegion::AddPictureMenu] = addPicture;
}

void TOrvandMainForm::buildCentre()
{
    workArea_ = makeBox(QBoxLayout::LeftToRight, 0);
    auto* row = static_cast<QBoxLayout*>(workArea_->layout());
    QWidget* side = makeBox(QBoxLayout::TopToBottom, 4);
    side->setObjectName("sidePanel");
    side->layout()->setContentsMargins(6, 6, 6, 6);
    row->addWidget(side);

    for (const LayoutEntry& entry : mainWindowLayout()) {
        if (entry.region != WindowRegion::SidePanel && entry.region != WindowRegion::Middle)
            continue;
        QWidget* holder = holders_[entry.place] = makeBox(QBoxLayout::TopToBottom, 4);
        if (entry.region == WindowRegion::SidePanel)
            side->layout()->addWidget(holder);
        else
            row->addWidget(holder, entry.place == Place::Archive ? 1 : 0);
        holder->hide();
    }
    static_cast<QBoxLayout*>(side->layout())->addStretch();

    pnlSecurity_ = new QLabel("Säkerhetsanvändare inloggad. Kommer endast åt Systemregistret och Loggen");
    pnlSecurity_->setObjectName("pnlSecurity");
    pnlSecurity_->setAlignment(Qt::AlignCenter);

    QWidget* centre = makeBox(QBoxLayout::TopToBottom, 0);
    centre->layout()->addWidget(workArea_);
    centre->layout()->addWidget(pnlSecurity_);
    setCentralWidget(centre);
}

void TOrvandMainForm::place(Place place, QAction* action)
{
    // A disabled group overrules its actions without disturbing the state that their owners set.
    if (entryOf(place).access == PlaceAccess::Writer && !action->actionGroup())
        writerCommands_->addAction(action);
    // Left to itself, a button drops the dots that announce a dialog.
    if (action->text().endsWith("..."))
        action->setIconText(action->text().remove('&'));
    if (holders_.contains(place))
        this->place(place, makeSideButton(action));
    else
        actions_[place].append(action);
    arrange();
}

void TOrvandMainForm::place(Place place, QWidget* widget)
{
    QWidget* holder = holders_.at(place);
    holder->layout()->addWidget(widget);
    holder->show();
    arrange();
}

QAction* TOrvandMainForm::addCommand(Place place, const QString& name, const QString& caption,
                                     const std::function<void()>& run, const QString& icon)
{
    auto* action = new QAction(TranslateText(caption), this);
    action->setObjectName(name);
    if (!icon.isEmpty())
        action->setIcon(themeIcon(icon));
    connect(action, &QAction::triggered, this,
            [run] { guarded("Ett ohanterat fel har uppstått i programmet!", run); });
    this->place(place, action);
    return action;
}

void TOrvandMainForm::hideCommands(std::initializer_list<Place> places)
{
    for (const Place place : places) {
        for (QAction* action : actions_[place]) {
            if (action)
                action->setVisible(false);
        }
    }
    arrange();
}

void TOrvandMainForm::applyRights(const TUlvenorUser& user, bool remoteSession)
{
    userType_ = user.CurrentUserType;
    remoteSession_ = remoteSession;
    writerCommands_->setEnabled(!user.userTypeIsReadOnly);
    arrange();
}

bool TOrvandMainForm::isAllowed(PlaceAccess access) const
{
    const bool security = userType_ == TUserTypes::utSecurity;
    const bool administrator = security || userType_ == TUserTypes::utSystem;
    switch (access) {
    case PlaceAccess::Everybody:
        return true;
    case PlaceAccess::Clinical:
    case PlaceAccess::Writer:
        return !security;
    case PlaceAccess::Administrator:
        return administrator;
    case PlaceAccess::RemoteAdministrator:
        return administrator && remoteSession_;
    }
    return false;
}

/// The region's allowed actions in order; null stands for a separator.
QList<QAction*> TOrvandMainForm::actionsOf(WindowRegion region) const
{
    QList<QAction*> found;
    bool separate = false;
    for (const LayoutEntry& entry : mainWindowLayout()) {
        if (entry.region != region)
            continue;
        separate |= entry.startsGroup;
        const auto placed = actions_.find(entry.place);
        if (placed == actions_.end() || !isAllowed(entry.access))
            continue;
        for (QAction* action : placed->second) {
            if (!action)
                continue;
            // Tool bars do not fold a separator away that has only hidden buttons after it.
            if (action->isVisible() && std::exchange(separate, false) && !found.isEmpty())
                found.append(nullptr);
            found.append(action);
        }
    }
    return found;
}

void TOrvandMainForm::arrange()
{
    for (const auto& [region, menu] : menus_) {
        replaceActions(*menu, actionsOf(region));
        menu->menuAction()->setVisible(!menu->actions().isEmpty());
    }
    replaceActions(*buttonBar_, actionsOf(WindowRegion::ButtonBar));

    // The host may have added menus of its own, so the bar is not emptied.
    for (const LayoutEntry& entry : mainWindowLayout()) {
        if (entry.region != WindowRegion::MenuBar)
            continue;
        for (QAction* action : actions_[entry.place]) {
            menuBar()->removeAction(action);
            if (action && isAllowed(entry.access))
                menuBar()->addAction(action);
        }
    }

    const bool clinical = isAllowed(PlaceAccess::Clinical);
    workArea_->setVisible(clinical);
    workArea_->setEnabled(clinical);
    buttonBar_->setVisible(clinical);
    pnlSecurity_->setVisible(!clinical);
}

void TOrvandMainForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace orvand
