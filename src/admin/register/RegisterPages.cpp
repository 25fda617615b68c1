#include "admin/register/RegisterPages.h"

#include "admin/settings/ActivityLogPage.h"
#include "admin/settings/GeneralSettingsPage.h"
#include "admin/settings/GlobalSearchPage.h"
#include "admin/settings/PopulationRegisterPage.h"
#include "admin/settings/PostCodesPage.h"
#include "admin/settings/SpeechPage.h"
#include "admin/staff/CaregiverTypesPage.h"
#include "admin/staff/CaregiversPage.h"
#include "admin/users/UsersPage.h"

namespace orvand {

namespace {

template <typename Page>
RegisterPage* make(RegisterSession& session)
{
    return new Page(session);
}

bool canSpeak(const RegisterSession& session)
{
    return session.hooks.voices && !session.hooks.voices().isEmpty();
}

} // namespace

std::vector<PageEntry> registerPages()
{
    using enum Audience;
    const QString top = " Register ";
    return {
        {"Vardgivare", {top, "Registrering", " Vårdgivare "}, Everybody, make<CaregiversPage>},
        {"Vardgivartyp", {top, "Registrering", "Vårdgivartyp"}, Administrators, make<CaregiverTypesPage>},

        {"POSTNR", {top, "Postnr"}, Administrators, make<PostCodesPage>},
        {"ovrigt",
         {top, "Övrigt", "Sökvägar, standardval och söktexter"},
         Everybody,
         make<GeneralSettingsPage>},
        {"GlobalSok", {top, "Övrigt", "Globala sökinställningar"}, Administrators, make<GlobalSearchPage>},
        {"ravlo", {top, "Befolkningsreg"}, Administrators, make<PopulationRegisterPage>},
        {"tsActivityLogg", {top, "Aktivitetslogg"}, Security, make<ActivityLogPage>},
        {"tsSpeech", {top, "&Röstinställningar"}, Administrators, make<SpeechPage>, canSpeak},
        {"Anvandare", {" Användare ", "Login"}, Security, make<UsersPage>},
    };
}

} // namespace orvand
