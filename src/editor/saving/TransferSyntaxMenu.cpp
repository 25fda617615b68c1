/*
 * Builds a menu from kTransferSyntaxChoices and stores the user's pick in the document's
 * properties. The check marks are worked out afresh when the menu is about to show, from the save
 * target and its rule, so they follow changes made since the last time.
 */
#include "editor/saving/TransferSyntaxMenu.h"

#include "core/forms/Forms.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "editor/saving/SaveTarget.h"
#include "editor/window/EditorFrame.h"

#include <QDialog>

namespace orvand {

TransferSyntaxMenu::TransferSyntaxMenu(EditorFrame& frame)
    : frame_(frame), menu_(new QMenu("Överföringstyp", &frame.dialog()))
{
    EditorDocument& document = frame.document();
    menu_->setObjectName("transferSyntaxMenu");
    for (const TransferSyntaxChoice& choice : kTransferSyntaxChoices) {
        // The code is copied into the function, since choice ends with its turn of the loop; the
        // document is held by reference.
        QAction* action = menu_->addAction(choice.caption, this, [&document, code = choice.code] {
            document.changeProperties([code](DocumentProperties& chosen) { chosen.transferSyntax = code; });
        });
        action->setObjectName(QString("transferSyntax%1").arg(int(choice.code)));
        // SetDefaultTransferSyntax reads the code back from here.
        action->setData(int(choice.code));
        action->setCheckable(true);
        // An action group is exclusive by default, so checking one choice unchecks the former one.
        choices_.addAction(action);
    }
    InitializeForm(menu_);
    frame.place(EditorPlace::TransferSyntax, menu_->menuAction());

    connect(menu_, &QMenu::aboutToShow, this, &TransferSyntaxMenu::SetDefaultTransferSyntax);
    // The choice has a meaning for DICOM objects only, so the entry is disabled for other
    // documents.
    connect(&document, &EditorDocument::loaded, this,
            [this, &document] { menu_->menuAction()->setEnabled(document.dicom()); });
}

void TransferSyntaxMenu::SetDefaultTransferSyntax()
{
    const EditorDocument& document = frame_.document();
    if (!document.dicom())
        return;
    const ImageHandler* target = saveTarget(document, frame_.imageManager());
    for (QAction* action : choices_.actions()) {
        const auto code = TransferCode(action->data().toInt());
        // ChosenTransferSyntax returns one of the listed codes, so one action matches.
        action->setChecked(code == ChosenTransferSyntax(document, target));
        // The percentage belongs to the target's rule, so the fixed caption is replaced: a
        // lossyCompression of 80 gives "JPEG2000 (80% förstörande)", before translation.
        if (code == TransferCode::Jpeg2000)
            action->setText(QString("JPEG2000 (%1% %2)")
                                .arg(storageRule(document, target).lossyCompression)
                                .arg(TranslateText("förstörande")));
    }
}

} // namespace orvand
