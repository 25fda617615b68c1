/*
 * Gives empty DICOM lookup tables their starting rows: known tags, SOP classes and modalities. The
 * data stands in constant arrays; seed() walks an array, the rowOf overload for the entry's type
 * turns it into column values, and the position in the array becomes the row's LOPNR. A table that
 * already holds a row is left as it is, so these arrays affect first-time seeding and not
 * databases in use.
 */
#include "core/schema/SchemaSteps.h"
#include "core/site/FieldCounters.h"

namespace orvand {
namespace {

// The pointers that default to nullptr end up as NULL in the database. The texts must fit the
// columns made in SchemaSteps.cpp: two characters for `type`, 40 for `defaultValue` and a single
// one for `createsTab`.
struct Tag {
    const char* name;
    int group;
    int element;
    const char* type;
    const char* defaultValue = nullptr;
    const char* note = nullptr;
    const char* createsTab = nullptr;
};

// Numbers are written in hexadecimal but stored as plain integers: PatientsAge, 0x10 and 0x1010,
// becomes GROUPID 16 and ITEMID 4112. The order counts, since PatientID gets LOPNR 1 by standing
// first.
constexpr Tag kTags[] = {
    {"PatientID", 0x10, 0x20, "LO", nullptr, "Personnr", "T"},
    {"Modality", 0x08, 0x60, "CS"},
    {"SOPClassUID", 0x08, 0x16, "UI"},
    {"PatientsName", 0x10, 0x10, "PN", nullptr, "Namn"},
    {"PatientsAge", 0x10, 0x1010, "AS"},
    {"StudyDate", 0x08, 0x20, "DA"},
    {"AcquisitionDate", 0x08, 0x22, "DA", "%CurrentDate%"},
    {"AcquisitionTime", 0x08, 0x32, "TM", "%CurrentTime%"},
    {"StudyTime", 0x08, 0x30, "TM", "%CurrentTime%"},
};

// Here a missing note is an empty string, not NULL as for a tag. `name` has room for 40 characters
// in its column.
struct SopClass {
    const char* name;
    const char* uidTail;
    const char* note = "";
};

// Ends with a dot, so the tails begin without one: "1.2" gives 1.2.840.10008.5.1.4.1.1.1.2.
constexpr auto kStorageRoot = "1.2.840.10008.5.1.4.1.1.";
constexpr SopClass kSopClasses[] = {
    {"CR Image Storage", "1"},
    {"CT Image Storage", "2"},
    {"MR Image Storage", "4"},
    {"US Image Storage", "6.1"},
    {"US Multiframe Image Storage", "3.1"},
    {"SC Image Storage", "7"},
    {"US Multiframe Image (Ret) Storage", "3"},
    {"NM Image (Ret) Storage", "5"},
    {"US Image (Ret) Storage", "6"},
    {"Overlay Storage", "8"},
    {"Curve Storage", "9"},
    {"Modality LUT Storage", "10"},
    {"VOI LUT Storage", "11"},
    {"Digi Xray Pres Image Storage", "1.1", "Röntgen"},
    {"Digi Xray Proc Image Storage", "1.1.1", "Röntgen original"},
    {"Digi Mammo Pres Image Storage", "1.2"},
    {"Digi Mammo Proc Image Storage", "1.2.1"},
    {"Digi Intra Oral Pres Image Storage", "1.3", "Intraoral"},
    {"Digi Intra Oral Proc Image Storage", "1.3.1", "Intraoral original"},
    {"Xray Angio Image Storage", "12.1"},
    {"Xray RF Image Storage", "12.2"},
    {"Xray Angio BiPlane Image Storage", "12.3"},
    {"NM Image Storage", "20"},
    {"PET Image Storage", "128"},
    {"PET Curve Storage", "129"},
    {"Waveform WV Modality Storage", "9.1"},
    {"Waveform ECG Modality Storage", "9.1.1"},
    {"Waveform AU Modality Storage", "9.1.2"},
    {"Waveform Hemodynamic Storage", "9.2.1"},
    {"VL Endoscopic Image Storage", "77.1.1"},
    {"VL Microscopic Image Storage", "77.1.2"},
    {"VL Slide Microscopic Image Storage", "77.1.3"},
    {"VL Photographic Image Storage", "77.1.4", "Foton"},
    {"Gray Softcopy Pres State Storage", "11.1"},
};

struct Modality {
    const char* name;
    const char* description = "";
    const char* note = "";
};

// A constant of its own because rowOf compares with it to pick the row that is always visible; the
// list and the test must agree on the spelling.
constexpr auto kTemporary = "-= Temp =-";
constexpr Modality kModalities[] = {
    {"AU"},
    {"FID"},
    {"HC"},
    {"HD"},
    {"IVUA"},
    {"KO"},
    {"OP"},
    {"PR"},
    {"REG"},
    {"RTDOSE"},
    {"RTIMAGE"},
    {"RTPLAN"},
    {"RTRECORD"},
    {"RWV"},
    {"SMR"},
    {"BI", "Biomagnetic imaging"},
    {"CD", "Colour flow doppler"},
    {"CR", "Computed radiography", "Bildplattor"},
    {"CT", "Computed tomography"},
    {"DD", "Duplex doppler"},
    {"DG", "Diaphanography", "Ljusgenomlysning av bröst"},
    {"DX", "Digital radiography", "Direktdigital detektor"},
    {"ECG", "Electrocardiography", "EKG"},
    {"EPS", "Cardiac Electrophysiology", "”Intrakardiellt” EKG"},
    {"ES", "Endoscopy"},
    {"GM", "General microscopy"},
    {"IO", "Intra-oral radiograph"},
    {"LS", "Laser surface scan"},
    {"MA", "Magnetic resonance angiography"},
    {"MG", "Mammography"},
    {"MR", "Magnetic resonance"},
    {"MS", "Magnetic resonance spectroscopy"},
    {"NM", "Nuclear medicine"},
    {"OT", "Other"},
    {"PT", "Positron emission tomography", "PET"},
    {"PX", "Panoramic X-ray"},
    {"RF", "Radiofluoroscopy"},
    {"RG", "Radiographic imaging", "Vanlig film/skärm"},
    {"SM", "Slide microscopy"},
    {"SR", "SR document", "SR = structured reporting"},
    {"ST", "Single photon emission computed tomography SPECT"},
    {"TG", "Thermography"},
    {"US", "Ultrasound"},
    {"XA", "X-ray angiography"},
    {"XC", "External camera photography"},
    {kTemporary, "Temporary images"},
};

// Keeps "no value" apart from an empty text: a null pointer gives an invalid QVariant, which
// stands for NULL.
QVariant textOrNull(const char* text)
{
    return text ? QVariant(text) : QVariant();
}

Params rowOf(const Tag& tag)
{
    return {{"TAGNAME", tag.name},
            {"GROUPID", tag.group},
            {"ITEMID", tag.element},
            {"TAGDATATYPE", tag.type},
            {"EDITABLE", true},
            {"STANDARDTAG", true},
            {"DEFVALUE", textOrNull(tag.defaultValue)},
            {"BESKRIVNING", textOrNull(tag.note)},
            {"MODNOTE", textOrNull(tag.note)},
            {"CREATEFLIK", textOrNull(tag.createsTab)}};
}

Params rowOf(const SopClass& sopClass)
{
    // The root is made a QString first, since two character pointers cannot be joined with +.
    return {{"SOPCLASSNAME", sopClass.name},
            {"SOPCLASSUID", QString(kStorageRoot) + sopClass.uidTail},
            {"BESKRIVNING", sopClass.note},
            {"MODNOTE", sopClass.note}};
}

Params rowOf(const Modality& modality)
{
    // As a QString the name is compared by its text, where two character pointers would be
    // compared by address. ALWAYSHIDE comes out true for RTDOSE, RTIMAGE, RTPLAN, RTRECORD and NM,
    // and ALWAYSVISIBLE for the temporary entry alone.
    const QString name = modality.name;
    return {{"MODALITY", name},
            {"ALWAYSVISIBLE", name == kTemporary},
            {"ALWAYSHIDE", name.startsWith("RT") || name == "NM"},
            {"BESKRIVNING", modality.description},
            {"MODNOTE", modality.note}};
}

void seed(Connection& db, const QString& table, const auto& entries)
{
    // One row is enough to skip the table, counter included, so rows that a site has changed or
    // removed are not brought back.
    if (db.exists("SELECT 1 FROM " + table + " LIMIT 1"))
        return;
    int number = 1;
    for (const auto& entry : entries)
        db.insert(table, rowOf(entry) + Params{{"LOPNR", number++}});
    // The loop leaves `number` one past the last row used: after the nine tags numbered 1 to 9 the
    // counter is set to 10.
    SetFieldCounter(db, table, "LOPNR", number);
}

} // namespace

// Opens no transaction itself. It runs as part of the step that creates DICOMSERVERS, so if one
// table cannot be seeded, the rows already put in the others are undone with that step.
void seedDicomTables(Connection& db)
{
    seed(db, "DICOMTAGS", kTags);
    seed(db, "DICOMSOPCLASSES", kSopClasses);
    seed(db, "DICOMMODALITIES", kModalities);
}

} // namespace orvand
