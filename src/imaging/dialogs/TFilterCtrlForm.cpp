/*
 * Lets the user pick a built-in or stored filter, turn or edit its matrix, build a multipass
 * filter, and load, save or delete filter files. Choices from the lists and files end up in
 * currentFilter_ or in the multipass editor, and usesMultiPass_ tells transform which of the two
 * to apply. The matrix fields are a second copy of currentFilter_: showFilter fills them, and
 * matrix_->edited() must read them back before they are filled again, or what was typed is lost.
 * The built-in lists and the list of user files clear each other's selection, so that a later
 * takeChoice does not replace a loaded file.
 */
#include "imaging/dialogs/TFilterCtrlForm.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "imaging/dialogs/MatrixEditor.h"
#include "imaging/dialogs/MultiPassEditor.h"
#include "imaging/filters/FilterFiles.h"
#include "platform/files/SystemErrors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

namespace orvand {

namespace {

constexpr char kWrongFile[] = "Felaktig filter fil!";

// Case is ignored here and in isMultiPassFile, so "BLUR.FLF" is a linear filter. The file name
// alone decides the kind; the contents are not looked at.
bool isLinearFile(const QString& name)
{
    return name.endsWith(".flf", Qt::CaseInsensitive);
}

bool isMultiPassFile(const QString& name)
{
    return name.endsWith(".fmf", Qt::CaseInsensitive);
}

FilePrompt filterPrompt(QStringList folders)
{
    // The list is a copy, so the caller keeps its folders. If none of them can be written to,
    // value(0) gives an empty start folder instead of failing.
    folders.removeIf([](const QString& folder) { return !QFileInfo(folder).isWritable(); });
    return {.filter = "Linear Filter (*.flf);;Multipass Filter (*.fmf)",
            .start = folders.value(0),
            .defaultSuffix = "flf"};
}

} // namespace

TFilterCtrlForm::TFilterCtrlForm(const QImage& source, const QStringList& filterFolders, QWidget* parent)
    : AdjustmentDialog("Filter", source, parent), filterFolders_(filterFolders), pages_(new QTabWidget)
{
    guarded("Det gick inte att skapa Filter-formuläret!", [this] {
        pages_->setObjectName("pages");
        pages_->addTab(newChoicePage(), "Linjära/Statiska");
        pages_->addTab(newDefinitionPage(), "Filterdefinitioner");
        pages_->addTab(newMultiPassPage(), "Multipass");
        connect(pages_, &QTabWidget::currentChanged, this, &TFilterCtrlForm::pageChanged);

        auto* content = new QHBoxLayout;
        content->addWidget(pages_);
        content->addWidget(newPreviewPanel(TOrientation::ppVertical), 1);
        finishLayout(content, {newRestoreButton()});
        // Selecting the row runs takeChoice, which uses the lists, the matrix and the preview of
        // the other pages. It must therefore come after the pages and the preview panel have been
        // made.
        builtInFilters_->setCurrentRow(0);
        FillUserFilterList();
    });
}

QListWidget* TFilterCtrlForm::newList(const QString& name, const std::function<void()>& chosen)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    // The selection follows the arrow keys; a click on the chosen entry takes it again.
    const auto take = [list, chosen] {
        // clearSelection fires itemSelectionChanged too. Without this test, clearing one list from
        // another's handler would run a callback that expects a chosen entry.
        if (!list->selectedItems().isEmpty())
            attempt(chosen);
    };
    connect(list, &QListWidget::itemSelectionChanged, this, [take] {
        // While a mouse button is down the change is left to itemClicked, or a single click would
        // load the filter twice.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            take();
    });
    connect(list, &QListWidget::itemClicked, this, take);
    return list;
}

