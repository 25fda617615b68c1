/*
 * Lists caregivers and starts what can be done with the chosen one: the card, deletion, activation
 * and the clinic links. The search box, the inactive switch and the user's type are combined into
 * one query by listedCaregivers, which runs when the list reloads. When the current row changes,
 * showCurrent relabels the activation button and moves an open link window to the same caregiver.
 * Deletion and inactivation both need a yes from the user and then from mayRetire.
 */
#include "admin/staff/CaregiversPage.h"

#include "admin/register/ListPage.h"
#include "admin/register/ReadOnlyView.h"
#include "admin/staff/TFVGivar.h"
#include "admin/staff/TfrmKopplaVGtoTR.h"
#include "core/forms/Visibility.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace orvand {

namespace {

const QColor inactiveColor(255, 128, 128);

// Only 'F' means inactive. The query in listedCaregivers follows the same rule.
bool isInactive(const Row& caregiver)
{
    return caregiver.text("AKTIV") == "F";
}

// The name serves both as the key column for changes and as the placeholder in mayRetire's query.
Params keyOf(const Row& caregiver)
{
    return {{"VARDGIVARENR", caregiver.value("VARDGIVARENR")}};
}

QLayout* legend()
{
    auto* sample = new QLabel;
    sample->setFixedWidth(sample->fontMetrics().height() * 2);
    sample->setStyleSheet("background: " + inactiveColor.name());
    auto* layout = new QHBoxLayout;
    layout->addWidget(sample);
    layout->addWidget(new QLabel("= Inaktiverade"), 1);
    return layout;
}

} // namespace

CaregiversPage::CaregiversPage(RegisterSession& session)
    : RegisterPage(session), search_(new QLineEdit), showInactive_(new QCheckBox("Visa inaktiva")),
      list_(new ListPage(
          "caregivers",
          {{"Vårdgivare", "VARDGIVARE", 32}, {"AD-Användarnamn", "ADUSERNAME"}, {"Titel", "TITEL", 15}}))
{
    search_->setObjectName("searchEdit");
    showInactive_->setObjectName("showInactive");
    // These two controls only filter the list, so they are marked as changing no data.
    search_->setProperty(changesNothing, true);
    showInactive_->setProperty(changesNothing, true);
    list_->setSource("Vardgivare", "VARDGIVARENR", [this] { return listedCaregivers(); });
    list_->setRowColor([](const Row& caregiver) { return isInactive(caregiver) ? inactiveColor : QColor(); });
    // Of the controls here, only the grid and the edit action are opened to restricted users;
    // adding, deleting, activation and clinic links are not.
    allowForRestrictedUsers(list_->grid());

    list_->onAdd([this] { openCard({}); });
    allowForRestrictedUsers(
        list_->onEdit([this](const Row& caregiver) { openCard(caregiver.integer("VARDGIVARENR")); }));
    list_->onDelete([this](const Row& caregiver) { remove(caregiver); });
    activateButton_ = list_->addRowButton("activate", "Inaktivera",
                                          [this](const Row& caregiver) { toggleActive(caregiver); });
    list_->addBesideGrid(showInactive_);
    // The row is ignored because the link window gets its caregiver from showCurrent.
    list_->addRowButton("clinics", "Koppla till TR Klinik...", [this](const Row&) { openClinicLinks(); });

    auto* searchRow = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    searchRow->addRow("Sök vårdgivare: (Namn eller titel)", search_);
    layout->addWidget(list_, 1);
    layout->addLayout(legend());

    connect(list_, &ListPage::currentChanged, this, &CaregiversPage::showCurrent);
    connect(search_, &QLineEdit::textChanged, list_, &ListPage::reload);
    connect(showInactive_, &QCheckBox::toggled, list_, &ListPage::reload);
}

void CaregiversPage::load()
{
    list_->reload();
}

// The link window commits, so it must not outlive this page's transaction.
void CaregiversPage::leave()
{
    // The QPointer is null if the window has already been closed and destroyed, and deleting null
    // does nothing.
    delete links_;
}

