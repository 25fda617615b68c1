/*
 * Lays a text field over one annotation and keeps the two in step for as long as index_ is not
 * negative. edit() fills the field and sets the index, storeText() writes each change to the
 * layer, and followAnnotation() copies position, font and colour back from it. finish() ends the
 * session and may be called at any time, even when nothing is being edited.
 */
#include "editor/tools/InPlaceTextEditor.h"

#include "annotations/model/AnnotationText.h"
#include "editor/view/AnnotationLayer.h"
#include "editor/view/TMagnifierImage.h"

#include <QScrollBar>

namespace orvand {

InPlaceTextEditor::InPlaceTextEditor(TMagnifierImage& view, AnnotationLayer& layer)
    : QPlainTextEdit(&view), view_(view), layer_(layer)
{
    setObjectName("annotationText");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    document()->setDocumentMargin(0);
    hide();

    connect(this, &QPlainTextEdit::textChanged, this, &InPlaceTextEditor::storeText);
    connect(&view, &TMagnifierImage::viewChanged, this, &InPlaceTextEditor::followAnnotation);
    connect(&layer, &AnnotationLayer::repaintNeeded, this, &InPlaceTextEditor::followAnnotation);
    // Removal can shift the indexes or take away the edited object, so index_ must not be used
    // after it.
    connect(&layer, &AnnotationLayer::objectsRemoved, this, &InPlaceTextEditor::finish);
    connect(&layer, &AnnotationLayer::visibilityChanged, this, &InPlaceTextEditor::finish);
}

void InPlaceTextEditor::edit(int index, std::optional<QPoint> caretAt)
{
    const AnnotationText* text = layer_.objects().at(index).editableText();
    if (!text)
        return;
    // setPlainText() emits textChanged, and storeText() ignores it while the index is negative.
    index_ = -1; // filling in the text is no change by the user
    setPlainText(text->Text);
    index_ = index;
    layer_.setTextBeingEdited(index);
    show();
    setFocus();
    // The caret point is in view pixels, but cursorForPosition() wants the editor's own: with the
    // editor at (100, 70), a click at (120, 80) becomes (20, 10).
    if (caretAt)
        setTextCursor(cursorForPosition(*caretAt - pos()));
    else
        moveCursor(QTextCursor::End);
}

void InPlaceTextEditor::finish()
{
    // The index is cleared first because moving the focus below calls focusOutEvent(), which calls
    // finish() again; that inner call then returns here.
    if (std::exchange(index_, -1) < 0)
        return;
    if (hasFocus())
        view_.setFocus();
    hide();
    layer_.setTextBeingEdited(-1);
}

void InPlaceTextEditor::followAnnotation()
{
    // The view and the layer also signal when no text is being edited, and then there is no valid
    // index to look up.
    if (!isEditing())
        return;
    const TKCBaseObjOnImg& object = layer_.objects().at(index_);
    const AnnotationText& text = *object.editableText();
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, text.FontColor.color());
    setPalette(colors);
    setFont(text.font());
    // A little spare height, or the editor scrolls its first line out of sight.
    setGeometry(object.textArea(view_.transform()).adjusted(0, 0, 0, 3));
    verticalScrollBar()->setValue(0);
}

void InPlaceTextEditor::storeText()
{
    if (!isEditing())
        return;
    // The editor separates lines with \n, the annotation with \r\n. The comparison below uses the
    // converted text, so an unchanged text causes no modification.
    const QString typed = toPlainText().replace("\n", "\r\n");
    if (typed != layer_.objects().at(index_).editableText()->Text)
        layer_.modify(index_, [&](TKCBaseObjOnImg& object) { object.editableText()->Text = typed; });
}

bool InPlaceTextEditor::event(QEvent* event)
{
    // Escape ends the typing; it must not also reach the window, which it would close.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press, which
        // keyPressEvent() turns into finish().
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void InPlaceTextEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        finish();
    } else {
        QPlainTextEdit::keyPressEvent(event);
        // The key may have scrolled the field to keep the caret visible; this puts the first line
        // back at the top.
        followAnnotation();
    }
    // Accepted even if the text field had no use for the key, or it would travel on to the parent
    // view.
    event->accept();
}

void InPlaceTextEditor::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void InPlaceTextEditor::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    // A context menu or a switch to another window takes the focus only for a while, so the typing
    // goes on afterwards. Any other loss of focus ends it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finish();
}

} // namespace orvand