QWidget* TFilterCtrlForm::newChoicePage()
{
    builtInFilters_ = newList("builtInFilters", [this] {
        userFilters_->clearSelection();
        takeChoice();
    });
    // takeChoice uses the row as an index into BuiltInFilters(), so the list must keep this order
    // and must not be sorted.
    for (const TGraphicFilter& filter : BuiltInFilters())
        builtInFilters_->addItem(filter.FilterName);
    builtInFilters_->setMinimumWidth(builtInFilters_->sizeHintForColumn(0) + 24);
    userFilters_ = newList("userFilters", [this] { chooseUserFilter(); });
    userFilters_->setMaximumHeight(6 * fontMetrics().height());
    colorType_ = newRadioGroup("Färgtyp", "colorType", {"RGB", "HSV", "HSL"}, 1, Captions::AsGiven);
    colorType_->setIndex(0);
    connect(colorType_->buttons(), &QButtonGroup::idClicked, this, &TFilterCtrlForm::nameChannels);

    auto* lists = new QGridLayout;
    lists->addWidget(builtInFilters_, 0, 0, 1, 2);
    lists->addWidget(new QLabel("Egna filter"), 1, 0, 1, 2);
    lists->addWidget(userFilters_, 2, 0, 1, 2);
    lists->addWidget(newButton("Radera", "deleteButton", [this] { deleteUserFilter(); }), 3, 0);
    lists->addWidget(
        newButton("Lägg till filter", "addButton", [this] { pages_->setCurrentIndex(DefinitionPage); }), 3,
        1);
    auto* options = new QVBoxLayout;
    options->addWidget(newDirectionButtons());
    options->addWidget(newChannelBoxes());
    options->addWidget(colorType_);
    options->addStretch();

    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(lists, 1);
    layout->addLayout(options);
    return page;
}

QWidget* TFilterCtrlForm::newDirectionButtons()
{
    // Counter-clockwise from the top, as the matrix turns.
    const QString arrows = "↑↖←↙↓↘→↗";
    // Each point is column, then row, for the arrow at the same index. Step 2 is "←" at {0, 1}:
    // column 0, row 1, with the tooltip 90°. The middle cell stays empty.
    constexpr QPoint cells[] = {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int steps = 0; steps < 8; ++steps) {
        QPushButton* button = newButton(arrows[steps], QString("direction%1").arg(steps), [this, steps] {
            // Turning starts from rotationBase_, not from the matrix on show, so clicks do not add
            // up: step 3 followed by step 2 gives 90°, not 225°.
            currentFilter_.Matrix = RotateMatrix(rotationBase_, currentFilter_.MatrixSize, steps);
            preview();
        });
        button->setToolTip(QString("%1°").arg(45 * steps));
        button->setFixedWidth(button->sizeHint().height() + 6);
        keepUntranslated(button);
        grid->addWidget(button, cells[steps].y(), cells[steps].x());
    }
    return newGroupBox("Riktning", grid);
}

QWidget* TFilterCtrlForm::newChannelBoxes()
{
    auto* layout = new QVBoxLayout;
    const QStringList names{"Röd", "Grön", "Blå"};
    for (int index = 0; index < 3; ++index) {
        channels_[index] = newCheckBox(names[index], QString("channel%1").arg(index), true);
        // takeChoice sets a selected built-in filter again before drawing. With a user file loaded
        // nothing is selected in the built-in lists, and the file's filter is just drawn with the
        // new channels.
        connect(channels_[index], &QCheckBox::clicked, this, [this] { attempt([this] { takeChoice(); }); });
        layout->addWidget(channels_[index]);
    }
    QCheckBox* intensity = newCheckBox("Intensitet", "intensity", false);
    intensity->setEnabled(false);
    layout->addWidget(intensity);
    return newGroupBox("Kanaler", layout);
}

QWidget* TFilterCtrlForm::newDefinitionPage()
{
    filterName_ = new QLabel;
    filterName_->setObjectName("filterName");
    filterName_->setTextFormat(Qt::PlainText);
    filterName_->setWordWrap(true);
    matrix_ = new MatrixEditor;
    matrixSize_ =
        newRadioGroup("Storlek på matris", "matrixSize", {"3x3", "5x5", "7x7"}, 3, Captions::AsGiven);
    connect(matrixSize_->buttons(), &QButtonGroup::idClicked, this, [this](int position) {
        // The buttons count from 0 and the sizes from 1: "5x5" is position 1 and becomes size 2.
        // showFilter subtracts the 1 again.
        currentFilter_.MatrixSize = static_cast<TMatrixSize>(position + 1);
        showFilter();
    });
    mirrorTopToBottom_ = newCheckBox("Spegelvänd, topp till botten", "MirrorTopBotCB", false);
    mirrorLeftToRight_ = newCheckBox("Spegelvänd, vänster till höger", "MirrorLefRigCB", false);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(filterName_);
    layout->addWidget(matrix_, 1, Qt::AlignHCenter);
    layout->addWidget(matrixSize_);
    for (QCheckBox* mirror : {mirrorTopToBottom_, mirrorLeftToRight_}) {
        layout->addWidget(mirror);
        connect(mirror, &QCheckBox::clicked, this, [this] {
            attempt([this] {
                // showFilter builds the fields anew from currentFilter_ with the new mirror
                // settings, so their contents have to be read back first.
                currentFilter_ = matrix_->edited(currentFilter_);
                showFilter();
            });
        });
    }
    layout->addWidget(newButton("Verkställ på förhandsvisning", "previewButton", [this] { preview(); }));
    layout->addLayout(newFileButtons("Filter"));
    return page;
}

