// The site and workstation settings that are read once, when the module starts.
// The defaults are those of a site that has stored nothing.
#pragma once

#include <QSize>
#include <QString>

namespace orvand {

class Connection;

struct StartupValues {
    // Archive
    QSize thumbnailCell{124, 132};
    int thumbnailSpacing = 3;
    bool hidePicturePath = false;
    bool ShowGrattisRuta = true;
    bool showUserNameOnImages = false;
    bool BytTillTempFlikVidByteAvPatient = false;
    bool scaleGroupingsAutomatically = true;
    bool autoChooseAllFromDate = false;
    int gridSize = 1;

    // Patients
    bool fullYearPersonalNumbers = false;
    QString personalNumberMask = "#[#][#][#][#][#][#][#]-[#,&][#,&][#][#,&]";
    bool checkPersonalNumbers = true;
    bool firstLetterCapital = false;
    bool noAddPatients = false;
    bool searchWithEnter = false;
    bool textCompletion = true;

    // Storing
    bool keepOriginalPicture = false;
    bool keepOriginalDicom = false;
    bool snabbsparabilderbaramarkerade = true;

    // DICOM
    bool dicomAvailable = true;
    bool useOnlyDicom = false;
    bool citrixNameAsAe = false;
    bool computerNameAsAe = false;
    bool regenerateSeriesUid = true;
    bool regenerateStudyUid = true;
    QString dicomDateAttribute = "AcquisitionDate";

    // Editor; -1 when the site has not chosen.
    int acceptDoubleClickSelection = -1;
    int acceptSingleClickSelection = -1;
    bool warnIfSelection = false;

    // Devices
    bool useNewTwainModule = true;
    QString sapi4Voice{};
    QString sapi51Voice{};
};

/// Reads the values from the site settings and the workstation's settings. Throws DatabaseError.
StartupValues loadStartupValues(Connection& ownConnection, bool dicomAvailable = true,
                                double pixelsPerInch = 96);

} // namespace orvand
