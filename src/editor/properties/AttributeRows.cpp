/*
 * Fills a column with one row for each DICOM attribute and carries edits back to the document.
 * Rows made from the standard attributes are connected to takeValueOf, which writes to the
 * document; the rows of the full list are read-only and not connected. UpdateTagProperty goes the
 * other way and brings a changed value into its row. The two directions are kept apart by
 * writing_.
 */
#include "editor/properties/AttributeRows.h"

#include "core/context/ModuleContext.h"
#include "core/lookups/PickLists.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/properties/TDicomProperty.h"
#include "platform/dicom/DicomDictionary.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace orvand {

namespace {

constexpr int kLongestValueShown = 64;
/// Between a SOP class's name and its UID in the list.
const QString kSeparator = "-|-";

} // namespace

QString decodedHexPairs(const QString& value)
{
    // At least one pair with a backslash after it is needed, so a lone "41" stays as it is. The
    // end may be a pair, one odd character or nothing.
    static const QRegularExpression pairs(R"(^([0-9A-Fa-f]{2}\\)+([0-9A-Fa-f]{2}|.?)$)");
    if (!pairs.match(value).hasMatch())
        return value;
    QString text;
    // An odd character at the end is dropped: "41\42\0" gives "AB".
    for (const QString& pair : value.split('\\'))
        if (pair.size() == 2)
            text += QChar(pair.toInt(nullptr, 16));
    return text;
}

AttributeRows::AttributeRows(EditorDocument& document) : document_(document), layout_(compactColumn(this))
{
    // The stretch stays last and pushes the rows to the top.
    layout_->addStretch();
}

void AttributeRows::clear()
{
    qDeleteAll(std::exchange(rows_, {}));
}

void AttributeRows::append(TDicomProperty* row)
{
    // The number of rows is also the index of the stretch, so a new row lands just before it. This
    // holds as long as the layout gets its rows here and nowhere else.
    layout_->insertWidget(int(rows_.size()), row);
    rows_.append(row);
}

void AttributeRows::showStandardAttributes()
{
    for (const StandardAttribute& attribute : document_.properties().standardAttributes)
        AddAttributeRow(attribute);
}

void AttributeRows::showAllAttributes()
{
    // Without an object() the attributes of dicom() are listed, so one of the two must exist
    // before this is called.
    const DicomDataSet* object = document_.object();
    for (const DicomAttribute& attribute :
         (object ? *object : document_.dicom()->attributes()).GetAllAttributes()) {
        auto* row = new TDicomProperty(attribute.tag, TDicomInputType::ditString);
        row->setInputReadOnly(true);
        // A window of "40\80" is two numbers, however much it looks like bytes.
        const bool bytes = QStringList{"OB", "OW", "UN"}.contains(attribute.vr);
        // A length of 64 is still shown; from 65 on the row gets the notice instead of the value.
        if (attribute.length > kLongestValueShown)
            row->setInputValue(TranslateText("Value not retrieved - rightclick to get"));
        else
            row->setInputValue(bytes ? decodedHexPairs(attribute.value) : attribute.value);
        append(row);
    }
}

QStringList AttributeRows::choicesFor(DicomTag tag) const
{
    Connection& db = document_.context().ownConnection;
    QStringList choices;
    if (tag == tags::Modality) {
        choices = db.texts("SELECT MODALITY FROM DICOMMODALITIES ORDER BY MODALITY");
    } else if (tag == tags::PresentationIntentType) {
        choices = {"FOR PROCESSING", "FOR PRESENTATION"};
    } else if (tag == tags::SOPClassUID) {
        for (const Row& row : db.rows("SELECT SOPCLASSNAME, SOPCLASSUID FROM DICOMSOPCLASSES WHERE "
                                      "ALWAYSVISIBLE = 'T' ORDER BY LOPNR"))
            choices.append(row.text("SOPCLASSNAME") + ' ' + kSeparator + ' ' + row.text("SOPCLASSUID"));
    }
    return choices;
}

void AttributeRows::AddAttributeRow(const StandardAttribute& attribute)
{
    const QStringList choices = choicesFor(attribute.tag);
    auto type = TDicomInputType::ditString;
    // The representation goes first: an LT attribute gets a memo even if it has choices or a pick
    // list.
    if (DicomDictionary::GetVR(attribute.tag) == "LT")
        type = TDicomInputType::ditMemo;
    else if (!choices.isEmpty() || attribute.pickList)
        type = TDicomInputType::ditList;

    auto* row = new TDicomProperty(attribute.tag, type);
    append(row);
    // Fixed choices win over a pick list. A combo box without choices relies on pickList being
    // set, which is what made the type a list above.
    if (row->ComboBox() && !choices.isEmpty())
        row->ComboBox()->addItems(choices);
    else if (row->ComboBox())
        SetupDropDownCombo(document_.context().ownConnection, *row->ComboBox(), *attribute.pickList);
    const QString value = document_.attribute(attribute.tag);
    row->setInputValue(value.isEmpty() ? attribute.defaultValue : value);
    row->setInputReadOnly(!attribute.editable);
    row->setExpanded(true);
    // Connected last, so filling the row does not count as an edit. A default value is thus shown
    // without being written to the document.
    connect(row, &TDicomProperty::OnChange, this, [this, row] { takeValueOf(*row); });
}

void AttributeRows::takeValueOf(const TDicomProperty& row)
{
    // Makes UpdateTagProperty ignore a change reported while this one is being written, so the row
    // being edited is not overwritten.
    const QScopedValueRollback writing(writing_, true);
    const QString value = row.InputValue();
    // For a SOP class the part after the separator is stored: "Name -|- 1.2.3" becomes "1.2.3".
    document_.setAttribute(row.tag(),
                           value.contains(kSeparator) ? value.section(kSeparator, 1).trimmed() : value);
}

void AttributeRows::UpdateTagProperty(DicomTag tag)
{
    if (writing_)
        return;
    if (const auto row = std::ranges::find(rows_, tag, &TDicomProperty::tag); row != rows_.end())
        (*row)->setInputValue(document_.attribute(tag));
    else
        AddAttributeRow({.tag = tag, .editable = false});
}

void AttributeRows::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const QAction* expand = menu.addAction(TranslateText("Expand all"));
    menu.addAction(TranslateText("Collapse all"));
    // Dismissing the menu gives null and leaves the rows as they are.
    if (const QAction* chosen = menu.exec(event->globalPos()))
        for (TDicomProperty* row : rows_)
            row->setExpanded(chosen == expand);
}

} // namespace orvand
