/*
 * Lets the user tick the picture's categories and, for a picture that is not DICOM, edit its note
 * and exposure data. load() reads the categories from the database and fills the fields; the take
 * methods write what the user changes back to the document. Row i of the list stands for
 * categories_[i], and the methods rely on the two staying in step. DICOM pictures keep their
 * categories as names in ImageComments, others as numbers in the properties.
 */
#include "editor/properties/CategoryPage.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "editor/document/CategoryLines.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/tools/AnnotationTools.h"
#include "records/store/PictureCatalog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace orvand {

namespace {

constexpr int kLongestNote = 50;
constexpr int kLongestModality = 40;

QString exposureLines(const QString& ma, const QString& kv, const QString& ms)
{
    // Starts with a line break, so it can follow directly on the device line.
    return "\r\nmA: " + ma + "\r\nkV: " + kv + "\r\nmS: " + ms;
}

} // namespace

QString xrayInformation(const EditorDocument& document)
{
    const QString device = TranslateText("Bildtagningsenhet:") + ' ';
    // A picture file has its modality as the device; a DICOM picture has maker and model there,
    // and a line more for the station.
    if (!document.dicom()) {
        const Exposure& exposure = document.properties().exposure;
        return device + exposure.modality +
               exposureLines(numberText(exposure.ma), numberText(exposure.kv), numberText(exposure.ms));
    }
    const auto value = [&](DicomTag tag) { return document.attribute(tag); };
    return device + value(tags::Manufacturer) + ' ' + value(tags::ManufacturerModelName) + "\r\n" +
           TranslateText("Arbetsstation:") + ' ' + value(tags::StationName) +
           exposureLines(value(tags::XRayTubeCurrentInmA), value(tags::KVP), value(tags::ExposureTime));
}

CategoryPage::CategoryPage(EditorDocument& document, AnnotationTools& tools)
    : document_(document), list_(new QListWidget), filePart_(new QWidget), note_(new QPlainTextEdit),
      modality_(new QLineEdit), ma_(numberField("ma")), kv_(numberField("kv")), ms_(numberField("ms"))
{
    list_->setObjectName("CLBKategorier");
    // The list's own size hint is ignored, so a long list takes the room that is left and scrolls
    // instead of stretching the page. The minimum below keeps about five rows visible.
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    list_->setMinimumHeight(5 * fontMetrics().height());
    note_->setObjectName("note");
    note_->setTabChangesFocus(true);
    note_->setFixedHeight(2 * fontMetrics().lineSpacing() + 12);

    QVBoxLayout* fileLayout = compactColumn(filePart_, 0);
    fileLayout->addWidget(new QLabel(" Anteckning:"));
    fileLayout->addWidget(note_);
    fileLayout->addWidget(makeExposureGroup(tools));
    QVBoxLayout* layout = compactColumn(this);
    layout->addWidget(list_, 1);
    layout->addWidget(filePart_);

    connect(list_, &QListWidget::itemChanged, this, &CategoryPage::takeCategories);
    connect(note_, &QPlainTextEdit::textChanged, this, &CategoryPage::takeNote);
    // These fields report typing alone, so load() can set their text without blocking signals. The
    // list and the note also report changes made by code and have to be silenced there.
    for (const QLineEdit* field : {modality_, ma_, kv_, ms_})
        connect(field, &QLineEdit::textEdited, this, &CategoryPage::takeExposure);
}

QWidget* CategoryPage::makeExposureGroup(AnnotationTools& tools)
{
    modality_->setObjectName("modality");
    modality_->setMaxLength(kLongestModality);
    auto* info = new QToolButton;
    info->setObjectName("infoBox");
    info->setText("Info...");
    // The tools are held by reference for as long as the button exists, so they must outlive this
    // page.
    connect(info, &QToolButton::clicked, this, [this, &tools] {
        if (AskYesNo("Skapa en Info-ruta som innehåller nedanstående värden?") == Answer::Yes)
            tools.placeInfoBox(xrayInformation(document_));
    });

    auto* device = new QHBoxLayout;
    device->addWidget(modality_);
    device->addWidget(info);
    auto* numbers = new QHBoxLayout;
    for (const auto& [caption, field] : {std::pair{"mA:", ma_}, {"kV:", kv_}, {"mS:", ms_}}) {
        numbers->addWidget(new QLabel(caption));
        numbers->addWidget(field);
    }
    auto* group = new QGroupBox("Övrig info");
    QVBoxLayout* layout = compactColumn(group);
    layout->addWidget(new QLabel("Bildtagningsenhet:"));
    layout->addLayout(device);
    layout->addLayout(numbers);
    return group;
}

