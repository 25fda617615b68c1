/*
 * Looks up the place when the user leaves an edited post code, and lets an unknown pair be stored.
 * The add button is enabled only after a lookup that found nothing.
 */
#include "admin/cards/PostCodeFields.h"

#include "admin/cards/FocusExit.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/widgets/PictureMask.h"
#include "platform/database/Connection.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace orvand {

PostCodeFields::PostCodeFields(Connection& db, QLineEdit* code, QLineEdit* place, QAbstractButton* add,
                               QWidget* next)
    : QObject(code), db_(db), code_(code), place_(place), add_(add), next_(next)
{
    setPictureMask(code, settings::postCodeMask.text());
    add->setEnabled(false);
    onFocusExit(code, [this] { lookUp(); });
    connect(add, &QAbstractButton::clicked, this, &PostCodeFields::addPair);
}

void PostCodeFields::lookUp()
{
    // Merely passing through the field must not wipe a place that the table does not know.
    if (!code_->isModified())
        return;
    // Only new typing sets the flag again, so leaving the field once more does not repeat the
    // lookup.
    code_->setModified(false);
    const QStringList places =
        db_.texts("SELECT POAD FROM POS WHERE PONR = :code", {{"code", code_->text()}});
    // An unknown code gives an empty list, which clears the place.
    place_->setText(places.value(0));
    add_->setEnabled(places.isEmpty());
    // The focus has moved by now. It is sent on only from the place field, which needs no typing
    // any more; a user who went elsewhere stays there.
    if (!places.isEmpty() && place_->hasFocus())
        next_->setFocus();
}

void PostCodeFields::addPair()
{
    // Kept untrimmed, because lookUp searches for the field's exact text.
    const QString code = code_->text();
    const QString place = place_->text().trimmed();
    if (place.isEmpty()) {
        ShowInformation("Postadressen får inte vara tom!");
        place_->setFocus();
    } else if (code.trimmed().isEmpty()) {
        ShowInformation("Postnumret får inte vara tomt!");
        code_->setFocus();
    } else if (AskYesNoRaw(TranslateText("Lägga till postadressen ") + code + ' ' + place) == Answer::Yes) {
        // The button goes off when guarded gives true; otherwise it stays on for another attempt.
        add_->setEnabled(!guarded("Det gick inte att spara uppgifterna i POS!", [&] {
            db_.insert("POS", {{"PONR", code}, {"POAD", place}});
            db_.commit();
        }));
    }
}

} // namespace orvand
