/*
 * Builds the picture store's errors for its callers to throw, translating the fixed sentences and
 * joining paths and reasons on as they are.
 */
#include "records/store/StoreFailures.h"

#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"

namespace orvand {

using Kind = StoreError::Kind;

StoreError storeError(Kind kind, const QString& sentence, const QString& detail)
{
    // Without a detail the message ends with the sentence, so no empty lines trail in the box.
    return {kind, TranslateText(sentence) + (detail.isEmpty() ? QString() : "\r\r" + detail)};
}

QString storeFailureText(const QString& heading, const std::exception& error)
{
    // A StoreError already carries its full sentence, so a heading would say the same twice.
    // Casting a pointer gives null for other types instead of throwing.
    return dynamic_cast<const StoreError*>(&error) ? errorText(error) : failureText(heading, error);
}

StoreError writeFailure(const QString& reason)
{
    return storeError(Kind::FileFailure, "Det gick inte att kopiera eller spara filen!", reason);
}

StoreError loadFailure(const QString& path, const QString& reason)
{
    // Put together by hand because the path stands inside the sentence; passed through storeError,
    // it would become part of the text to translate.
    return {Kind::Unreadable, TranslateText("Det gick inte att ladda bilden ") + path + "!\r\r" + reason};
}

StoreError sourceMissing(const QString& path)
{
    return {Kind::Unreadable, TranslateText("Filen saknas: ") + path};
}

StoreError nameTaken(const QString& from, const QString& to)
{
    return {Kind::FileFailure, TranslateText("Det gick inte att kopiera filen ") + from + ' ' +
                                   TranslateText("till") + ' ' + to + "\r\r" + to + ' ' +
                                   TranslateText("finns redan!")};
}

StoreError pictureGone()
{
    return storeError(Kind::Gone, "Bilden har flyttats eller raderats från en annan arbetsstation!");
}

StoreError pictureSigned()
{
    return storeError(Kind::Signed, "Bilden är signerad och kan därför inte redigeras!");
}

StoreError signingRefused()
{
    return storeError(Kind::NotAllowed, "Du har inte rättighet att signera bilder!");
}

} // namespace orvand
