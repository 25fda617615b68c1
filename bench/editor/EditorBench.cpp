/*
 * Measures the image editor on a 16-bit X-ray in two ways: from the double-click in the archive
 * until the picture is first painted, against dcmj2pnm, and for one mouse move of a windowing
 * drag, against DCMTK's own rendering. Both build an EditorSite, which writes the DICOM file and
 * the window layout before it opens the patient. Input goes in as mouse events sent straight to
 * the widgets, and processEvents lets the editor react. Each measurement checks the outcome and
 * throws if the picture was not drawn or the window not set.
 */
#include "annotations/kinds/TKCArrowMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMemoObjOnImg.h"
#include "bench/ArchiveSite.h"
#include "bench/Benchmark.h"
#include "core/settings/Settings.h"
#include "editor/mouse/EditorViews.h"
#include "editor/window/TBildEditorForm3.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "records/manager/TDicomImageManager.h"

#include <QElapsedTimer>
#include <QProcess>

#include <dcmtk/dcmimgle/dcmimage.h>

namespace orvand {
namespace {

// The patient id is the PERSONNR that ArchiveSite gives patient kSmall, and also names the folder
// of the file. A change of either must be made in both places.
const DicomObjectKey kKey{"700304-0020", "1.2.3.4"};

/// The archive of a patient whose folder holds a 16-bit panoramic X-ray, with all tool windows docked.
struct EditorSite : ArchiveSite {
    EditorSite()
    {
        // The member initialisers at the end of the struct have run by now, so file already holds
        // its path. The layout has to be stored before any editor is built.
        writeXray();
        storeLayout();
        open(kSmall);
    }

    void writeXray() const
    {
        const QImage samples = panoramicXray().convertToFormat(QImage::Format_Grayscale16);
        DicomDataSet object;
        object.setPixels(samples, true);
        // The 8-bit levels 25 to 228 become about 6,400 to 58,600 in 16 bits. A window of 50000
        // around 32000 spans 7,000 to 57,000, and so shows nearly all of them.
        const std::pair<DicomTag, QString> texts[] = {{tags::SOPClassUID, "1.2.840.10008.5.1.4.1.1.7"},
                                                      {tags::SOPInstanceUID, kKey.sopInstanceUid},
                                                      {tags::PatientID, kKey.patientId},
                                                      {tags::Modality, "PX"},
                                                      {tags::PixelSpacing, "0.1\\0.1"},
                                                      {tags::BitsAllocated, "16"},
                                                      {tags::BitsStored, "16"},
                                                      {tags::HighBit, "15"},
                                                      {tags::WindowCenter, "32000"},
                                                      {tags::WindowWidth, "50000"}};
        for (const auto& [tag, text] : texts)
            object.SetText(tag, text);
        // The samples go in as they lie in memory. A row takes 2976 * 2 = 5,952 bytes, a multiple
        // of four, so QImage puts no padding between rows; a width that is odd would need a copy
        // row by row.
        object.SetBytes(tags::PixelData, {samples.constBits(), samples.sizeInBytes()});
        makeFolder(dicomFolder() + kKey.patientId);
        object.SaveToFile(file, TransferCode::LittleEndianExplicit);
    }

    static void storeLayout()
    {
        int number = 0;
        for (const auto& [window, panel] :
             {std::pair("TMagnifierForm", "Panel3"), std::pair("TfrmViewPort", "Panel3"),
              std::pair("TDicomProperties", "Panel4"), std::pair("TfrmImageTools", "Panel5"),
              std::pair("TfrmEffectControls", "Panel5")}) {
            // Each window is written twice: its name under a running number from 0 to 4, and its
            // panel under its own name.
            WriteSetting("DockedWindows", QString::number(number++), window);
            WriteSetting(window, "DockingWindow", panel);
        }
        WriteSetting("ImageEditor", "DockingPanelRightWidth", 150);
        // The off-screen platform's own screen is smaller than any real one.
        WriteSetting("DicomBildEditor", "WindowStateMaximized", 0);
        WriteSetting("DicomBildEditor", "FORMWIDTH", 1366);
        WriteSetting("DicomBildEditor", "FORMHEIGHT", 768);
    }

    // These initialisers may call dicomFolder() and archive() because the ArchiveSite base is
    // complete before them.
    const QString file = dicomFolder() + kKey.patientId + "/xray.dcm";
    const std::shared_ptr<TDicomImageManager> manager =
        std::make_shared<TDicomImageManager>(archive().context());
};

void sendMouse(QWidget& widget, QEvent::Type type, QPoint point)
{
    // No button causes a move, but the left one is still reported as held, which makes the move
    // part of a drag.
    QMouseEvent event(type, point, widget.mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&widget, &event);
}

/// Calls `then` once the window has painted the widget for the first time.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& widget, std::function<void()> then) : QObject(&widget), then_(std::move(then))
    {
        // The widget is the parent, so the filter is deleted along with it.
        widget.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter sees the paint event before the widget does. The zero timer therefore puts
        // the call off until control is back in the event loop, after the painting. std::exchange
        // empties then_, so later paints do nothing.
        if (event->type() == QEvent::Paint && then_)
            QTimer::singleShot(0, this, std::exchange(then_, {}));
        return false;
    }

