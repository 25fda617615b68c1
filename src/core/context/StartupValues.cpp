#include "core/context/StartupValues.h"

#include "core/settings/SettingDeclarations.h"
#include "core/site/FieldCounters.h"
#include "core/util/Flags.h"
#include "platform/Rounding.h"

namespace orvand {

namespace {

/// The ways in which the site's integer settings stand for a switch. A missing one reads -1.
class SiteSwitches {
public:
    explicit SiteSwitches(Connection& db) : db_(db) {}

    int value(const char* section, const char* key) const { return GetFieldCounter(db_, section, key); }
    bool isOn(const Setting& setting) const { return setting.isOnIn(setting.readFrom(db_)); }
    int number(const Setting& setting) const { return setting.numberIn(setting.readFrom(db_)); }
    QString text(const Setting& setting) const { return setting.textIn(setting.readFrom(db_)); }
    bool isOne(const char* section, const char* key) const { return value(section, key) == 1; }
    bool isNotZero(const char* section, const char* key) const { return value(section, key) != 0; }
    bool lowByteIsSet(const char* section, const char* key) const
    {
        return (value(section, key) & 0xFF) != 0;
    }

private:
    Connection& db_;
};

void readArchiveValues(StartupValues& values, const SiteSwitches& site, double pixelsPerInch)
{
    const double scale = pixelsPerInch / 96;
    values.thumbnailCell = QSize(roundHalfEven(scale * 124), roundHalfEven(scale * 132));
    if (const int spacing = site.value("BILDER", "MELLANRUM"); spacing >= 1)
        values.thumbnailSpacing = spacing;
    values.hidePicturePath = site.isOne("HIDEPICTUREPATH", "ONOFF");
    values.ShowGrattisRuta = site.lowByteIsSet("GRATTISRUTA", "SHOW");
    values.showUserNameOnImages = site.isOne("IMAGESETTINGS", "SHOWUSERNAME");
    values.BytTillTempFlikVidByteAvPatient = site.isOne("ARKIVFLIKEN", "BYT_TILL_TEMP");
    // Other programs write it as True or False.
    values.scaleGroupingsAutomatically = parseFlag(settings::scaleGroupings.text()).value_or(true);
    values.autoChooseAllFromDate = settings::chooseAllFromDate.isOn();
    values.gridSize = settings::gridSize.number();

    values.keepOriginalPicture = site.isOne("AUTOSAVEORIGINALPICTUREFILE", "ONOFF");
    values.keepOriginalDicom = site.isOne("AUTOSAVEORIGINALDICOMFILE", "ONOFF");
    values.snabbsparabilderbaramarkerade = site.lowByteIsSet("QUICKSAVEPICS", "SELECTEDONLY");

    values.acceptDoubleClickSelection = site.value("BILDEDITOR", "ACCEPTDOUBLECLICKSELECTION");
    values.acceptSingleClickSelection = site.value("BILDEDITOR", "ACCEPTSINGLECLICKSELECTION");
    values.warnIfSelection = site.isOne("BILDEDITOR", "WARNIFSELECTION");
}

void readPatientValues(StartupValues& values, const SiteSwitches& site)
{
    values.fullYearPersonalNumbers = site.isOn(settings::fullYearPersonalNumbers);
    if (const QString mask = site.text(settings::personalNumberMask);
        mask != settings::personalNumberMask.fallback)
        values.personalNumberMask = mask;
    else if (site.number(settings::personalNumberForm) == 1)
        values.personalNumberMask = "#[#][#][#][#][#]-[#][#][#][#]";
    values.checkPersonalNumbers = site.isOn(settings::checkPersonalNumbers);
    values.firstLetterCapital = settings::firstLetterCapital.isOn();
    values.noAddPatients = site.isOne("NOADDPATIENTS", "ONOFF");
    values.textCompletion = settings::textCompletion.isOn();
    values.searchWithEnter = site.isOne("GlobalSeekSettings", "UseGlobal")
                                 ? site.isOne("GlobalSeekSettings", "UseEnter")
                                 : settings::searchWithEnter.isOn();
}

void readDicomValues(StartupValues& values, const SiteSwitches& site, bool available)
{
    values.dicomAvailable = available;
    values.useOnlyDicom = available && site.isOne("DICOMSETTINGS", "USEONLYDICOM");
    values.citrixNameAsAe = available && site.isOne("DICOMSETTINGS", "USECITRIXAE");
    values.computerNameAsAe = available && site.isOne("DICOMSETTINGS", "USECPNAMEAE");
    values.regenerateSeriesUid = site.isNotZero("RegenerateSeriesUIDOnChangeModality", "ONOFF");
    values.regenerateStudyUid = site.isNotZero("RegenerateStyduUIDOnChangeModality", "ONOFF");
}

} // namespace

StartupValues loadStartupValues(Connection& ownConnection, bool dicomAvailable, double pixelsPerInch)
{
    const SiteSwitches site(ownConnection);
    StartupValues values;
    readArchiveValues(values, site, pixelsPerInch);
    readPatientValues(values, site);
    readDicomValues(values, site, dicomAvailable);
    values.dicomDateAttribute = site.text(settings::dicomPictureDate);
    values.useNewTwainModule = settings::newScannerModule.isOn();
    values.sapi4Voice = settings::firstEngineVoice.text();
    values.sapi51Voice = settings::secondEngineVoice.text();
    return values;
}

} // namespace orvand
