/*
 * Builds a page with the site's archive tabs and picture spacing on the left, and the image
 * groupings with their background colour on the right. Only the right half is opened to restricted
 * users. The constructor wires up the lists and controls, while load fills them and first creates
 * the fixed tabs if the site has none. The caregiver from ownCaregiver decides both which
 * groupings are listed and what the editor lets the user change.
 */
#include "admin/tabs/ArchiveTabsPage.h"

#include "admin/patients/DialogParts.h"
#include "admin/register/TDBColorPanel.h"
#include "admin/tabs/ArchiveTabList.h"
#include "archive/groupings/editor/TfrmBildGrupp.h"
#include "archive/tabs/TabCatalog.h"
#include "archive/tabs/TabColors.h"
#include "core/forms/Visibility.h"
#include "core/schema/Schema.h"
#include "core/settings/SettingDeclarations.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"

#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvand {

namespace {

const QString kGroupingKey = "PATBILDGRUPPERING_IX";

/// The values of PATBILDGRUPPERING.FLIKNR.
enum GroupingState { Shown = -1, Hidden = 0 };

// A NULL name means that the grouping is tied to no clinic or caregiver in particular, so the cell
// reads "(Alla)" instead of staying blank.
ListPage::Column ownerColumn(const QString& title, const QString& field)
{
    return {title, field, 18, [field](const Row& row) {
                return row.isNull(field) ? TranslateText("(Alla)") : row.text(field);
            }};
}

} // namespace

ArchiveTabsPage::ArchiveTabsPage(RegisterSession& session)
    : RegisterPage(session), tabs_(new ArchiveTabList(db())),
      groupings_(new ListPage("groupings", {{"Gruppnamn", "GRUPPNAMN"},
                                            ownerColumn("Klinik", "KLINIK"),
                                            ownerColumn("Vardgivare", "VARDGIVARE")})),
      background_(named<TDBColorPanel>("groupingBackground"))
{
    setUpGroupings();
    auto* spacing = new QSpinBox;
    // Narrower than the setting, which also holds "the program's own" below 1: the box shows that as 1.
    spacing->setRange(1, 10);
    settings().bind(spacing, settings::thumbnailSpacing, copyTo(context().startup.thumbnailSpacing));
    auto* spacingLine = new QHBoxLayout;
    spacingLine->addWidget(new QLabel("Mellanrum på bilderna:"));
    spacingLine->addWidget(spacing);
    spacingLine->addStretch();

    // A widget, so that it leaves no gap when it is hidden from a restricted user.
    auto* siteWide = new QWidget;
    auto* left = new QVBoxLayout(siteWide);
    left->setContentsMargins({});
    auto* layout = new QHBoxLayout(this);
    // The stretch factors 2 and 3 share the width, so the groupings get three fifths of it.
    layout->addWidget(siteWide, 2);
    left->addWidget(tabs_->inGroup("Statiska flikar (icke DICOM)"));
    left->addLayout(spacingLine);
    layout->addWidget(allowForRestrictedUsers(groupingGroup()), 3);
}

void ArchiveTabsPage::setUpGroupings()
{
    groupings_->setSource("PATBILDGRUPPERING", kGroupingKey, [this] { return groupings(); });
    // Compares with Hidden alone, so any other value of FLIKNR is drawn in the normal style.
    groupings_->setRowStyle([](const Row& grouping) {
        return grouping.integer("FLIKNR") == Hidden ? ListPage::RowStyle{.text = Qt::red, .italic = true}
                                                    : ListPage::RowStyle();
    });
    // An empty number asks editGrouping for a new grouping.
    groupings_->onAdd([this] { editGrouping({}); });
    groupings_->onEdit([this](const Row& grouping) { editGrouping(grouping.integer(kGroupingKey)); });
    groupings_->onDelete([this](const Row& grouping) { removeGrouping(grouping); });
    // Makes the handler for a row button from its question and the state to store. The inner
    // lambda copies both, because they are parameters of this call and are gone by the time the
    // button is pressed.
    const auto change = [this](const QString& question, int state) {
        return [=, this](const Row& grouping) {
            if (confirm(question))
                db().update("PATBILDGRUPPERING", {{"FLIKNR", state}},
                            {{kGroupingKey, grouping.value(kGroupingKey)}});
        };
    };
    groupings_->addRowButton("hide", "Dölj", change("Dölj markerad bildgruppering?", Hidden));
    groupings_->addRowButton("show", "Visa", change("Visa markerad bildgruppering?", Shown));
}

