#include "records/dicom/ObjectCompletion.h"

#include "imaging/pixels/PixelBytes.h"
#include "imaging/pixels/PointOperations.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <span>

namespace orvand {
namespace {

constexpr DicomTag kImageType{0x0008, 0x0008};
constexpr DicomTag kAnatomicRegionSequence{0x0008, 0x2218};
constexpr DicomTag kViewPosition{0x0018, 0x5101};
constexpr DicomTag kOrganExposed{0x0040, 0x0318};
constexpr DicomTag kTubeCurrent{0x0018, 0x1151};
constexpr DicomTag kPositionerType{0x0018, 0x1508};
constexpr DicomTag kDetectorType{0x0018, 0x7004};
constexpr DicomTag kTubeCurrentInMilliampere = tags::XRayTubeCurrentInmA;
constexpr DicomTag kImageLaterality{0x0020, 0x0062};
constexpr DicomTag kBurnedInAnnotation{0x0028, 0x0301};
constexpr DicomTag kPixelIntensityRelationship{0x0028, 0x1040};
constexpr DicomTag kPixelIntensityRelationshipSign{0x0028, 0x1041};
constexpr DicomTag kRescaleType{0x0028, 0x1054};
constexpr DicomTag kVoiLutSequence{0x0028, 0x3010};
constexpr DicomTag kFrameIncrementPointer{0x0028, 0x0009};
constexpr DicomTag kFrameLabelVector{0x0018, 0x2002};
constexpr DicomTag kAcquisitionContextSequence{0x0040, 0x0555};
constexpr DicomTag kPresentationLutShape{0x2050, 0x0020};

enum class Family {
    Other,
    SecondaryCapture,
    GreyFilm,
    VisibleLight,
    Ultrasound,
    Radiograph,
    /// The classes whose acquisition a picture cannot tell; only their values left empty are known.
    Acquired,
    Fluoroscopy,
    XRay,
    IntraOral,
    Mammography,
};

// What an acquisition of each kind measured; a picture measured none of it, so it stays empty.
constexpr DicomTag kSliceThickness{0x0018, 0x0050};
constexpr DicomTag kAcquisitionNumber{0x0020, 0x0012};
constexpr DicomTag kPositionReferenceIndicator{0x0020, 0x1040};
constexpr DicomTag kPatientPosition{0x0018, 0x5100};
constexpr DicomTag kComputedTomography[] = {kAcquisitionNumber, tags::KVP, kPositionReferenceIndicator,
                                            kSliceThickness, kPatientPosition};
constexpr DicomTag kMagneticResonance[] = {{0x0018, 0x0022},
                                           {0x0018, 0x0023},
                                           {0x0018, 0x0080},
                                           {0x0018, 0x0081},
                                           {0x0018, 0x0091},
                                           kSliceThickness,
                                           kPositionReferenceIndicator,
                                           kPatientPosition};
// The frame's duration is wanted only for the kinds of picture that the third value of the type names.
constexpr DicomTag kNuclearMedicine[] = {{0x0018, 0x0070}, {0x0054, 0x0012},  {0x0054, 0x0016},
                                         {0x0054, 0x0022}, {0x0054, 0x0302},  {0x0054, 0x0410},
                                         {0x0054, 0x0414}, tags::PixelSpacing};
constexpr DicomTag kPositronEmission[] = {{0x0018, 0x0050}, {0x0018, 0x1181},           {0x0018, 0x1242},
                                          {0x0054, 0x0016}, {0x0054, 0x0410},           {0x0054, 0x0414},
                                          {0x0054, 0x1300}, kPositionReferenceIndicator};
constexpr DicomTag kFluoroscopy[] = {tags::KVP,        tags::ExposureTime, {0x0018, 0x1151},
                                     {0x0018, 0x1152}, {0x0018, 0x1510},   {0x0018, 0x1511}};

struct ClassRule {
    const char* uid;
    Family family = Family::Other;
    bool greyOnly = false;
    /// For the X-ray classes for processing: the class of the same pictures for presentation.
    const char* presentation = nullptr;
    std::span<const DicomTag> unmeasured{};
    /// The modalities that the class allows, parted by spaces; the first is given to an object whose
    /// own is not among them.
    const char* modality = nullptr;
    /// Whether even a single frame is counted.
    bool countsFrames = false;
    /// Whether the series must tell when it began.
    bool timesSeries = false;
};

// A digital X-ray may be a panoramic, intra-oral or breast picture too.
constexpr const char* kDigitalXRayModalities = "DX PX IO MG";

constexpr ClassRule kClasses[] = {
    {.uid = "1.2.840.10008.5.1.4.1.1.7", .family = Family::SecondaryCapture},
    {.uid = "1.2.840.10008.5.1.4.1.1.7.2",
     .family = Family::GreyFilm,
     .greyOnly = true,
     .countsFrames = true},
    {.uid = "1.2.840.10008.5.1.4.1.1.77.1.1", .family = Family::VisibleLight, .modality = "ES"},
    {.uid = "1.2.840.10008.5.1.4.1.1.77.1.2", .family = Family::VisibleLight, .modality = "GM"},
    {.uid = "1.2.840.10008.5.1.4.1.1.77.1.3", .family = Family::VisibleLight, .modality = "SM"},
    {.uid = "1.2.840.10008.5.1.4.1.1.77.1.4", .family = Family::VisibleLight, .modality = "XC"},
    {.uid = "1.2.840.10008.5.1.4.1.1.6.1", .family = Family::Ultrasound},
    {.uid = "1.2.840.10008.5.1.4.1.1.1", .family = Family::Radiograph, .greyOnly = true},
    {.uid = "1.2.840.10008.5.1.4.1.1.1.1",
     .family = Family::XRay,
     .greyOnly = true,
     .modality = kDigitalXRayModalities},
    {.uid = "1.2.840.10008.5.1.4.1.1.1.1.1",
     .family = Family::XRay,
     .greyOnly = true,
     .presentation = "1.2.840.10008.5.1.4.1.1.1.1",
     .modality = kDigitalXRayModalities},
    {.uid = "1.2.840.10008.5.1.4.1.1.1.3", .family = Family::IntraOral, .greyOnly = true, .modality = "IO"},
    {.uid = "1.2.840.10008.5.1.4.1.1.1.3.1",
     .family = Family::IntraOral,
     .greyOnly = true,
     .presentation = "1.2.840.10008.5.1.4.1.1.1.3",
     .modality = "IO"},
    {.uid = "1.2.840.10008.5.1.4.1.1.1.2", .family = Family::Mammography, .greyOnly = true, .modality = "MG"},
    {.uid = "1.2.840.10008.5.1.4.1.1.1.2.1",
     .family = Family::Mammography,
     .greyOnly = true,
     .presentation = "1.2.840.10008.5.1.4.1.1.1.2",
     .modality = "MG"},
    {.uid = "1.2.840.10008.5.1.4.1.1.2",
     .family = Family::Acquired,
     .greyOnly = true,
     .unmeasured = kComputedTomography},
    {.uid = "1.2.840.10008.5.1.4.1.1.4",
     .family = Family::Acquired,
     .greyOnly = true,
     .unmeasured = kMagneticResonance},
    {.uid = "1.2.840.10008.5.1.4.1.1.12.1",
     .family = Family::Fluoroscopy,
     .greyOnly = true,
     .unmeasured = kFluoroscopy},
    {.uid = "1.2.840.10008.5.1.4.1.1.12.2",
     .family = Family::Fluoroscopy,
     .greyOnly = true,
     .unmeasured = kFluoroscopy},
    // Nuclear medicine also allows a palette, which the module never writes.
    {.uid = "1.2.840.10008.5.1.4.1.1.20",
     .family = Family::Acquired,
     .greyOnly = true,
     .unmeasured = kNuclearMedicine,
     .countsFrames = true},
    {.uid = "1.2.840.10008.5.1.4.1.1.128",
     .family = Family::Acquired,
     .greyOnly = true,
     .unmeasured = kPositronEmission,
     .timesSeries = true},
};

// Classes that hold no picture, or that have been withdrawn and that no reader checks any longer: a
// picture stored under one of them would be read as something else, or not at all.
constexpr const char* kWithoutPictures[] = {
    "1.2.840.10008.5.1.4.1.1.3",     "1.2.840.10008.5.1.4.1.1.5",     "1.2.840.10008.5.1.4.1.1.6",
    "1.2.840.10008.5.1.4.1.1.8",     "1.2.840.10008.5.1.4.1.1.9",     "1.2.840.10008.5.1.4.1.1.10",
    "1.2.840.10008.5.1.4.1.1.11",    "1.2.840.10008.5.1.4.1.1.11.1",  "1.2.840.10008.5.1.4.1.1.12.3",
    "1.2.840.10008.5.1.4.1.1.129",   "1.2.840.10008.5.1.4.1.1.9.1",   "1.2.840.10008.5.1.4.1.1.9.1.1",
    "1.2.840.10008.5.1.4.1.1.9.1.2", "1.2.840.10008.5.1.4.1.1.9.2.1",
};

/// The attributes that some class is given empty, for what the picture cannot tell.
constexpr DicomTag kLeftEmpty[] = {kAnatomicRegionSequence,     kPositionerType,        kDetectorType,
                                   kAcquisitionContextSequence, tags::BodyPartExamined, kViewPosition};

/// The values that an X-ray class allows, where it fixes them, parted by spaces.
struct AllowedValues {
    Family family;
    DicomTag tag;
    const char* values;
};
constexpr AllowedValues kAllowedValues[] = {
    {Family::XRay, kImageLaterality, "R L U B"},
    {Family::IntraOral, kImageLaterality, "R L B"},
    {Family::Mammography, kImageLaterality, "R L B"},
    {Family::IntraOral, kPositionerType, "CEPHALOSTAT RIGID NONE"},
    {Family::Mammography, kPositionerType, "MAMMOGRAPHIC NONE"},
    // Angiography and fluoroscopy say DISP for values that are those shown, which no X-ray class knows.
    {Family::XRay, kPixelIntensityRelationship, "LIN LOG"},
    {Family::IntraOral, kPixelIntensityRelationship, "LIN LOG"},
    {Family::Mammography, kPixelIntensityRelationship, "LIN LOG"},
};

const ClassRule& ruleOf(const QString& uid)
{
    static constexpr ClassRule none{""};
    const auto* found =
        std::ranges::find_if(kClasses, [&](const ClassRule& rule) { return uid == rule.uid; });
    return found == std::end(kClasses) ? none : *found;
}

void setIfAbsent(DicomDataSet& object, DicomTag tag, const QString& value)
{
    if (!object.HasValue(tag))
        object.SetText(tag, value);
}

void presentEmpty(DicomDataSet& object, DicomTag tag)
{
    if (!object.IsPresent(tag))
        object.SetText(tag, {});
}

/// Every frame by the same lightness rule as any other grey conversion of a picture.
void makeGrey(DicomDataSet& object)
{
    const int frames = object.frameCount();
    QByteArray bytes;
    QImage grey;
    for (int index = 0; index < frames; ++index) {
        grey = GrayscaleBitmap(object.frame(index).render());
        bytes += BitmapToGrayByteArray(grey, false);
    }
    object.setPixels(grey, true);
    if (frames > 1) {
        object.SetBytes(tags::PixelData, bytes);
        object.SetText(tags::NumberOfFrames, QString::number(frames));
    }
}

/// Grey pixels as they are stored are what is shown.
void describeGreyValues(DicomDataSet& object)
{
    setIfAbsent(object, kBurnedInAnnotation, "NO");
    setIfAbsent(object, tags::RescaleIntercept, "0");
    setIfAbsent(object, tags::RescaleSlope, "1");
    setIfAbsent(object, kRescaleType, "US");
    const bool inverted = object.GetText(tags::PhotometricInterpretation) == "MONOCHROME1";
    setIfAbsent(object, kPresentationLutShape, inverted ? "INVERSE" : "IDENTITY");
}

/// Takes away what an earlier class gave the object and this one does not allow: the empty values of
/// that class, which this one gives again where it wants them, and a value outside this one's list.
void dropWhatOtherClassesLeft(DicomDataSet& object, const ClassRule& rule)
{
    const auto dropEmpty = [&](DicomTag tag) {
        if (object.IsPresent(tag) && !object.HasValue(tag))
            object.remove(tag);
    };
    std::ranges::for_each(kLeftEmpty, dropEmpty);
    for (const ClassRule& other : kClasses)
        std::ranges::for_each(other.unmeasured, dropEmpty);

    for (const auto& [family, tag, values] : kAllowedValues)
        if (family == rule.family && object.IsPresent(tag) &&
            !QString(values).split(' ').contains(object.GetText(tag).trimmed()))
            object.remove(tag);
    // "Unknown" is what the digital X-ray says for a side that nobody told; elsewhere it says nothing.
    if (rule.family != Family::XRay && object.GetText(kImageLaterality).trimmed() == "U")
        object.remove(kImageLaterality);
    // The plane of a fluoroscopy is a value that the other classes do not know.
    if (QStringList values = object.GetText(kImageType).split('\\');
        rule.family != Family::Fluoroscopy && values.size() > 2 && values[2].startsWith("SINGLE PLANE")) {
        values.resize(2);
        object.SetText(kImageType, values.join('\\'));
    }
    // A count of one frame makes a class of many frames ask how they follow each other.
    if (!rule.countsFrames && object.GetIntValue(tags::NumberOfFrames, 0) == 1 &&
        !object.IsPresent(kFrameIncrementPointer))
        object.remove(tags::NumberOfFrames);
}

/// A series of one picture began when the picture was taken; a date without its time says too little.
void timeSeries(DicomDataSet& object)
{
    if (object.HasValue(tags::SeriesTime))
        return;
    for (const auto& [date, time] :
         {std::pair{tags::AcquisitionDate, tags::AcquisitionTime}, {tags::ContentDate, tags::ContentTime}})
        if (object.HasValue(date) && object.HasValue(time)) {
            object.SetText(tags::SeriesDate, object.GetText(date));
            object.SetText(tags::SeriesTime, object.GetText(time));
            return;
        }
}

/// Fills the values of `ImageType` that the class requires, keeping those that the object has.
void completeImageType(DicomDataSet& object, const QStringList& required)
{
    const QStringList values =
        object.HasValue(kImageType) ? object.GetText(kImageType).split('\\') : QStringList{};
    if (values.size() < required.size())
        object.SetText(kImageType, (values + required.mid(values.size())).join('\\'));
}

void completeFilm(DicomDataSet& object)
{
    setIfAbsent(object, tags::ConversionType, "WSD");
    setIfAbsent(object, tags::NumberOfFrames, QString::number(object.frameCount()));
    describeGreyValues(object);
    // The frames follow each other in their own order, which is all that the module knows of them.
    if (object.frameCount() > 1 && !object.HasValue(kFrameIncrementPointer)) {
        QStringList labels;
        for (int frame = 1; frame <= object.frameCount(); ++frame)
            labels << QString::number(frame);
        object.SetText(kFrameLabelVector, labels.join('\\'));
        object.SetText(kFrameIncrementPointer, "(0018,2002)");
    }
}

void completeXRay(DicomDataSet& object, const ClassRule& rule, const std::optional<Calibration>& calibration)
{
    const bool forProcessing = rule.presentation != nullptr;
    // The class says what the pixels are for; the rights to rewrite and delete follow it.
    object.SetText(tags::PresentationIntentType, forProcessing ? "FOR PROCESSING" : "FOR PRESENTATION");
    setIfAbsent(object, kImageType, "DERIVED\\PRIMARY");
    describeGreyValues(object);
    // What the picture shows bright absorbed the beam, so a value shown brighter is less intensity.
    const bool inverted = object.GetText(tags::PhotometricInterpretation) == "MONOCHROME1";
    setIfAbsent(object, kPixelIntensityRelationship, "LIN");
    setIfAbsent(object, kPixelIntensityRelationshipSign, inverted ? "1" : "-1");
    if (!forProcessing && !object.HasValue(tags::WindowCenter) && !object.IsPresent(kVoiLutSequence)) {
        const int bits = std::clamp(object.GetIntValue(tags::BitsStored, 8), 1, 16);
        object.SetText(tags::WindowCenter, QString::number(1 << (bits - 1)));
        object.SetText(tags::WindowWidth, QString::number(1 << bits));
    }

    presentEmpty(object, kDetectorType);
    if (!object.HasValue(tags::ImagerPixelSpacing)) {
        if (object.HasValue(tags::PixelSpacing))
            object.SetText(tags::ImagerPixelSpacing, object.GetText(tags::PixelSpacing));
        else if (calibration)
            object.SetText(tags::ImagerPixelSpacing, calibration->pixelSpacing());
    }
    presentEmpty(object, kAcquisitionContextSequence);
    // A digital X-ray may leave its side, region and holder unknown. An intra-oral one must name them,
    // which no plain picture tells, so they are left to the site's defaults.
    if (rule.family == Family::XRay) {
        setIfAbsent(object, kImageLaterality, "U");
        presentEmpty(object, kAnatomicRegionSequence);
        presentEmpty(object, kPositionerType);
    }
    // The X-ray modules take the tube current as a whole number of their own; the exact one stays for
    // whoever reads it, this module's information box among them.
    if (object.HasValue(kTubeCurrentInMilliampere)) {
        const double current = firstDecimal(object.GetText(kTubeCurrentInMilliampere)).value_or(0);
        setIfAbsent(object, kTubeCurrent, QString::number(roundHalfEven(current)));
    }
}

} // namespace

bool takesOnlyGrey(const QString& sopClassUid)
{
    return ruleOf(sopClassUid.trimmed()).greyOnly;
}

bool holdsPictures(const QString& sopClassUid)
{
    const QString uid = sopClassUid.trimmed();
    return std::ranges::none_of(kWithoutPictures, [&](const char* other) { return uid == other; });
}

QString presentationClassOf(const QString& sopClassUid)
{
    const ClassRule& rule = ruleOf(sopClassUid.trimmed());
    return rule.presentation ? QString(rule.presentation) : sopClassUid;
}

void completeForClass(DicomDataSet& object, const std::optional<Calibration>& calibration)
{
    const ClassRule& rule = ruleOf(object.GetText(tags::SOPClassUID).trimmed());
    if (rule.greyOnly && object.HasValue(tags::PixelData) &&
        !object.GetText(tags::PhotometricInterpretation).startsWith("MONOCHROME"))
        makeGrey(object);
    if (rule.family == Family::Other)
        return;
    dropWhatOtherClassesLeft(object, rule);
    if (const QStringList allowed = QString(rule.modality).split(' ', Qt::SkipEmptyParts);
        !allowed.isEmpty() && !allowed.contains(object.GetText(tags::Modality).trimmed()))
        object.SetText(tags::Modality, allowed.first());

    for (const DicomTag tag : {tags::PatientName, tags::PatientID, tags::PatientBirthDate, tags::PatientSex,
                               tags::StudyDate, tags::StudyTime, tags::ReferringPhysicianName, tags::StudyID,
                               tags::AccessionNumber, tags::SeriesNumber, tags::Manufacturer,
                               tags::InstanceNumber, tags::Laterality, tags::PatientOrientation})
        presentEmpty(object, tag);
    // Only the maker of the pixels knows of a lossy step; what it did not say did not happen.
    setIfAbsent(object, tags::LossyImageCompression, "00");

    switch (rule.family) {
    case Family::SecondaryCapture:
        setIfAbsent(object, tags::ConversionType, "WSD");
        break;
    case Family::GreyFilm:
        completeFilm(object);
        break;
    case Family::VisibleLight:
        setIfAbsent(object, kImageType, "DERIVED\\PRIMARY");
        presentEmpty(object, kAcquisitionContextSequence);
        break;
    case Family::Ultrasound:
        setIfAbsent(object, kImageType, "DERIVED\\PRIMARY");
        break;
    case Family::Radiograph:
        // A plate tells neither the part of the body nor the direction of the beam.
        presentEmpty(object, tags::BodyPartExamined);
        presentEmpty(object, kViewPosition);
        describeGreyValues(object);
        break;
    case Family::Fluoroscopy:
        // One picture is one plane, and its values are those shown.
        completeImageType(object, {"DERIVED", "PRIMARY", "SINGLE PLANE"});
        setIfAbsent(object, kPixelIntensityRelationship, "DISP");
        [[fallthrough]];
    case Family::Acquired:
        describeGreyValues(object);
        for (const DicomTag tag : rule.unmeasured)
            presentEmpty(object, tag);
        setIfAbsent(object, kImageType, "DERIVED\\PRIMARY");
        if (rule.countsFrames)
            setIfAbsent(object, tags::NumberOfFrames, QString::number(object.frameCount()));
        if (rule.timesSeries)
            timeSeries(object);
        break;
    case Family::Mammography:
        setIfAbsent(object, kOrganExposed, "BREAST");
        [[fallthrough]];
    case Family::XRay:
    case Family::IntraOral:
        completeXRay(object, rule, calibration);
        break;
    case Family::Other:
        break;
    }
    // Once the image tells its side, the series' empty one may not stand beside it.
    if (object.HasValue(kImageLaterality) && !object.HasValue(tags::Laterality))
        object.remove(tags::Laterality);
}

} // namespace orvand
