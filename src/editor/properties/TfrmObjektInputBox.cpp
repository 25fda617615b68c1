/*
 * Shows a question with an editable list of ready-made texts and returns what the field holds on
 * OK. ObjektinputBox() loads the templates before it builds the dialog, and the user may pick one
 * or type freely.
 */
#include "editor/properties/TfrmObjektInputBox.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/tools/AnnotationTools.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace orvand {

QString TfrmObjektInputBox::ObjektinputBox(Connection& db, const UserTextQuestion& question, QWidget* parent)
{
    const auto load = [&] { return loadTextTemplates(db, question.templates); };
    // The empty list stands in when the templates cannot be loaded, so the user can still type a
    // text.
    TfrmObjektInputBox dialog(
        question, guardedValue("Det gick inte att ladda textmallarna!", QStringList(), load, ShowMessageText),
        parent);
    // A field emptied before OK returns an empty text, unlike a cancel.
    return dialog.exec() == Accepted ? dialog.text_->currentText() : question.text;
}

TfrmObjektInputBox::TfrmObjektInputBox(const UserTextQuestion& question, const QStringList& templates,
                                       QWidget* parent)
    : QDialog(parent), text_(narrowCombo("userText"))
{
    setObjectName("frmObjektInputBox");
    auto* prompt = new QLabel;
    // Keeps a prompt containing characters such as "<" from being read as markup.
    prompt->setTextFormat(Qt::PlainText);
    auto* group = new QGroupBox("Information");
    auto* column = new QVBoxLayout(group);
    column->addWidget(prompt);
    column->addWidget(text_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(okCancelButtons(this));
    InitializeForm(this);

    setWindowTitle(question.caption);
    prompt->setText(question.prompt);
    text_->setMinimumContentsLength(36);
    text_->setEditable(true);
    text_->setInsertPolicy(QComboBox::NoInsert);
    text_->addItems(templates);
    // Must come after addItems(), because the first item added to an empty list becomes the
    // current text. Selecting it all lets the first key typed replace it.
    text_->setEditText(question.text);
    text_->lineEdit()->selectAll();
    text_->setFocus();
}

} // namespace orvand