// Adds the colour line beneath the list. The button only opens the panel's chooser; storing
// happens in onChosen, so a colour picked by double click takes the same path.
QGroupBox* ArchiveTabsPage::groupingGroup()
{
    background_->onChosen = [this](const QColor& color) {
        // A double click on the panel chooses too, so the disabled button alone does not guard this.
        if (allowsChange())
            settings::groupingBackground.write(ColorToString(color));
        else
            background_->setColor(StringToColor(settings::groupingBackground.read().value_or(QString())));
    };
    QGroupBox* group = groupings_->inGroup("Bildgruppering");
    auto* line = new QHBoxLayout;
    // The cast is not checked at run time: it depends on inGroup giving the group a QVBoxLayout.
    static_cast<QVBoxLayout*>(group->layout())->addLayout(line);
    addButton(line, "chooseBackground", "Välj bakgrundsfärg för objekten...",
              [this] { background_->choose(); });
    line->addWidget(background_);
    line->addStretch();
    return group;
}

// Seeds only when there are no tabs at all, so tabs that the site has renamed or added are left
// alone. The lists are reloaded last and therefore show freshly seeded tabs at once.
void ArchiveTabsPage::load()
{
    background_->setColor(StringToColor(settings::groupingBackground.read().value_or(QString())));
    // Seeding writes, so a user who may not write sees an empty list until someone else has opened it.
    if (!context().isReadOnly() && ArchiveTabTable(db()).rows().isEmpty()) {
        QStringList captions;
        for (const ArchiveTab& tab : fixedArchiveTabs())
            captions << tab.name;
        seedArchiveTabs(db(), captions);
        db().commit();
    }
    tabs_->reload();
    groupings_->reload();
}

// No value means no restriction: users of the other types see the groupings of all caregivers.
std::optional<int> ArchiveTabsPage::ownCaregiver() const
{
    const TUlvenorUser& user = context().user;
    return user.CurrentUserType == TUserTypes::utOrdinary ? std::optional(user.currentUser) : std::nullopt;
}

// The left joins keep groupings without a clinic or caregiver, which ownerColumn then shows as
// "(Alla)". For an ordinary user the WHERE clause drops those without a caregiver, since NULL
// never equals the user's number. Unnamed groupings are sorted first.
Rows ArchiveTabsPage::groupings() const
{
    return db().rows(QString("SELECT G.*, K.KLINIK, V.VARDGIVARE FROM PATBILDGRUPPERING G "
                             "LEFT JOIN TRKLINIK K ON K.KLINIKNR = G.KLINIKNR "
                             "LEFT JOIN VARDGIVARE V ON V.VARDGIVARENR = G.VARDGIVARENR "
                             "%1 ORDER BY G.GRUPPNAMN NULLS FIRST")
                         .arg(ownCaregiver() ? "WHERE G.VARDGIVARENR = :user" : ""),
                     {{"user", ownCaregiver()}});
}

void ArchiveTabsPage::editGrouping(std::optional<int> grouping)
{
    const std::optional<int> owner = ownCaregiver();
    const auto& archiveArea = session().hooks.archiveArea;
    // The number 0 tells the editor that the grouping is new.
    const GroupingEditorOptions options{.groupingId = grouping.value_or(0),
                                        .caregiver = owner,
                                        .lockCaregiver = grouping || owner,
                                        .visibleArea = archiveArea ? archiveArea() : QSize()};
    // Nothing comes back when no grouping was saved, and the selection then stays where it was.
    if (const std::optional<int> saved = TfrmBildGrupp::edit(context(), db(), options, this))
        groupings_->select(*saved);
}

void ArchiveTabsPage::removeGrouping(const Row& grouping)
{
    if (!confirm("Radera bildgrupperingen ", grouping.text("GRUPPNAMN") + '?'))
        return;
    db().remove("PATBILDGRUPPERING", {{kGroupingKey, grouping.value(kGroupingKey)}});
    db().commit();
}

} // namespace orvand