    std::function<void()> then_;
};

Figures measureOpen()
{
    EditorSite site;
    QElapsedTimer clock;
    double drawnAfter = 0;
    // The double-click reaches this hook, which builds the editor and arranges for its first paint
    // to stop the clock and close it.
    site.archive().hooks().createEditor = [&](std::shared_ptr<UlvImageData>) {
        auto* editor = new TBildEditorForm3(*site.manager);
        new AfterFirstPaint(editor->views().view, [&, editor] {
            // If the document is not locked at that paint, the time stays 0, which the caller
            // takes as not drawn.
            drawnAfter = editor->document().isLocked() ? clock.nsecsElapsed() / 1e6 : 0;
            editor->done(TBildEditorForm::Closed);
        });
        return editor;
    };
    const auto ours = [&] {
        // A new record each time, which holds the header only.
        ThumbnailGrid& grid = site.archive().grid();
        Thumbnail item = dicomThumbnail(site.manager->sources().GetImage(kKey), {});
        item.icon = grid.pictureOf(grid.items().front().id);
        const ThumbnailId id = site.archive().addThumbnail(item);
        // The press and all that it sets off are dealt with before the clock starts, so only the
        // double-click is timed.
        sendMouse(*grid.viewport(), QEvent::MouseButtonPress, grid.cellOf(id).center());
        QCoreApplication::processEvents();
        // Cleared so that the time of an earlier round cannot pass for this one.
        drawnAfter = 0;
        clock.start();
        sendMouse(*grid.viewport(), QEvent::MouseButtonDblClick, grid.cellOf(id).center());
        QCoreApplication::processEvents();
        // Each round takes its thumbnail away again, so the grid does not grow from round to
        // round.
        grid.remove(id);
        if (drawnAfter == 0)
            throw Error("The picture was not drawn.");
        return drawnAfter;
    };
    const auto peer = [&] {
        return millisecondsOf([&] {
            // Runs as a process of its own, so the time includes its start and the writing of the
            // PGM file. +Wi 1 applies the first window stored in the file.
            if (QProcess::execute("dcmj2pnm", {"+Wi", "1", site.file, site.dicomFolder() + "xray.pgm"}) != 0)
                throw Error("dcmj2pnm failed.");
        });
    };
    return compareMedians(ours, peer, 15);
}

void addAnnotations(AnnotationLayer& layer, int count)
{
    for (int i = 0; i < count; ++i) {
        // Ten to a row, 280 pixels apart: number 23 lands at (940, 660). Fifty fill five rows and
        // stay inside the 2976 by 1536 picture.
        const QPoint corner(100 + i % 10 * 280, 100 + i / 10 * 280);
        // Takes the object by value and with a type of its own, so one lambda serves all three
        // kinds that consist of points.
        const auto addThrough = [&](auto object, const QPolygon& points) {
            object.points = points.translated(corner);
            layer.add(object);
        };
        if (i % 4 == 0) {
            addThrough(TKCMeasureMouseSampleObjOnImg(), QList<QPoint>{{0, 0}, {160, 120}});
        } else if (i % 4 == 1) {
            addThrough(TKCArrowMouseSampleObjOnImg(), QList<QPoint>{{0, 150}, {180, 10}});
        } else if (i % 4 == 2) {
            addThrough(TKCLineMouseSampleObjOnImg(), QList<QPoint>{{0, 0}, {70, 150}, {140, 20}, {200, 160}});
        } else {
            TKCMemoObjOnImg box;
            box.text.Text = "Karies distalt";
            box.bounds100 = {corner, QSize(150, 0)};
            layer.add(box);
        }
    }
    layer.setHardVisability(true);
}

Figures measureWindow()
{
    constexpr QSize kView{1920, 1080};
    EditorSite site;
    TBildEditorForm3 editor(*site.manager);
    TMagnifierImage& view = editor.views().view;
    editor.SetImage(site.manager->sources().GetImage(kKey));
    editor.show();
    QCoreApplication::processEvents();
    // The rows around the view settle their heights only once the window has its new size.
    for (int tries = 0; tries < 3 && view.size() != kView; ++tries) {
        // Adds what the view lacks to the whole window: a view of 1000 by 600 in a window of 1366
        // by 768 asks for 2286 by 1248. If three tries are not enough, the check at the end
        // throws.
        editor.resize(editor.size() + kView - view.size());
        QCoreApplication::processEvents();
    }
    addAnnotations(editor.document().layer(), 50);
    editor.SetEffectType(TUlvEftType::ulveftManualWindowing);
    QCoreApplication::processEvents();

    QPoint mouse(5, 5);
    sendMouse(view, QEvent::MouseButtonPress, mouse);
    const auto ours = [&] {
        // The position adds up over the calls. One warming call and 101 rounds end at (719, 515),
        // still inside the view, so the drag never leaves it.
        sendMouse(view, QEvent::MouseMove, mouse += QPoint(7, 5));
        QCoreApplication::processEvents();
    };
    // Loaded once and outside the timing, as the editor also holds its picture already.
    DicomImage picture(QFile::encodeName(site.file));
    double centre = 32000;
    const auto peer = [&] {
        // The centre moves by 5 each time, as it does in the editor, so each call has a new window
        // to render.
        if (!picture.setWindow(centre += 5, 50000) || !picture.getOutputData(8))
            throw Error("DCMTK could not window the picture.");
    };
    const Figures figures = compareTimes(ours, peer, 101);
    // Each pixel down adds one to the centre: after 102 moves the mouse is at y = 515 and the
    // centre must be 32000 + 510 = 32510.
    if (view.size() != kView || editor.document().window()->center != 32000 + mouse.y() - 5)
        throw Error(QString("The drag did not set the window in a full-size view: %1x%2, centre %3.")
                        .arg(view.width())
                        .arg(view.height())
                        .arg(editor.document().window()->center));
    return figures;
}

const Benchmark opening("editor.open", measureOpen);
const Benchmark windowing("editor.window", measureWindow);

} // namespace
} // namespace orvand
