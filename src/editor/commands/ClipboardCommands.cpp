/*
 * Puts the picture or its selected part on the system clipboard, and replaces the document's
 * picture with the one found there. Whether pasting is possible depends on both the clipboard and
 * the document, so a change in either runs UpdatePasteEnabled.
 */
#include "editor/commands/ClipboardCommands.h"

#include "core/prompts/Prompts.h"
#include "editor/document/EditorDocument.h"
#include "editor/window/EditorFrame.h"
#include "imaging/pixels/PixelTypes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace orvand {

ClipboardCommands::ClipboardCommands(EditorFrame& frame, const std::function<void()>& fit)
    : document_(frame.document())
{
    frame.addCommand(EditorPlace::Clipboard, "copy", "&Kopiera", [this] { copy(); })
        ->setShortcut(QKeySequence::Copy);
    // `fit` is captured by value, since the command runs long after the constructor's reference is
    // gone.
    paste_ = frame.addCommand(EditorPlace::Clipboard, "paste", "K&listra in", [this, fit] {
        document_.setPicture(flattenedOnWhite(QGuiApplication::clipboard()->image()));
        fit();
    });
    paste_->setShortcut(QKeySequence::Paste);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &ClipboardCommands::UpdatePasteEnabled);
    connect(&document_, &EditorDocument::stateChanged, this, &ClipboardCommands::UpdatePasteEnabled);
}

void ClipboardCommands::copy()
{
    QImage picture = document_.CropToSelection(document_.picture());
    const AnnotationList& annotations = document_.layer().objects();
    // With a selection the question is never put and the annotations stay out of the copy.
    if (!document_.selection() && annotations.size() > 0 &&
        AskYesNo("Spara ritobjekten på bilden?") == Answer::Yes)
        picture = annotations.paintedOn(picture);
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

void ClipboardCommands::UpdatePasteEnabled()
{
    // Null stands for a picture that may not be edited, and disables pasting whatever the
    // clipboard holds.
    const QMimeData* content =
        document_.pixelsEditable() ? QGuiApplication::clipboard()->mimeData() : nullptr;
    paste_->setEnabled(content && content->hasImage());
}

} // namespace orvand
