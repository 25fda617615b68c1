/*
 * Makes five DICOM objects for patient 1 and stores them in the site's default DICOM folder. The
 * database is prepared first, with visible modalities and a class for films, and the pictures are
 * drawn in parallel. Each object then starts out as a photograph with the patient's data; grey
 * pictures are turned into a film or a twelve-bit X-ray, which replaces class, modality and
 * pixels. Anatomy is added where it is given, and completeForClass runs once the class is settled.
 * The objects share one study and date, but each has a series of its own.
 */
#include "host/demo/DemoDicom.h"

#include "core/context/ModuleContext.h"
#include "core/site/FieldCounters.h"
#include "host/demo/DemoGroupings.h"
#include "host/demo/DemoPatients.h"
#include "host/demo/DemoPictures.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"
#include "records/dicom/DicomImageData.h"
#include "records/dicom/DicomUid.h"
#include "records/dicom/ObjectCompletion.h"
#include "records/manager/TDicomImageManager.h"

#include <QtConcurrentMap>

namespace orvand {
namespace {

/// Where in the mouth an X-ray was taken.
struct Anatomy {
    DicomCode region;
    Side side;
    /// The patient's directions along a row and down a column of the picture.
    QString orientation;
};

const QString kGreyFilmClass = "1.2.840.10008.5.1.4.1.1.7.2";

struct Exposure {
    QString category;
    std::function<QImage()> draw;
    int frames = 1;
    std::optional<Anatomy> anatomy{};
};

constexpr DicomTag kAnatomicRegionSequence{0x0008, 0x2218};
constexpr DicomTag kAnatomicRegionModifierSequence{0x0008, 0x2220};
constexpr DicomTag kPositionerType{0x0018, 0x1508};
constexpr DicomTag kImageLaterality{0x0020, 0x0062};

const DicomCode kMaxilla{"T-11170", "SRT", "Maxilla"};
const DicomCode kMandible{"T-11180", "SRT", "Mandible"};
const DicomCode kBothJaws{"T-D1217", "SRT", "Maxilla and mandible"};

/// A bitewing is seen from the cheek, a front periapical from in front of the patient.
Anatomy bitewing(Side side)
{
    // The first letter tells where a row leads, the second where a column leads. Seen from the
    // right cheek the patient faces right, so rows run towards the front, A; from the left cheek
    // they run towards the back, P. Columns run towards the feet, F.
    return {kBothJaws, side, side == Side::Right ? "A\\F" : "P\\F"};
}

Anatomy front(Jaw jaw, Side side)
{
    // Facing the patient, the right of the picture is the patient's left, hence L.
    return {jaw == Jaw::Upper ? kMaxilla : kMandible, side, "L\\F"};
}

void describeAnatomy(DicomDataSet& object, const Anatomy& anatomy)
{
    const bool right = anatomy.side == Side::Right;
    object.SetText(kImageLaterality, right ? "R" : "L");
    object.SetText(tags::PatientOrientation, anatomy.orientation);
    object.SetText(kPositionerType, "RIGID");
    object.setCode(kAnatomicRegionSequence, anatomy.region, kAnatomicRegionModifierSequence,
                   right ? DicomCode{"G-A100", "SRT", "Right"} : DicomCode{"G-A101", "SRT", "Left"});
}

// Expects one grey byte per pixel and replaces it with a 16-bit sample of which 12 bits are used,
// so the tags that describe the pixels have to change along with them.
void makeTwelveBitXRay(DicomDataSet& object)
{
    std::vector<quint16> deep;
    // Stretches 0-255 over 0-4095: 128 becomes 2055 and 255 becomes 4095. The cast is needed
    // because char may be signed, and levels above 127 would then count as negative.
    for (const char level : object.GetBytes(tags::PixelData))
        deep.push_back(uchar(level) * 4095 / 255);
    // The tags want millimetres per pixel, the inverse of the constant, once for rows and once for
    // columns.
    const QString spacing = QString::number(1 / kIntraOralPixelsPerMm, 'f', 6);
    const std::pair<DicomTag, QString> texts[] = {{tags::SOPClassUID, "1.2.840.10008.5.1.4.1.1.1.3"},
                                                  {tags::Modality, "IO"},
                                                  {tags::BitsAllocated, "16"},
                                                  {tags::BitsStored, "12"},
                                                  {tags::HighBit, "11"},
                                                  {tags::WindowCenter, "2048"},
                                                  {tags::WindowWidth, "4096"},
                                                  {tags::KVP, "65"},
                                                  {tags::PixelSpacing, spacing + '\\' + spacing},
                                                  {tags::ImagerPixelSpacing, spacing + '\\' + spacing}};
    for (const auto& [tag, text] : texts)
        object.SetText(tag, text);
    // The samples are copied in the machine's byte order, which has to be little-endian to match
    // the transfer syntax set when the object is stored.
    object.SetBytes(tags::PixelData,
                    {reinterpret_cast<const char*>(deep.data()), qsizetype(deep.size() * 2)});
}

/// The same exposure from too dark to too light, in the class for films of grey bytes.
void makeFilm(DicomDataSet& object, int frames)
{
    const QByteArray first = object.GetBytes(tags::PixelData);
    const qsizetype size = qsizetype(object.GetIntValue(tags::Rows)) * object.GetIntValue(tags::Columns);
    QByteArray all;
    // With five frames the factors are 0.5, 0.7, 0.9, 1.1 and 1.3, so a level of 200 gives 100,
    // 140, 180, 220 and, held at the limit, 255.
    for (int frame = 0; frame < frames; ++frame)
        for (const char level : first.first(size))
            all += char(std::min(255, uchar(level) * (frames + 2 * frame) / (2 * frames)));
    object.SetText(tags::NumberOfFrames, QString::number(frames));
    object.SetBytes(tags::PixelData, all);
    object.SetText(tags::SOPClassUID, kGreyFilmClass);
    object.SetText(tags::Modality, "IO");
}

/// The seeded classes have none for films, which would keep the film out of every tab.
void addFilmClass(Connection& db)
{
    // A class that is already there is left as it is, so a repeated call adds no second row.
    if (db.exists("SELECT 1 FROM DICOMSOPCLASSES WHERE SOPCLASSUID = :uid", {{"uid", kGreyFilmClass}}))
        return;
    db.insert("DICOMSOPCLASSES", {{"LOPNR", NextFieldCounter(db, "DICOMSOPCLASSES", "LOPNR")},
                                  {"SOPCLASSNAME", "MF Grayscale Byte SC Image Storage"},
                                  {"SOPCLASSUID", kGreyFilmClass},
                                  {"BESKRIVNING", "Film"},
                                  {"MODNOTE", "Film"}});
}

} // namespace

void addDemoDicomObjects(ModuleContext& context)
{
    TDicomImageManager manager(context);
    ImageHandler* folder = manager.GetDefaultDicomHandler();
    // Without a default folder there is nowhere to store the objects, so the steps below are
    // skipped, database changes included.
    if (!folder)
        return;
    context.ownConnection.execute(
        "UPDATE DICOMMODALITIES SET ALWAYSVISIBLE = 'T' WHERE MODALITY IN ('IO', 'XC')");
    addFilmClass(context.ownConnection);

    const std::vector<Exposure> exposures{
        {"Bitewing\r" + demoBitewingPlace(Side::Right), [] { return demoBitewing(Side::Right); }, 1,
         bitewing(Side::Right)},
        {"Bitewing\r" + demoBitewingPlace(Side::Left), [] { return demoBitewing(Side::Left); }, 1,
         bitewing(Side::Left)},
        {"Apikal\r" + demoPlace(Jaw::Upper, Side::Right, Region::Front),
         [] { return demoPeriapical(Jaw::Upper, Side::Right, Region::Front); }, 1,
         front(Jaw::Upper, Side::Right)},
        {"Apikal\r" + demoPlace(Jaw::Lower, Side::Left, Region::Front),
         [] { return demoPeriapical(Jaw::Lower, Side::Left, Region::Front); }, 5},
        {"Intraoralt foto", [] { return demoFrontalPhoto(); }}};
    // The results keep the order of the exposures, which lets the loop below use one index for
    // both.
    const QList<QImage> pictures = QtConcurrent::blockingMapped<QList<QImage>>(
        exposures, [](const Exposure& exposure) { return exposure.draw(); });

    // The same person that addDemoPatients stores under number 1, so the personal number in
    // PatientID agrees with the patient table.
    const InventedPatient patient = inventedPatient(1);
    const auto newUid = [&] { return GenerateDicomUID(context.CurrentSiteIDType, patient.personalNumber); };
    const QString study = newUid();
    const QString date = QDate::currentDate().addMonths(-3).toString("yyyyMMdd");
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const auto object = std::make_shared<DicomDataSet>();
        // These values suit a photograph; class and modality are overwritten later for X-rays.
        // Each category ends in a carriage return, the last one included.
        const std::pair<DicomTag, QString> texts[] = {
            {tags::SOPClassUID, "1.2.840.10008.5.1.4.1.1.77.1.4"},
            {tags::Modality, "XC"},
            {tags::SOPInstanceUID, newUid()},
            {tags::StudyInstanceUID, study},
            {tags::SeriesInstanceUID, newUid()},
            {tags::StudyDate, date},
            {tags::AcquisitionDate, date},
            {tags::PatientID, patient.personalNumber},
            {tags::PatientName, patient.lastName + '^' + patient.firstName},
            {tags::PatientBirthDate, patient.birthDate.toString("yyyyMMdd")},
            {tags::PatientSex, patient.male ? "M" : "F"},
            {tags::ImageComments, exposures[i].category + '\r'}};
        for (const auto& [tag, text] : texts)
            object->SetText(tag, text);
        // The photographs are drawn in colour, so the grey format is what tells an X-ray from
        // them.
        const bool xray = pictures[i].format() == QImage::Format_Grayscale8;
        object->setPixels(pictures[i], xray);
        // Both functions read the bytes back from the object, so setPixels has to come first. A
        // film is grey too but keeps its eight bits, which is why it is tested for before the
        // X-ray.
        if (exposures[i].frames > 1)
            makeFilm(*object, exposures[i].frames);
        else if (xray)
            makeTwelveBitXRay(*object);
        if (exposures[i].anatomy)
            describeAnatomy(*object, *exposures[i].anatomy);
        completeForClass(*object);

        DicomImageData record(folder, object);
        record.FPD_TransferSyntax = TransferCode::LittleEndianExplicit;
        // A failure ends the loop with the text from Store, and the remaining objects are not
        // attempted.
        if (QString failure; !record.Store(true, failure))
            throw Error(failure);
    }
}

} // namespace orvand
