/*
 * Fills one StartupValues from two sources. What goes through SiteSwitches is read over the given
 * connection, while settings asked directly, such as gridSize, are read without it.
 * loadStartupValues() passes the same struct through three readers and then sets the remaining
 * fields itself. A field that no reader assigns keeps its default from the header.
 */
#include "core/context/StartupValues.h"

#include "core/settings/SettingDeclarations.h"
#include "core/util/Flags.h"
#include "platform/Rounding.h"

namespace orvand {

namespace {

/// The site's settings, read through the connection given.
class SiteSwitches {
public:
    explicit SiteSwitches(Connection& db) : db_(db) {}

    bool isOn(const Setting& setting) const { return setting.isOnFrom(db_); }
    int number(const Setting& setting) const { return setting.numberFrom(db_); }
    QString text(const Setting& setting) const { return setting.textFrom(db_); }
    /// Some switches keep their state in the low byte.
    bool lowByteIsSet(const Setting& setting) const { return (number(setting) & 0xFF) != 0; }

private:
    // A reference, so the connection must outlive this object.
    Connection& db_;
};

void readArchiveValues(StartupValues& values, const SiteSwitches& site, double pixelsPerInch)
{
    // 96 pixels per inch gives scale 1. At 144 the scale is 1.5 and the cell becomes 186 by 198.
    const double scale = pixelsPerInch / 96;
    values.thumbnailCell = QSize(roundHalfEven(scale * 124), roundHalfEven(scale * 132));
    // A stored spacing of 0 or less is ignored and the default stays.
    if (const int spacing = site.number(settings::thumbnailSpacing); spacing >= 1)
        values.thumbnailSpacing = spacing;
    values.hidePicturePath = site.isOn(settings::hidePicturePath);
    // Only the low byte counts: a stored 256 reads as off, 257 as on.
    values.ShowGrattisRuta = site.lowByteIsSet(settings::showBirthdays);
    values.showUserNameOnImages = site.isOn(settings::showUserNameOnImages);
    values.BytTillTempFlikVidByteAvPatient = site.isOn(settings::toTempTabOnNewPatient);
    // Other programs write it as True or False.
    values.scaleGroupingsAutomatically = parseFlag(settings::scaleGroupings.text()).value_or(true);
    values.autoChooseAllFromDate = settings::chooseAllFromDate.isOn();
    values.gridSize = settings::gridSize.number();

    values.keepOriginalPicture = site.isOn(settings::keepOriginalPicture);
    values.keepOriginalDicom = site.isOn(settings::keepOriginalDicom);
    values.snabbsparabilderbaramarkerade = site.lowByteIsSet(settings::quickSaveSelectedOnly);

    values.acceptDoubleClickSelection = site.number(settings::acceptDoubleClickSelection);
    values.acceptSingleClickSelection = site.number(settings::acceptSingleClickSelection);
    values.warnIfSelection = site.isOn(settings::warnIfSelection);
}

void readPatientValues(StartupValues& values, const SiteSwitches& site)
{
    values.fullYearPersonalNumbers = site.isOn(settings::fullYearPersonalNumbers);
    // A mask that differs from the setting's fallback wins over the form number. Otherwise form 1
    // selects the shorter mask, and any other form leaves the header's default. A site that has
    // stored the fallback text itself is thus treated like one that has stored nothing.
    if (const QString mask = site.text(settings::personalNumberMask);
        mask != settings::personalNumberMask.fallback)
        values.personalNumberMask = mask;
    else if (site.number(settings::personalNumberForm) == 1)
        values.personalNumberMask = "#[#][#][#][#][#]-[#][#][#][#]";
    values.checkPersonalNumbers = site.isOn(settings::checkPersonalNumbers);
    values.firstLetterCapital = settings::firstLetterCapital.isOn();
    values.noAddPatients = site.isOn(settings::noAddPatients);
    values.textCompletion = settings::textCompletion.isOn();
    // The site's globalSearch switch decides whose Enter setting counts: the site's own when it is
    // on, the one read without the connection when it is off.
    values.searchWithEnter = site.isOn(settings::globalSearch) ? site.isOn(settings::globalSearchWithEnter)
                                                               : settings::searchWithEnter.isOn();
}

void readDicomValues(StartupValues& values, const SiteSwitches& site, bool available)
{
    values.dicomAvailable = available;
    // Without DICOM this and the next two switches are false whatever the site has stored. The two
    // UID switches further down are read regardless.
    values.useOnlyDicom = available && site.isOn(settings::useOnlyDicom);
    values.citrixNameAsAe = available && site.isOn(settings::remoteNameAsAe);
    values.computerNameAsAe = available && site.isOn(settings::computerNameAsAe);
    values.regenerateSeriesUid = site.isOn(settings::newSeriesUidOnModality);
    values.regenerateStudyUid = site.isOn(settings::newStudyUidOnModality);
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