void CategoryPage::load()
{
    const QSignalBlocker quietList(list_), quietNote(note_);
    const DocumentProperties& properties = document_.properties();
    filePart_->setVisible(!document_.dicom());
    note_->setPlainText(properties.note);
    modality_->setText(properties.exposure.modality);
    ma_->setText(numberText(properties.exposure.ma));
    kv_->setText(numberText(properties.exposure.kv));
    ms_->setText(numberText(properties.exposure.ms));

    list_->clear();
    // Both lists are emptied before the database is read. If reading throws, they are still in
    // step, and ticks from the previous picture cannot be written to this one.
    categories_.clear();
    categories_ = PictureCatalog(document_.context().ownConnection).categories();
    for (const Category& category : categories_)
        list_->addItem(category.name);
    showCategories();
}

void CategoryPage::showCategories()
{
    // During takeCategories the ticks are the source, so a refresh caused by its own write is
    // ignored.
    if (writing_)
        return;
    // itemChanged also fires for setCheckState. Unblocked, the first tick set here would call
    // takeCategories with the rest of the list not yet updated.
    const QSignalBlocker quiet(list_);
    const QList<int> chosen = document_.dicom()
                                  ? categoriesNamed(document_.attribute(tags::ImageComments), categories_)
                                  : document_.properties().categories;
    for (int i = 0; i < categories_.size(); ++i)
        list_->item(i)->setCheckState(chosen.contains(categories_[i].number) ? Qt::Checked : Qt::Unchecked);
}

void CategoryPage::takeCategories()
{
    const QScopedValueRollback writing(writing_, true);
    QList<int> chosen;
    for (int i = 0; i < categories_.size(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            chosen.append(categories_[i].number);

    if (!document_.dicom())
        document_.changeProperties([&](DocumentProperties& properties) { properties.categories = chosen; });
    else if (chosen.isEmpty())
        document_.setAttribute(tags::ImageComments, document_.dicom()->text(tags::ImageComments));
    else
        document_.setAttribute(tags::ImageComments,
                               withCategories(document_.attribute(tags::ImageComments), chosen, categories_));
}

void CategoryPage::takeNote()
{
    // A line break counts as two characters, as it is stored. With 49 characters in the note and a
    // limit of 50, Enter makes 51 and is taken back.
    const auto typed = [this] { return note_->toPlainText().replace("\n", "\r\n"); };
    // What was just typed gives way, and a scanner's longer note may still be shortened by hand.
    const qsizetype limit = std::max<qsizetype>(kLongestNote, document_.properties().note.size());
    const QSignalBlocker quiet(note_);
    // Deletes before the cursor, where typed or pasted text has just ended, so the text after it
    // survives. The signal is blocked because each deletion would call this method again. The loop
    // also ends when the cursor reaches the start.
    while (typed().size() > limit && !note_->textCursor().atStart())
        note_->textCursor().deletePreviousChar();
    document_.changeProperties([&](DocumentProperties& properties) { properties.note = typed(); });
}

void CategoryPage::takeExposure()
{
    // The four fields are written together in one change, whichever of them was edited.
    document_.changeProperties([this](DocumentProperties& properties) {
        properties.exposure.modality = modality_->text();
        properties.exposure.ma = parseInt(ma_->text());
        properties.exposure.kv = parseInt(kv_->text());
        properties.exposure.ms = parseInt(ms_->text());
    });
}

} // namespace orvand