QWidget* TFilterCtrlForm::newMultiPassPage()
{
    builtInMultiPass_ = newList("TwoPass", [this] { takeChoice(); });
    // As on the first page, the row is the index that takeChoice uses in
    // BuiltInMultiPassFilters().
    for (const TMultiPassFilter& filter : BuiltInMultiPassFilters())
        builtInMultiPass_->addItem(filter.Name);
    multiPass_ = new MultiPassEditor;
    connect(multiPass_, &MultiPassEditor::edited, this, &TFilterCtrlForm::updatePreview);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(multiPass_);
    layout->addWidget(builtInMultiPass_, 1);
    layout->addLayout(newFileButtons("MultiPass"));
    return page;
}

QLayout* TFilterCtrlForm::newFileButtons(const QString& page)
{
    auto* row = new QHBoxLayout;
    // The page goes into the object names, as in "openFilterButton" and "openMultiPassButton",
    // which keeps the buttons of the two pages apart.
    row->addWidget(newButton("Öppna filter...", "open" + page + "Button", [this] { openFilter(); }));
    row->addWidget(newButton("Spara filter...", "save" + page + "Button", [this] { saveFilter(); }));
    return row;
}

QImage TFilterCtrlForm::transform(const QImage& picture, const TEffectProgress& progress) const
{
    // The position of the colour type button is cast to ColorType, so the captions in
    // newChoicePage must follow the order of that enum.
    const FilterOptions options{
        static_cast<ColorType>(colorType_->index()),
        {channels_[0]->isChecked(), channels_[1]->isChecked(), channels_[2]->isChecked()}};
    if (usesMultiPass_)
        return ApplyMultiPassFilter(picture, multiPass_->filter(), multiPass_->passes(), options, progress);
    return ApplyFilter(picture, currentFilter_, currentFilter_.MatrixSize, options, progress);
}

void TFilterCtrlForm::changeEvent(QEvent* event)
{
    // Files may have been added or removed while another window was active, so the list is read
    // again when this one becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FillUserFilterList();
    AdjustmentDialog::changeEvent(event);
}

void TFilterCtrlForm::pageChanged(int page)
{
    // Set before the preview is asked for, because transform chooses between the matrix and the
    // multipass editor by this flag.
    usesMultiPass_ = page == MultiPassPage;
    if (page == ChoicePage)
        FillUserFilterList();
    updatePreview();
}

void TFilterCtrlForm::takeChoice()
{
    // Both built-in lists can have a selection at the same time, so this is not an either-or: the
    // multipass filter goes to its editor and the single filter to currentFilter_.
    if (!builtInMultiPass_->selectedItems().isEmpty())
        multiPass_->setFilter(
            BuiltInMultiPassFilters()[builtInMultiPass_->row(builtInMultiPass_->selectedItems()[0])]);
    if (!builtInFilters_->selectedItems().isEmpty()) {
        setFilter(BuiltInFilters()[builtInFilters_->row(builtInFilters_->selectedItems()[0])]);
        // A multipass file chosen on the first page leaves the flag true. Picking a built-in
        // filter there must clear it, or the multipass filter would still be applied.
        usesMultiPass_ = pages_->currentIndex() == MultiPassPage;
    }
    preview();
}

void TFilterCtrlForm::setFilter(const TGraphicFilter& filter)
{
    currentFilter_ = filter;
    // A newly set filter is also the new starting point for the direction buttons. Turning changes
    // currentFilter_.Matrix but leaves this copy alone.
    rotationBase_ = filter.Matrix;
    showFilter();
}

void TFilterCtrlForm::showFilter()
{
    filterName_->setText(currentFilter_.FilterName);
    matrix_->setVisible(currentFilter_.FilterType == TFilterType::ftLinear);
    matrix_->MakeEditFields(currentFilter_, mirrorTopToBottom_->isChecked(), mirrorLeftToRight_->isChecked());
    matrixSize_->setIndex(static_cast<int>(currentFilter_.MatrixSize) - 1);
}

void TFilterCtrlForm::preview()
{
    if (pages_->currentIndex() == DefinitionPage) {
        // The fields must be read before showFilter fills them again from currentFilter_. On the
        // other pages currentFilter_ already holds the filter and is used as it is.
        currentFilter_ = matrix_->edited(currentFilter_);
        currentFilter_.FilterType = TFilterType::ftLinear;
    }
    showFilter();
    drawPreview();
}

