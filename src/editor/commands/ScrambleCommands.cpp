/*
 * Scrambles and unscrambles the open picture by XORing its bytes with a number stream that grows
 * from a seed the user types. Both commands end in the same scramble method, because applying the
 * same seed twice gives the picture back; they differ in their texts and in a warning about JPG
 * before encrypting. They are enabled while the document's pixels can be edited.
 */
#include "editor/commands/ScrambleCommands.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/EditorDocument.h"
#include "editor/window/EditorFrame.h"

#include <QAction>
#include <QDialog>

namespace orvand {

QImage ScrambleBitmap(const QImage& picture, int seed)
{
    QImage bytes = picture.convertToFormat(QImage::Format_BGR888);
    // Rows are rounded up to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a
    // row length of 16.
    const int rowLength = (bytes.width() * 3 + 3) / 4 * 4;
    auto state = quint32(seed);
    for (int y = 0; y < bytes.height(); ++y) {
        uchar* row = bytes.scanLine(y);
        for (int i = 0; i < rowLength; ++i) {
            // The state advances for padding bytes too, though nothing is written there; skipping
            // them would shift the stream for all later rows. The unsigned product wraps at 32
            // bits by design of the type. With seed 0 the first state is 1, whose top byte 0
            // leaves the first byte as it is, and the second state gives 8.
            state = state * 134775813u + 1;
            if (i < bytes.width() * 3)
                row[i] ^= uchar(state >> 24);
        }
    }
    return bytes.convertToFormat(QImage::Format_RGB32);
}

ScrambleCommands::ScrambleCommands(EditorFrame& frame) : frame_(frame)
{
    QAction* encrypt = frame.addCommand(EditorPlace::ScrambleButtons, "btnEncrypt", "Kryptera", [this] {
        warnOfLossyType();
        scramble("Skriv krypteringsvärde", "Krypteringsvärde", "Det gick inte att kryptera bilden!");
    });
    QAction* decrypt = frame.addCommand(EditorPlace::ScrambleButtons, "btnDecrypt", "Dekryptera", [this] {
        scramble("Skriv dekrypteringsvärde", "Dekrypteringsvärde", "Det gick inte att dekryptera bilden!");
    });
    connect(&frame.document(), &EditorDocument::stateChanged, this, [&frame, encrypt, decrypt] {
        for (QAction* action : {encrypt, decrypt})
            action->setEnabled(frame.document().pixelsEditable());
    });
}

void ScrambleCommands::warnOfLossyType() const
{
    const EditorDocument& document = frame_.document();
    const auto* button = frame_.dialog().findChild<QWidget*>("btnEncryptButton");
    // The hint needs a button to point at; without one it is left out and the encryption goes on.
    if (button && document.file() && document.properties().fileType == "JPG")
        ShowInfoHintAtButton("Tänk på att om du sparar bilden efter krypteringen som en JPG, så blir bilden "
                             "förstörd!\r\rAnvänd något av de ickeförstörande bildformaten istället.",
                             button);
}

void ScrambleCommands::scramble(const QString& caption, const QString& prompt, const QString& failure)
{
    QString value = "0";
    if (!InputQueryForm(TranslateText(caption), TranslateText(prompt), value))
        return;
    // Negative numbers are accepted: ScrambleBitmap converts the seed to unsigned, so -1 starts
    // the stream at 4294967295.
    const std::optional<int> seed = parseInt(value);
    if (!seed)
        return ShowMessageText(value + TranslateText(" är inget giltigt heltal!"));
    EditorDocument& document = frame_.document();
    guarded(
        failure, [&] { document.setPicture(ScrambleBitmap(document.picture(), *seed)); }, ShowMessageText);
}

} // namespace orvand