// A search text overrides the switch: "berg" becomes '%berg%' and finds active and inactive
// caregivers alike, sorted by name. Without a text the switch shows either the inactive or the
// others, never both, sorted by number.
Rows CaregiversPage::listedCaregivers() const
{
    QString sql = "SELECT * FROM VARDGIVARE WHERE ";
    Params params;
    if (context().user.CurrentUserType == TUserTypes::utOrdinary) {
        sql += "VARDGIVARENR = :user AND ";
        params.append({"user", context().user.currentUser});
    }
    if (const QString text = search_->text().trimmed(); !text.isEmpty()) {
        // The parentheses keep the OR inside the restriction to the user's own row; without them a
        // matching title would bring in other caregivers.
        sql += "(VARDGIVARE LIKE :text OR TITEL LIKE :text) ORDER BY VARDGIVARE";
        params.append({"text", '%' + escapeLike(text) + '%'});
    } else {
        // IS DISTINCT FROM keeps rows where AKTIV is null, which a plain <> would drop.
        sql += showInactive_->isChecked() ? "AKTIV = 'F'" : "AKTIV IS DISTINCT FROM 'F'";
        sql += " ORDER BY VARDGIVARENR";
    }
    return db().rows(sql, params);
}

void CaregiversPage::showCurrent()
{
    const std::optional<Row> caregiver = list_->current();
    // With no current row, the label follows the kind of caregivers the switch selects.
    const bool inactive = caregiver ? isInactive(*caregiver) : showInactive_->isChecked();
    activateButton_->setText(TranslateText(inactive ? "Aktivera" : "Inaktivera"));
    if (links_)
        links_->showCaregiver(caregiver ? caregiver->optionalInteger("VARDGIVARENR") : std::nullopt);
}

void CaregiversPage::openCard(std::optional<int> caregiverNr)
{
    // A remaining search text could hide the new caregiver from the list.
    if (!caregiverNr)
        search_->clear();
    TFVGivar card(context(), db(), caregiverNr, this);
    card.exec();
    // This may be another caregiver than the one opened, since the card can go on to a new one. It
    // is empty if a new card was closed with nothing saved.
    if (card.caregiverNr())
        list_->select(*card.caregiverNr());
}

// USERS.SIGN holds the caregiver's number. A failed read answers false, so a caregiver is not
// retired while it is unknown whether they are a user.
bool CaregiversPage::mayRetire(const Row& caregiver, const QString& refusal)
{
    return guardedValue("Det uppstod ett fel vid läsning av användare!", false, [&] {
        const bool isUser = db().exists("SELECT 1 FROM USERS WHERE SIGN = :VARDGIVARENR", keyOf(caregiver));
        if (isUser)
            ShowInformation(refusal + "\r\rVårdgivaren finns upplagd som användare i systemet.");
        return !isUser;
    });
}

void CaregiversPage::remove(const Row& caregiver)
{
    if (AskYesNoRaw(TranslateText("Radera vårdgivaren ") + caregiver.text("VARDGIVARE")) != Answer::Yes ||
        !mayRetire(caregiver, "Det går inte att radera denna vårdgivare!"))
        return;
    db().remove("VARDGIVARE", keyOf(caregiver));
    db().commit();
    search_->clear();
}

void CaregiversPage::toggleActive(const Row& caregiver)
{
    const bool activate = isInactive(caregiver);
    const QString question = TranslateText(activate ? "Aktivera Vårdgivaren " : "Inaktivera Vårdgivaren ");
    // Activating skips mayRetire, since being a user only stands in the way of inactivation.
    if (AskYesNoRaw(question + caregiver.text("VARDGIVARE")) != Answer::Yes ||
        !(activate || mayRetire(caregiver, "Det går inte att inaktivera denna vårdgivare!")))
        return;
    guarded("Det uppstod ett fel vid sparning av vårdgivare!", [&] {
        db().update("VARDGIVARE", {{"AKTIV", activate}}, keyOf(caregiver));
        db().commit();
        if (!activate)
            search_->clear();
    });
}

void CaregiversPage::openClinicLinks()
{
    if (!links_) {
        // One window is reused for as long as it is open. Closing it destroys it and clears the
        // QPointer, so the next click builds a new one.
        links_ = new TfrmKopplaVGtoTR(db(), this);
        links_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Hands the current caregiver to the window before it appears, as a new one has not yet been
    // told of any.
    showCurrent();
    links_->show();
    links_->raise();
}

} // namespace orvand