void TFilterCtrlForm::nameChannels(int colorType)
{
    // The rows follow the order of the colour type buttons. Choosing HSL, position 2, renames the
    // three boxes to Hue, Saturation and Luminance; what is checked stays as it was.
    constexpr const char* names[][3] = {
        {"Red", "Green", "Blue"}, {"Hue", "Saturation", "Value"}, {"Hue", "Saturation", "Luminance"}};
    for (int index = 0; index < 3; ++index)
        channels_[index]->setText(TranslateText(names[colorType][index]));
    updatePreview();
}

void TFilterCtrlForm::FillUserFilterList()
{
    guarded("Det gick inte att fylla på filterlistan!", [this] {
        // Clearing the list and restoring its row would otherwise count as a choice, and load the
        // file again each time the window becomes active.
        const QSignalBlocker notAChoice(userFilters_);
        const QString chosen = chosenFile();
        userFilters_->clear();
        QStringList paths;
        for (const char* mask : {"*.flf", "*.fmf"})
            for (const QString& folder : std::as_const(filterFolders_))
                for (const QFileInfo& file : QDir(folder).entryInfoList({mask}, QDir::Files))
                    paths.append(file.absoluteFilePath());
        // A folder given twice would otherwise list its files twice. Paths are compared, so files
        // of the same name in different folders both stay.
        paths.removeDuplicates();
        for (const QString& path : std::as_const(paths))
            (new QListWidgetItem(QFileInfo(path).fileName(), userFilters_))->setData(Qt::UserRole, path);
        // The rows match paths one to one. If the chosen file is gone, or none was chosen, indexOf
        // gives -1 and the list is left without a current row.
        userFilters_->setCurrentRow(int(paths.indexOf(chosen)));
    });
}

QString TFilterCtrlForm::chosenFile() const
{
    // value(0) gives a null pointer when nothing is selected, where indexing the empty list would
    // be out of bounds.
    const QListWidgetItem* item = userFilters_->selectedItems().value(0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TFilterCtrlForm::chooseUserFilter()
{
    loadFilterFile(chosenFile());
    // Set after loading, so if loading throws, the flag still fits the filter that was in use
    // before.
    usesMultiPass_ = isMultiPassFile(chosenFile());
    drawPreview();
}

void TFilterCtrlForm::deleteUserFilter()
{
    const QString path = chosenFile();
    if (path.isEmpty() ||
        AskYesNoRaw(TranslateText("Radera filtret ") + QFileInfo(path).fileName()) != Answer::Yes)
        return;
    if (QFile file(path); !file.remove())
        ShowError(file.fileName() + ": " + systemErrorText(file.errorString()));
    // Run after a failure as well: a file that is still there stays chosen, while a deleted one
    // drops out of the list. The filter read from it remains in currentFilter_.
    FillUserFilterList();
}

bool TFilterCtrlForm::loadFilterFile(const QString& fileName)
{
    if (isLinearFile(fileName))
        setFilter(LoadLinearFilterFile(fileName));
    else if (isMultiPassFile(fileName))
        multiPass_->setFilter(LoadMultiPassFilterFile(fileName));
    else
        return false;
    // Or the next click on a channel would bring the built-in filter back.
    builtInFilters_->clearSelection();
    // takeChoice looks at both built-in lists, so both are cleared. This happens after a
    // successful load; an unknown file name leaves the selections alone.
    builtInMultiPass_->clearSelection();
    return true;
}

void TFilterCtrlForm::openFilter()
{
    const std::optional<QString> fileName = chooseFileToOpen(filterPrompt(filterFolders_));
    if (!fileName)
        return;
    if (!loadFilterFile(*fileName))
        ShowInformation(kWrongFile);
    preview();
}

void TFilterCtrlForm::saveFilter()
{
    const std::optional<QString> fileName = chooseFileToSave(filterPrompt(filterFolders_));
    if (!fileName)
        return;
    // Takes in what was typed in the matrix fields, so that it is saved even if it was never
    // previewed. It also has to precede showFilter below, which fills the fields again.
    currentFilter_ = matrix_->edited(currentFilter_);
    if (isLinearFile(*fileName))
        SaveLinearFilterFile(*fileName, currentFilter_);
    else if (isMultiPassFile(*fileName))
        SaveMultiPassFilterFile(*fileName, multiPass_->filter());
    else
        ShowInformation(kWrongFile);
    showFilter();
}

} // namespace orvand
