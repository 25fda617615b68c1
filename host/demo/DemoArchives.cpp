/*
 * Builds the demo's picture archive in three stages. demoPictures lists what is to be stored, each
 * entry holding a function that draws the picture rather than the picture itself. addDemoArchives
 * then draws and encodes the whole list on several threads, and finally files the results one at a
 * time through PictureStore, taking categories, tab, date and note from the entry. Dates are
 * counted back from today, so the visits are equally recent whenever the demo is built.
 */
#include "host/demo/DemoArchives.h"

#include "core/context/ModuleContext.h"
#include "host/demo/DemoGroupings.h"
#include "host/demo/DemoPatients.h"
#include "host/demo/DemoPictures.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/Rounding.h"
#include "platform/files/Files.h"
#include "records/store/PictureStore.h"

#include <QtConcurrentMap>

namespace orvand {

namespace {

// The values are stored as tab numbers, so the order matters: XRays is 3, the number that kXrayTab
// holds in DemoGroupings.cpp.
enum Tab { Pictures, IntraOral, ExtraOral, XRays, Others };

struct DemoPicture {
    int patient;
    Tab tab;
    int daysAgo;
    QString category;
    QString note;
    /// 0 for a photograph.
    double pixelsPerMm;
    // Called later on a worker thread, alongside other entries' functions, so it must own what it
    // uses and change nothing shared.
    std::function<QImage()> draw;
    /// A further category, for the full-mouth grouping.
    QStringList place{};
};

// Gives 55 pictures: 22 for patient 1, two each for patients 2 and 3, and one for each even number
// from 4 to 60.
QList<DemoPicture> demoPictures()
{
    QList<DemoPicture> pictures;
    const auto addBitewings = [&](int patient, Tab tab, int daysAgo, std::initializer_list<Side> sides) {
        for (const Side side : sides) {
            pictures.append({patient,
                             tab,
                             daysAgo,
                             "Bitewing",
                             side == Side::Right ? "Höger" : "Vänster",
                             kIntraOralPixelsPerMm,
                             [=] { return demoBitewing(side, patient); },
                             {demoBitewingPlace(side)}});
        }
    };
    const auto addPeriapicals = [&](Tab tab, int daysAgo, Region region) {
        for (const Jaw jaw : {Jaw::Lower, Jaw::Upper}) {
            for (const Side side : {Side::Left, Side::Right}) {
                pictures.append({1,
                                 tab,
                                 daysAgo,
                                 "Apikal",
                                 jaw == Jaw::Upper ? "Överkäke" : "Underkäke",
                                 kIntraOralPixelsPerMm,
                                 [=] { return demoPeriapical(jaw, side, region); },
                                 {demoPlace(jaw, side, region)}});
            }
        }
    };

    // The named list keeps its array alive to the end of the function; the calls below pass only a
    // view of it.
    const std::initializer_list<Side> both{Side::Left, Side::Right};
    addBitewings(1, XRays, 410, both);
    addPeriapicals(XRays, 410, Region::Premolars);
    addPeriapicals(Pictures, 12, Region::Front);
    addPeriapicals(Pictures, 12, Region::Molars);
    addBitewings(1, Pictures, 12, both);
    for (const Jaw jaw : {Jaw::Lower, Jaw::Upper})
        pictures.append(
            {1, IntraOral, 12, "Intraoralt foto", "Ocklusal", 0, [=] { return demoOcclusalPhoto(jaw); }});
    pictures.append({1, Pictures, 12, "Intraoralt foto", "Frontal", 0, [] { return demoFrontalPhoto(); }});
    pictures.append(
        {1, Pictures, 12, "Panorama", "Översikt", kPanoramicPixelsPerMm, [] { return demoPanoramic(); }});
    // From the first visit, so that every tab of her archive shows something.
    pictures.append({1, ExtraOral, 410, "Panorama", "Före behandling", kPanoramicPixelsPerMm,
                     [] { return demoPanoramic(); }});
    pictures.append(
        {1, Others, 410, "Intraoralt foto", "Före behandling", 0, [] { return demoFrontalPhoto(); }});
    addBitewings(2, Pictures, 95, both);
    addBitewings(3, Pictures, 200, both);
    // Enough of the others have had a check-up that a first search finds pictures. One each keeps the
    // demonstration quick to build.
    for (int patient = 4; patient <= kDemoPatientCount; patient += 2)
        addBitewings(patient, Pictures, 30 + patient * 11, {patient % 4 == 0 ? Side::Left : Side::Right});
    return pictures;
}

Exposure exposureOf(const DemoPicture& picture)
{
    // A photograph has no scale, so it gets a modality only and zero never reaches the resolution
    // below.
    if (picture.pixelsPerMm == 0)
        return {.modality = "Kamera"};
    // Pixels per millimetre become pixels per inch: 10 would give 254.
    return {.resolution = roundHalfEven(picture.pixelsPerMm * 25.4),
            .zoom = 1,
            .ma = 7,
            .ms = picture.pixelsPerMm == kPanoramicPixelsPerMm ? 14000 : 120,
            .kv = 65,
            .modality = "Demoröntgen"};
}

} // namespace

void addDemoArchives(ModuleContext& context)
{
    const QList<DemoPicture> pictures = demoPictures();
    // From the end, so that the slow panoramic picture is begun early.
    auto files = QtConcurrent::blockingMapped<QList<QByteArray>>(
        pictures.rbegin(), pictures.rend(),
        [](const DemoPicture& picture) { return encodePicture(picture.draw(), "jpg", 92); });

    PictureStore store(context);
    const QString source = temporaryFolder() + "/demo.jpg";
    for (const DemoPicture& picture : pictures) {
        // The results are in the reverse order of the list, so the last one belongs to the first
        // picture. Taking from the end pairs each file with its entry and releases the bytes along
        // the way.
        replaceFile(source, files.takeLast());
        // The place is empty for photographs and panoramic pictures, which are then filed under
        // their main category alone.
        store.SparaBildDirektTillPatient(
            {.patient = picture.patient,
             .source = source,
             .filing = {.categories = store.categoryNumbers(QStringList{picture.category} + picture.place),
                        .tab = picture.tab,
                        .date = QDate::currentDate().addDays(-picture.daysAgo).startOfDay(),
                        .note = picture.note},
             .content = {.exposure = exposureOf(picture)},
             .xray = picture.pixelsPerMm > 0,
             .eraseSource = true});
    }
}

} // namespace orvand
