#include "core/util/AddressSearch.h"

#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/util/Texts.h"
#include "platform/process/Programs.h"

namespace orvand {

namespace {

QString encoded(const QString& value)
{
    // What the site's own encoding leaves alone still has to be made fit for an address.
    return QUrl::toPercentEncoding(UrlEncodeSearch(value), "+").replace("%25", "%");
}

} // namespace

QUrl addressSearchUrl(const QString& name, const QString& address)
{
    QString url = TranslateText(settings::addressSearchUrl.text());
    url.replace("%searchname%", encoded(name), Qt::CaseInsensitive);
    url.replace("%searchadress%", encoded(address), Qt::CaseInsensitive);
    return QUrl(url);
}

void OpenAddressSearch(const QString& name, const QString& address)
{
    const QUrl url = addressSearchUrl(name, address);
    if (url.host().endsWith(".invalid"))
        ShowInformation("Ingen söktjänst är angiven (inställningen Miscellaneous/AddressSearchURL).");
    else if (!openWebAddress(url))
        ShowError(TranslateText("Det gick inte att öppna söksidan!"));
}

} // namespace orvand
