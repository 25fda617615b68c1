/*
 * Sets up two layouts for the demo's X-rays: a full-mouth grouping of fourteen panels and a
 * standard series of two bitewings. Category texts tie them to the pictures. demoPlace and
 * demoBitewingPlace build these texts, the panels and series steps look up their numbers through
 * PictureStore, and the demo's archive and DICOM pictures are filed under the same texts. A change
 * of wording therefore belongs in those two functions. enableDemoSpeech stands apart and only
 * touches settings.
 */
#include "host/demo/DemoGroupings.h"

#include "acquisition/intake/IntakeRoutes.h"
#include "archive/groupings/GroupingRows.h"
#include "core/context/ModuleContext.h"
#include "core/settings/Settings.h"
#include "core/site/FieldCounters.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Connection.h"
#include "records/store/PictureStore.h"

namespace orvand {

namespace {

constexpr int kXrayTab = 3;
const QString kIntraOralClass = "Digi Intra Oral Pres Image Storage";
constexpr int kGap = 10;
constexpr int kRowHeight = 150;
constexpr int kWideColumn = 140;
constexpr int kNarrowColumn = 110;

QString sideName(Side side)
{
    return side == Side::Right ? "höger" : "vänster";
}

/// As the mouth is seen from the front: the patient's right side on the left.
Grouping fullMouth(PictureStore& store)
{
    Grouping grouping{.name = "Helstatus"};
    const auto add = [&](const QString& place, int left, int row, int width) {
        // The rows start at 10, 170 and 330: upper jaw, bitewings, lower jaw.
        GroupPanel panel{.bounds = {left, kGap + row * (kRowHeight + kGap), width, kRowHeight},
                         .Caption = place,
                         .fullSize = true,
                         .BildFlik = kXrayTab,
                         .Modality = "IO",
                         .SopKlass = kIntraOralClass};
        panel.setCodes(store.categoryNumbers({place}));
        grouping.panels.append(panel);
    };
    const std::pair<Side, Region> columns[] = {
        {Side::Right, Region::Molars}, {Side::Right, Region::Premolars}, {Side::Right, Region::Front},
        {Side::Left, Region::Front},   {Side::Left, Region::Premolars},  {Side::Left, Region::Molars}};
    // Declared outside the loops because the left bitewing is placed from where the last column
    // ended, at 850.
    int left = kGap;
    for (const Jaw jaw : {Jaw::Upper, Jaw::Lower}) {
        left = kGap;
        for (const auto& [side, region] : columns) {
            const int width = region == Region::Front ? kNarrowColumn : kWideColumn;
            add(demoPlace(jaw, side, region), left, jaw == Jaw::Upper ? 0 : 2, width);
            left += width + kGap;
        }
    }
    // Half of a column and its gap, 75, centres each bitewing under its molar and premolar
    // columns: the right one starts at 85, the left one at 850 - 10 - 75 - 140 = 625.
    const int inset = (kWideColumn + kGap) / 2;
    add(demoBitewingPlace(Side::Right), kGap + inset, 1, kWideColumn);
    add(demoBitewingPlace(Side::Left), left - kGap - inset - kWideColumn, 1, kWideColumn);
    return grouping;
}

void addBitewingSeries(Connection& db, PictureStore& store)
{
    const int series = drawNumber("BILDSERIER", "LOPNR");
    db.insert("BILDSERIER",
              {{"LOPNR", series}, {"NAMN", "Bitewing"}, {"BILDFORMAT", int(SeriesFormat::Jpg)}});
    // The standard series is also the editor's list of image types.
    SetFieldCounter(db, "BildSerie", "Standard", series);
    int index = 0;
    for (const Side side : {Side::Right, Side::Left}) {
        // The rows below rely on the numbers coming in the order asked for: the place becomes the
        // step's main category and the general "Bitewing" its further one.
        const QList<int> categories = store.categoryNumbers({demoBitewingPlace(side), "Bitewing"});
        const int step = drawNumber("BILDSERIEHUVUDKAT", "LOPNR");
        db.insert("BILDSERIEHUVUDKAT", {{"LOPNR", step},
                                        {"BILDSERIE", series},
                                        {"BILDKAT", categories[0]},
                                        {"ANTAL", 1},
                                        {"MODALITY", "IO"},
                                        {"SOPCLASS", kIntraOralClass},
                                        {"INDEXNR", ++index},
                                        {"BILDFLIK", kXrayTab}});
        // Refers to the step by its number, so the step's own row goes in first.
        db.insert("BILDSERIEUNDERKAT", {{"BILDHUVUDKAT", step}, {"BILDKAT", categories[1]}});
    }
}

} // namespace

QString demoPlace(Jaw jaw, Side side, Region region)
{
    const QString teeth = region == Region::Front    ? "Front"
                          : region == Region::Molars ? "Molarer"
                                                     : "Premolarer";
    // Gives, for example, "Molarer uppe höger".
    return teeth + (jaw == Jaw::Upper ? " uppe " : " nere ") + sideName(side);
}

QString demoBitewingPlace(Side side)
{
    return "Bitewing " + sideName(side);
}

void addDemoGroupings(ModuleContext& context)
{
    PictureStore store(context);
    saveGrouping(context.ownConnection, fullMouth(store));
    addBitewingSeries(context.ownConnection, store);
}

void enableDemoSpeech()
{
    // This value and the next are overwritten at each call, while SayNextBildSerie is written only
    // when it is missing, so a choice already made there stays.
    WriteSetting("Text2Speech", "UseSAPI5", "1");
    WriteSetting("Text2Speech", "ShowErrorMsg2", "0");
    if (ReadSetting("Text2Speech", "SayNextBildSerie") == missingSetting)
        WriteSetting("Text2Speech", "SayNextBildSerie", "-1");
}

} // namespace orvand
