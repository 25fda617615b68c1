/*
 * Fills the annotation editor's library for the demo clinic: two picture stamps, drawn here as
 * coloured rings, and three ready-made texts. Each row gets its own number from drawNumber as it
 * is inserted.
 */
#include "host/demo/DemoAnnotations.h"

#include "annotations/storage/AnnotationLibrary.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Connection.h"

#include <QPainter>

namespace orvand {

namespace {

QImage ring(const QColor& color)
{
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(color, 7));
    // The 7 pixel pen is centred on the outline, so 3.5 pixels of it fall outside. The inset of 5
    // keeps the ring clear of the picture's edge.
    painter.drawEllipse(picture.rect().adjusted(5, 5, -5, -5));
    return picture;
}

} // namespace

void addDemoAnnotationLibrary(Connection& db)
{
    // The dialog flag follows from the colour, so only the red stamp sets it.
    for (const auto& [name, color] : {std::pair{"Karies", Qt::red}, {"Observera", Qt::yellow}})
        db.insert("BITMAPOBJECTS", {{"LOPNR", drawNumber("BITMAPOBJECTS", "LOPNR")},
                                    {"NAMN", name},
                                    {"STATICTEXT", QString(name) + ':'},
                                    {"SHOWDIALOG", color == Qt::red},
                                    {"BITMAPDATA", packBitmapData(ring(color))}});

    const std::pair<TemplateType, const char*> texts[] = {{TemplateType::Stamp, "Distalt"},
                                                          {TemplateType::Stamp, "Mesialt"},
                                                          {TemplateType::Measurement, "Rotlängd"}};
    for (const auto& [type, text] : texts)
        db.insert(
            "OBJEKTTMALL",
            {{"LOPNR", drawNumber("OBJEKTTMALL", "LOPNR")}, {"MALLTYP", int(type)}, {"MALLTEXT", text}});
}

} // namespace orvand
