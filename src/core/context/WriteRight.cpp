/*
 * Refuses a write by throwing, once the user's rights have been brought up to date.
 */
#include "core/context/WriteRight.h"

#include "core/context/CurrentUser.h"
#include "core/context/ModuleContext.h"
#include "core/translation/Translation.h"
#include "platform/Error.h"

namespace orvand {

QString writeRightRefusal()
{
    return TranslateText("Användaren saknar skrivrättighet.");
}

void requireWriteRight(const ModuleContext& context)
{
    // Must come before the isReadOnly() test, since it may take rights away.
    confirmBeforeWriting(context);
    if (context.isReadOnly())
        throw Error(writeRightRefusal());
}

} // namespace orvand
