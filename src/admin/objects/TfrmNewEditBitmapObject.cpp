/*
 * Builds the dialog for one BITMAPOBJECTS row, whose picture is held in bitmap_. The stored
 * picture is unpacked once the fields are in place, and loadBitmap can replace it from a file.
 * Both ways end in setBitmap, which keeps the picture already held when it is given a null one.
 */
#include "admin/objects/TfrmNewEditBitmapObject.h"

#include "annotations/storage/AnnotationLibrary.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "imaging/codecs/PictureFiles.h"

#include <QLabel>

namespace orvand {

namespace {

const QString kLoadFailure = "Det gick inte att ladda bilden!";

} // namespace

TfrmNewEditBitmapObject::TfrmNewEditBitmapObject(RegisterSession& session, std::optional<Row> row,
                                                 QWidget* parent)
    : RowDialog(session, "BITMAPOBJECTS", Saving::WithThePage, std::move(row), parent), preview_(new QLabel)
{
    preview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet("background: white");
    // setBitmap works out the picture's size from this height, so it is fixed before the first
    // picture arrives.
    preview_->setFixedHeight(fontMetrics().height() * 6);

    beginGroup("Bitmapobjektets egenskaper");
    addRequiredText("Namn:", "NAMN");
    addWithButton("Bitmap:", preview_, "loadBitmap", "Ladda...", [this] { loadBitmap(); });
    addText("Statisk text:", "STATICTEXT");
    addFlag("Visa dialog", "SHOWDIALOG");
    addText("Standard text:", "STANDARDTEXT");
    setColumn("BITMAPDATA",
              [this] { return chosen_ ? QVariant(packBitmapData(bitmap_)) : stored("BITMAPDATA"); });
    finish("frmNewEditBitmapObject", "Ny/redigera bitmapobjekt");
    // Goes straight to setBitmap, so chosen_ stays false and the stored picture does not count as
    // a new choice.
    guarded(
        kLoadFailure, [this] { setBitmap(unpackBitmapData(stored("BITMAPDATA").toByteArray())); },
        ShowMessageText);
    // The dialog has already been accepted here, so a missing picture is pointed out but does not
    // keep the window open.
    connect(this, &QDialog::accepted, this, [this] {
        if (bitmap_.isNull())
            ShowInformation("Ingen bitmap laddad!");
    });
}

void TfrmNewEditBitmapObject::loadBitmap()
{
    if (const std::optional<QString> path = chooseFileToOpen({.filter = "Bitmappar (*.bmp)"}))
        guarded(
            kLoadFailure,
            [&] {
                const QImage chosen = LoadGraphicFile(*path);
                setBitmap(chosen);
                // A null picture after a good choice leaves both the earlier picture and its mark
                // in place.
                chosen_ = chosen_ || !chosen.isNull();
            },
            ShowMessageText);
}

void TfrmNewEditBitmapObject::setBitmap(const QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    bitmap_ = bitmap;
    // Leaves room for the frame and as much again inside it. A height of 96 with a frame of 1
    // gives 92, so the picture is fitted into 184 x 92, and a square one becomes 92 x 92.
    const int side = preview_->height() - 4 * preview_->frameWidth();
    preview_->setPixmap(QPixmap::fromImage(bitmap.scaled(2 * side, side, Qt::KeepAspectRatio)));
}

} // namespace orvand
