/*
 * Builds the list of pages as plain data: names, captions, audience and two functions. No page is
 * constructed here; that happens when an entry's `make` is called with a session. Whether a page
 * is available is likewise decided only when its test is called, so the list itself is the same
 * for each session.
 */
#include "admin/register/RegisterPages.h"

#include "admin/catalogues/PictureCataloguePage.h"
#include "admin/catalogues/VideoCataloguePage.h"
#include "admin/dicom/DicomSourcesPage.h"
#include "admin/dicom/DicomSwitchesPage.h"
#include "admin/dicom/VocabularyPages.h"
#include "admin/dropdown/DropDownDataPage.h"
#include "admin/links/InternetPage.h"
#include "admin/links/ToolButtonsPage.h"
#include "admin/objects/PictureObjectsPage.h"
#include "admin/series/SeriesPage.h"
#include "admin/settings/ActivityLogPage.h"
#include "admin/settings/GeneralSettingsPage.h"
#include "admin/settings/GlobalSearchPage.h"
#include "admin/settings/PopulationRegisterPage.h"
#include "admin/settings/PostCodesPage.h"
#include "admin/settings/SpeechPage.h"
#include "admin/staff/CaregiverTypesPage.h"
#include "admin/staff/CaregiversPage.h"
#include "admin/tabs/ArchiveTabsPage.h"
#include "admin/users/UsersPage.h"

namespace orvand {

namespace {

// Gives each page class a function of the same signature, which fits PageEntry::make. RegisterPage
// hands no parent to QWidget, so whoever calls this has to give the new page a parent or delete
// it.
template <typename Page>
RegisterPage* make(RegisterSession& session)
{
    return new Page(session);
}

// The DICOM pages differ only in class, name and last caption. With the caption "TAGgar" the path
// becomes " Register ", "Bilder", "DICOM", "TAGgar". The first caption repeats `top` from
// registerPages(), spaces included, and has to change together with it.
template <typename Page>
PageEntry dicomPage(const QString& name, const QString& caption)
{
    return {name,
            {" Register ", "Bilder", "DICOM", caption},
            Audience::Administrators,
            make<Page>,
            [](const RegisterSession& session) { return session.context.startup.dicomAvailable; }};
}

} // namespace

// Returns a new vector on each call. The entries are copied out of an initializer list, so
// PageEntry must stay copyable.
std::vector<PageEntry> registerPages()
{
    using enum Audience;
    const QString top = " Register ";
    // An entry without a fifth value has an empty isAvailable, which means no condition; calling
    // an empty std::function throws, so it must be tested first. The position of an entry is its
    // position in the tree, so a new page goes beside its siblings.
    return {
        {"Vardgivare", {top, "Registrering", " Vårdgivare "}, Everybody, make<CaregiversPage>},
        {"Vardgivartyp", {top, "Registrering", "Vårdgivartyp"}, Administrators, make<CaregiverTypesPage>},
        {"Flervalsdata", {top, "Registrering", "Flervalsdata"}, Administrators, make<DropDownDataPage>},
        {"Bilder", {top, "Bilder", "Kategorier/kataloger"}, Everybody, make<PictureCataloguePage>},
        {"Bildobjekt", {top, "Bilder", "Bildobjekt"}, Administrators, make<PictureObjectsPage>},
        {"tsArkivflikar", {top, "Bilder", "Arkivflikar"}, Everybody, make<ArchiveTabsPage>},
        {"bildserier", {top, "Bilder", "Bildserier"}, Administrators, make<SeriesPage>},
        dicomPage<DicomSwitchesPage>("tsDicom", "Diverse inställningar"),
        dicomPage<DicomSourcesPage>("DicomServrar", "Klient-Server inställningar"),
        dicomPage<DicomTagsPage>("DicomTaggar", "TAGgar"),
        dicomPage<ModalitiesPage>("DicomModalities", "Modalities"),
        dicomPage<SopClassesPage>("DicomSopKlasser", "SOP Klasser"),
        {"tsVideo", {top, "Videos"}, Administrators, make<VideoCataloguePage>},
        {"POSTNR", {top, "Postnr"}, Administrators, make<PostCodesPage>},
        {"ovrigt",
         {top, "Övrigt", "Sökvägar, standardval och söktexter"},
         Everybody,
         make<GeneralSettingsPage>},
        {"GlobalSok", {top, "Övrigt", "Globala sökinställningar"}, Administrators, make<GlobalSearchPage>},
        {"ravlo", {top, "Befolkningsreg"}, Administrators, make<PopulationRegisterPage>},
        {"tsActivityLogg", {top, "Aktivitetslogg"}, Security, make<ActivityLogPage>},
        {"tsSpeech", {top, "&Röstinställningar"}, Administrators, make<SpeechPage>, SpeechPage::isOffered},
        {"Anvandare", {" Användare ", "Login"}, Security, make<UsersPage>},
        {"tsInternet", {"Internet"}, Administrators, make<InternetPage>},
        {"Verktygsknappar", {"Verktygsknappar"}, Administrators, make<ToolButtonsPage>},
    };
}

} // namespace orvand
