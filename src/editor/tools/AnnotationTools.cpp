/*
 * Runs one drawing tool at a time on the view and passes mouse, paint and cursor calls on to it.
 * useTool concludes the old tool before it installs the next, while dropCurrent abandons it; both
 * end in setCurrent, which settles the text editor and the view and announces the change. Style
 * settings are kept in style_ for new objects and are also applied to the object being made or,
 * failing that, to the selected one. Signals from the layer bring back the pointer when objects
 * are removed, about to move or hidden.
 */
#include "editor/tools/AnnotationTools.h"

#include "annotations/kinds/TKCArrowMemoMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCArrowMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCImage32ObjOnImg.h"
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMeasureMouseSampleObjOnImg.h"
#include "annotations/kinds/TKCMemoObjOnImg.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "editor/tools/FreeHandTool.h"
#include "editor/tools/InPlaceTextEditor.h"
#include "editor/tools/MeasurementMenu.h"
#include "editor/tools/PlaceTool.h"
#include "editor/tools/PointerTool.h"
#include "editor/tools/PolylineTool.h"
#include "editor/view/TMagnifierImage.h"

namespace orvand {

namespace {

// Cancel gives back the original text, which askForUserText takes as no change.
QString askWithInputBox(const UserTextQuestion& question)
{
    QString text = question.text;
    return InputQueryForm(question.caption, question.prompt, text) ? text : question.text;
}

} // namespace

AnnotationTools::AnnotationTools(TMagnifierImage& view, AnnotationLayer& layer)
    : ViewTool(view), OnGetUserTextEvent(askWithInputBox), layer_(layer),
      current_(makeTool(DrawingTool::Pointer)), textEditor_(new InPlaceTextEditor(view, layer))
{
    auto* menu = new MeasurementMenu(layer, &view);
    measurementMenu_ = menu;
    makeObjectsMenu();
    connect(menu, &MeasurementMenu::recalibrated, this, &AnnotationTools::recalibrated);
    connect(&layer, &AnnotationLayer::repaintNeeded, &view, qOverload<>(&QWidget::update));
    // The tool is dropped without being concluded, as an index it holds may no longer fit the
    // layer.
    connect(&layer, &AnnotationLayer::objectsRemoved, this, &AnnotationTools::dropCurrent);
    // Here the objects stay, so the tool is concluded in the ordinary way and may keep what it has
    // made.
    connect(&layer, &AnnotationLayer::aboutToMove, this, [this] { useTool(DrawingTool::Pointer); });
    connect(&layer, &AnnotationLayer::selectionChanged, this, &AnnotationTools::takeStyleOfSelected);
    // The pointer is the one tool for which setCurrent does not make the layer visible, so this
    // does not undo the hiding.
    connect(&layer, &AnnotationLayer::visibilityChanged, this, [this](bool visible) {
        if (!visible)
            useTool(DrawingTool::Pointer);
    });
}

// Deleting a child widget also takes it off its Qt parent, so the view does not delete it a second
// time.
AnnotationTools::~AnnotationTools()
{
    delete textEditor_;
    delete measurementMenu_;
    delete objectsMenu_;
}

// A stamp needs a picture, which a DrawingTool value cannot carry; placeStamp is the way to that
// tool.
void AnnotationTools::useTool(DrawingTool tool)
{
    if (tool == DrawingTool::Stamp)
        return;
    // The old tool leaves first, so that it is concluded only once whatever its signals lead to.
    const auto previous = std::exchange(current_, makeTool(DrawingTool::Pointer));
    // The local pointer keeps the old tool alive while it is concluded, although current_ already
    // holds a pointer tool.
    previous->conclude();
    // Comes after the old tool is concluded and before the new one is made, so that measuring
    // starts with a calibration in place.
    if (tool == DrawingTool::Measurement)
        ensureCalibration();
    setCurrent(tool, makeTool(tool));
}

// The object is complete before the old tool leaves, so an error while it is built leaves the tool
// in use alone.
void AnnotationTools::placeStamp(const TBitmapObject& stamp)
{
    auto object = std::make_unique<TKCImage32ObjOnImg>();
    object->setPicture(stamp.Bmp);
    object->Caption = stamp.Namn;
    object->FixedText = stamp.StaticText;
    object->UserText = stamp.StandardText;
    const auto then = stamp.ShowDialog ? PlaceTool::Then::AskForText : PlaceTool::Then::Nothing;
    useTool(DrawingTool::Pointer);
    setCurrent(DrawingTool::Stamp, std::make_shared<PlaceTool>(view(), *this, std::move(object), then));
}

void AnnotationTools::placeInfoBox(const QString& text)
{
    useTool(DrawingTool::Pointer);
    auto box = newObject<TKCMemoObjOnImg>("Text");
    box->text.Text = text;
    box->bounds100 = {150, 150, 250, 0};
    // Taken before the call below, whose arguments move box away.
    const QPoint start = box->bounds({}).center();
    setCurrent(DrawingTool::Text,
               std::make_shared<PlaceTool>(view(), *this, std::move(box), PlaceTool::Then::EditText, start));
}

// Callers pass the untranslated caption. Line width, colours and font come from style_, so a new
// object looks as the user last chose.
template <class Kind>
std::unique_ptr<Kind> AnnotationTools::newObject(const QString& caption) const
{
    auto object = std::make_unique<Kind>();
    object->Caption = TranslateText(caption);
    object->setLineWidth(style_.lineWidth);
    style_.applyColors(*object);
    style_.applyFont(*object);
    return object;
}

// Most kinds get an object that is not in the layer yet. FreeHand differs: making its tool already
// selects or adds an object in the layer, so do not call this without putting the tool to use.
std::shared_ptr<AnnotationTool> AnnotationTools::makeTool(DrawingTool tool)
{
    const auto polyline = [this](std::unique_ptr<PolylineAnnotation> object) {
        return std::make_shared<PolylineTool>(view(), *this, std::move(object));
    };
    switch (tool) {
    case DrawingTool::Arrow:
        return polyline(newObject<TKCArrowMouseSampleObjOnImg>("Pil"));
    case DrawingTool::ArrowText:
        return polyline(newObject<TKCArrowMemoMouseSampleObjOnImg>("Text med pil"));
    case DrawingTool::Measurement:
        return polyline(newObject<TKCMeasureMouseSampleObjOnImg>("Mätning"));
    case DrawingTool::Line: {
        auto line = newObject<TKCLineMouseSampleObjOnImg>("Streckad linje");
        line->KCPointIndicator = TKCArrowTipStyle::atsCircle;
        return polyline(std::move(line));
    }
    case DrawingTool::Text:
        return std::make_shared<PlaceTool>(view(), *this, newObject<TKCMemoObjOnImg>("Text"),
                                           PlaceTool::Then::EditText);
    case DrawingTool::FreeHand:
        // This tool gets the index of an object in the layer, not an object of its own.
        return std::make_shared<FreeHandTool>(view(), *this, freeHandObject());
    default:
        // Stamp ends up here too, as it cannot be made from its kind alone.
        return std::make_shared<PointerTool>(view(), *this);
    }
}

// Does not conclude the tool it replaces; useTool sees to that beforehand.
void AnnotationTools::setCurrent(DrawingTool kind, std::shared_ptr<AnnotationTool> tool)
{
    kind_ = kind;
    current_ = std::move(tool);
    textEditor_->finish();
    layer_.setHot(std::nullopt);
    // Drawing on a hidden layer would show nothing.
    if (kind != DrawingTool::Pointer)
        layer_.setVisible(true);
    view().setToolTip({});
    view().updateCursor();
    view().update();
    // Sent last, so that a receiver finds the new tool, the cursor and the layer already in place.
    Q_EMIT toolChanged(kind);
}

/// Nothing that was begun on one picture or object may end up on another.
void AnnotationTools::dropCurrent()
{
    // setCurrent works on the view, so nothing is done once that is gone.
    if (!hasView())
        return;
    measurementMenu_->close();
    setCurrent(DrawingTool::Pointer, makeTool(DrawingTool::Pointer));
}

/// Selects the picture's one free-hand object, which is made when there is none.
int AnnotationTools::freeHandObject()
{
    // Kept aside because select can lead to takeStyleOfSelected, which overwrites style_. With 5
    // chosen and an object of width 2, style_ then holds 2, but the comparison below still sees 5
    // and sets the object to it.
    const int lineWidth = style_.lineWidth;
    for (int i = 0; i < layer_.objects().size(); ++i) {
        if (layer_.objects().at(i).type() != AnnotationType::FreeHand)
            continue;
        layer_.select(i);
        if (layer_.objects().at(i).LineWidth() != lineWidth)
            setLineWidth(lineWidth);
        // Called outright, so that colours and font follow the object even if it was selected
        // already and no signal came.
        takeStyleOfSelected();
        return i;
    }
    return layer_.add(*newObject<TKCFreeMouseSampleObjOnImg>("Frihand"));
}

void AnnotationTools::ensureCalibration()
{
    if (layer_.calibration())
        return;
    ShowInformation("Upplösningen på bilden är inte ifylld!\r\rUpplösningen kommer att sättas till 150dPI\r"
                    "För att avståndsmätningar skall bli rätt måste bilden kalibreras.");
    // Set before the signals go out, so that a receiver that asks the layer finds it. The second
    // signal tells this assumed calibration from one made in the measurement menu, which sends
    // recalibrated alone.
    layer_.setCalibration(Calibration{});
    Q_EMIT recalibrated({});
    Q_EMIT calibrationAssumed();
}

void AnnotationTools::setColors(const QColor& foreground, const QColor& background)
{
    style_.foreground = foreground;
    style_.background = background;
    restyle(&DrawingStyle::applyColors);
}

void AnnotationTools::setLineWidth(int width)
{
    style_.lineWidth = width;
    restyle(&DrawingStyle::applyLineWidth);
}

void AnnotationTools::setFont(const QString& name, int size)
{
    style_.fontName = name;
    style_.fontSize = size;
    restyle(&DrawingStyle::applyFont);
}

// A pending object is not in the layer, so it is changed in place and the view repainted by hand.
// A selected one is changed as a copy, which replaces it only if the style function returns true.
// With neither, the new style waits in style_ for the next object.
void AnnotationTools::restyle(bool (DrawingStyle::*apply)(TKCBaseObjOnImg&) const)
{
    if (TKCBaseObjOnImg* pending = current_->pending()) {
        (style_.*apply)(*pending);
        view().update();
    } else if (const int index = layer_.selected(); index >= 0) {
        const auto copy = layer_.objects().at(index).clone();
        if ((style_.*apply)(*copy))
            layer_.replace(index, *copy);
    }
}

void AnnotationTools::takeStyleOfSelected()
{
    if (layer_.selected() < 0)
        return;
    // Fills style_ without calling restyle, so selecting an object does not alter it.
    style_.takeFrom(layer_.objects().at(layer_.selected()));
    Q_EMIT styleChanged();
}

// Goes from the smallest thing to the largest: text being typed keeps the key to itself, an object
// being made is dropped, then the tool may delete a part, and last the selected object goes.
void AnnotationTools::deleteSelected()
{
    if (MemoHasFocus())
        return;
    if (current_->pending())
        dropCurrent();
    else if (!current()->deletePart())
        layer_.remove(layer_.selected());
}

void AnnotationTools::makeObjectsMenu()
{
    objectsMenu_ = new QMenu(&view());
    objectsMenu_->setObjectName("objectsMenu");
    const auto removeAll = [this] {
        if (AskYesNo("OBS! Detta raderar ALLA objekt!\r\rFortsätta?") == Answer::Yes)
            layer_.removeAll();
    };
    objectsMenu_->addAction("Radera", this, [this] { layer_.remove(layer_.selected()); })
        ->setObjectName("deleteObject");
    objectsMenu_->addAction("Radera alla", this, removeAll)->setObjectName("deleteAllObjects");
    InitializeForm(objectsMenu_);
}

void AnnotationTools::fillStampMenu(QMenu& menu, const std::vector<TBitmapObject>& stamps)
{
    menu.clear();
    for (const TBitmapObject& stamp : stamps) {
        // The stamp is copied into the function, which runs when the user clicks and may outlive
        // the list.
        const auto place = [this, stamp] { guarded("Följande fel uppstod:", [&] { placeStamp(stamp); }); };
        // A menu takes a single "&" as the mark of a shortcut key. "A & B" becomes "A && B" and is
        // shown as "A & B".
        const QString text = QString(stamp.Namn).replace("&", "&&");
        keepUntranslated(menu.addAction(QPixmap::fromImage(stamp.Icon()), text, this, place));
    }
}

void AnnotationTools::showMeasurementMenu(QPoint screenPoint)
{
    measurementMenu_->popup(screenPoint);
}

void AnnotationTools::editText(int index, std::optional<QPoint> caretAt)
{
    textEditor_->edit(index, caretAt);
}

bool AnnotationTools::MemoHasFocus() const
{
    // The window's focusWidget is compared, and not hasFocus, so the answer stays true while
    // another window is active.
    return textEditor_->isEditing() && view().window()->focusWidget() == textEditor_;
}

// The index must be valid. The question is put about a copy, and the layer changes only when an
// answer that differs has come back; kinds without a user text are passed over.
void AnnotationTools::askForUserText(int index)
{
    const auto copy = layer_.objects().at(index).clone();
    UserTextQuestion question;
    // Points into the copy, while question keeps the former text to compare with.
    QString* text = nullptr;
    if (auto* stamp = dynamic_cast<Stamp*>(copy.get())) {
        text = &stamp->UserText;
        question = {TemplateType::Stamp, TranslateText("Ange information om bilden"), stamp->FixedText,
                    *text};
    } else if (auto* measurement = dynamic_cast<TKCMeasureMouseSampleObjOnImg*>(copy.get())) {
        text = &measurement->UserText;
        question = {TemplateType::Measurement, TranslateText("Ange information om mätvärdet"),
                    TranslateText("Ange text"), *text};
    } else {
        return;
    }
    // The tool is replaced whenever the indices change, as when another picture is loaded meanwhile.
    const auto asker = current();
    *text = OnGetUserTextEvent(question);
    if (*text != question.text && asker == current_)
        layer_.replace(index, *copy);
}

bool AnnotationTools::mousePress(const QMouseEvent& event)
{
    // Ends the typing first, so that the tool meets the layer with the text settled.
    textEditor_->finish();
    return current()->mousePress(event);
}

// Qt sends a double click in place of the second press, so without this a tool would miss one of
// two quick clicks.
bool AnnotationTools::mouseDoubleClick(const QMouseEvent& event)
{
    return mousePress(event);
}

bool AnnotationTools::mouseMove(const QMouseEvent& event)
{
    return current()->mouseMove(event);
}

bool AnnotationTools::mouseRelease(const QMouseEvent& event)
{
    return current()->mouseRelease(event);
}

bool AnnotationTools::keyPress(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Delete)
        return false;
    // The key counts as handled even when nothing was deleted.
    deleteSelected();
    return true;
}

void AnnotationTools::mouseLeave()
{
    current()->mouseLeave();
}

void AnnotationTools::mouseLost()
{
    current()->mouseLost();
}

void AnnotationTools::paint(QPainter& painter) const
{
    // The layer comes first, so that what the tool draws lies on top.
    layer_.paint(painter, view().transform());
    current_->paint(painter);
}

std::optional<Qt::CursorShape> AnnotationTools::cursor() const
{
    return current_->cursor();
}

} // namespace orvand
