/*
 * Copies one stored file under a name made of its base name and its categories. Only the copying
 * itself is caught and reported; an error from howFiled goes on to the caller.
 */
#include "output/export/NamedCopy.h"

#include "core/log/EventLog.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Texts.h"
#include "output/items/ItemDetails.h"
#include "platform/Error.h"
#include "platform/files/Files.h"

#include <QFileInfo>

namespace orvand {

namespace {
constexpr int kLongestCategories = 200;
}

std::optional<QString> copyWithCategories(Connection& db, const OutputItem& item, const QString& folder)
{
    const QFileInfo source(item.path);
    const QString categories = ReplaceInvalidChars(howFiled(db, item).categories.join(" - "), '_');
    const QString extension = source.suffix().isEmpty() ? QString() : '.' + source.suffix();
    // For x1.jpg with the categories Front and Smile the name is x1_Front - Smile.jpg. The
    // extension is added last, so the cut to kLongestCategories cannot reach it.
    const QString target =
        folder + safePathComponent(source.completeBaseName() + '_' + categories.left(kLongestCategories)) +
        extension;
    try {
        replaceOwnFile(target, readFile(item.path));
        return target;
    } catch (const Error& error) {
        logFailure("copyWithCategories", 0, error.message());
        ShowMessageText(TranslateText("Det gick inte att kopiera filen ") + item.path + ' ' +
                        TranslateText("till") + ' ' + target + '!');
        return {};
    }
}

} // namespace orvand
