/*
 * Maintains the caregiver types in the table VGTYP. The list calls back into add, rename and
 * remove, and the first two share askDescription, which turns down a description that another type
 * already has. Removal takes a row lock that conflicts with the one TFVGivar::save takes on the
 * chosen type, so the two cannot pass each other unnoticed.
 */
#include "admin/staff/CaregiverTypesPage.h"

#include "admin/register/ListPage.h"
#include "core/db/ChangedRow.h"
#include "core/prompts/Prompts.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "platform/database/Transaction.h"

#include <QVBoxLayout>

namespace orvand {

CaregiverTypesPage::CaregiverTypesPage(RegisterSession& session)
    : RegisterPage(session), list_(new ListPage("types", {{"Typbeskrivning", "TYPBESKRIVNING"}}))
{
    list_->setSource("VGTyp", "TYP", [this] { return db().rows("SELECT * FROM VGTYP ORDER BY TYP"); });
    list_->onAdd([this] { add(); });
    list_->onEdit([this](const Row& type) { rename(type); });
    list_->onDelete([this](const Row& type) { remove(type); });
    (new QVBoxLayout(this))->addWidget(list_);
}

void CaregiverTypesPage::load()
{
    list_->reload();
}

// Without a row it asks for a new type, starting from an empty text. An empty result means there
// is nothing to store.
std::optional<QString> CaregiverTypesPage::askDescription(const QString& caption, const QString& prompt,
                                                          const std::optional<Row>& type,
                                                          std::optional<QString> typed)
{
    constexpr int longestDescription = 30;
    const QString current = type ? type->text("TYPBESKRIVNING") : QString();
    const auto refusal = [&](const QString& text) {
        // An unchanged description passes without a query. For a new type the number is -1, so
        // that no existing type is left out of the search; when type 3 is renamed, only the other
        // types count as duplicates.
        const bool taken =
            text != current && db().exists("SELECT 1 FROM VGTYP WHERE TYPBESKRIVNING = :text AND TYP <> :typ",
                                           {{"text", text}, {"typ", type ? type->integer("TYP") : -1}});
        return taken ? TranslateText("Vårdgivarypen ") + text + TranslateText(" finns redan!") : QString();
    };
    // Text from an earlier attempt goes before the stored description, so the user need not type
    // it again.
    return askForText(TranslateText(caption), TranslateText(prompt), typed.value_or(current),
                      longestDescription, refusal);
}

void CaregiverTypesPage::add()
{
    if (const std::optional<QString> text = askDescription("Ny Vårdgivartyp", "Ange Vårdgivartyp", {})) {
        // Drawn only once a description has been accepted, so a cancelled prompt uses up no
        // number.
        const int key = drawNumber("VGTyp", "Typ");
        db().insert("VGTYP", {{"TYP", key}, {"TYPBESKRIVNING", *text}});
        db().commit();
        list_->select(key);
    }
}

void CaregiverTypesPage::rename(const Row& type)
{
    const Params key{{"TYP", type.value("TYP")}};
    // Both ask and store work on the row they are handed, not on `type`, so a reread row replaces
    // the old one in the prompt, in the duplicate check and as the basis for storing.
    retypeUntilStored(type, {.ask =
                                 [this](const Row& shown, const std::optional<QString>& typed) {
                                     return askDescription("Redigera Vårdgivartyp", "Ändra Vårdgivartyp",
                                                           shown, typed);
                                 },
                             .store =
                                 [&](const Row& shown, const QString& typed) {
                                     ChangedRow("VGTYP", key, shown).store(db(), {{"TYPBESKRIVNING", typed}});
                                     db().commit();
                                 },
                             .reread = [&] { return db().row("SELECT * FROM VGTYP WHERE TYP = :TYP", key); },
                             .column = "TYPBESKRIVNING"});
}

void CaregiverTypesPage::remove(const Row& type)
{
    const QString description = type.text("TYPBESKRIVNING");
    const Params key{{"TYP", type.value("TYP")}};
    if (AskYesNoRaw(TranslateText("Radera vårdgivartypen ") + description) != Answer::Yes)
        return;
    // The row lock waits for a card that is being saved with the type, and the check after it sees it.
    Transaction work(db());
    // The answer is ignored, as only the lock matters. If this side gets it first, a card waiting
    // to save with the type finds the row gone after the commit and refuses.
    db().exists("SELECT 1 FROM VGTYP WHERE TYP = :TYP FOR UPDATE", key);
    // The same key parameter fits both tables, because the column is called TYP in each.
    if (db().exists("SELECT 1 FROM VARDGIVARE WHERE TYP = :TYP", key)) {
        ShowMessageText(TranslateText("Det går inte att radera vårdgivartypen ") + description + "\r\r" +
                        TranslateText("Det finns vårdgivare kopplade till den."));
        return;
    }
    db().remove("VGTYP", key);
    work.commit();
}

} // namespace orvand
