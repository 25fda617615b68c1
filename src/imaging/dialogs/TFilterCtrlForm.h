#pragma once
// "Filter": chooses, edits, combines, stores and applies convolution and rank filters.

#include "imaging/dialogs/AdjustmentDialog.h"
#include "imaging/dialogs/Controls.h"
#include "imaging/filters/Filters.h"

class QLabel;
class QListWidget;
class QTabWidget;

namespace orvand {

class MatrixEditor;
class MultiPassEditor;

class TFilterCtrlForm : public AdjustmentDialog {
public:
    /// The filter files of all `filterFolders` are listed; new ones go to the first that can be written to.
    TFilterCtrlForm(const QImage& source, const QStringList& filterFolders, QWidget* parent = nullptr);

protected:
    QImage transform(const QImage& picture, const TEffectProgress& progress) const override;
    void changeEvent(QEvent* event) override;

private:
    enum Page { ChoicePage, DefinitionPage, MultiPassPage };

    QWidget* newChoicePage();
    QWidget* newDirectionButtons();
    QWidget* newChannelBoxes();
    QWidget* newDefinitionPage();
    QWidget* newMultiPassPage();
    QLayout* newFileButtons(const QString& page);
    QListWidget* newList(const QString& name, const std::function<void()>& chosen);

    void pageChanged(int page);
    void takeChoice();
    void setFilter(const TGraphicFilter& filter);
    void showFilter();
    void preview();
    void nameChannels(int colorType);

    void FillUserFilterList();
    /// Empty when none is chosen.
    QString chosenFile() const;
    void chooseUserFilter();
    void deleteUserFilter();
    /// False when the name is that of neither kind of filter file.
    bool loadFilterFile(const QString& fileName);
    void openFilter();
    void saveFilter();

    QStringList filterFolders_;
    TGraphicFilter currentFilter_;
    TEffectMatrix rotationBase_{}; ///< the direction buttons always turn from here
    /// On the multipass page, and while a multipass file is the choice on the first page.
    bool usesMultiPass_ = false;

    QTabWidget* pages_ = nullptr;
    QListWidget* builtInFilters_ = nullptr;
    QListWidget* userFilters_ = nullptr;
    QListWidget* builtInMultiPass_ = nullptr;
    std::array<QCheckBox*, 3> channels_{};
    RadioGroup* colorType_ = nullptr;
    RadioGroup* matrixSize_ = nullptr;
    QCheckBox* mirrorTopToBottom_ = nullptr;
    QCheckBox* mirrorLeftToRight_ = nullptr;
    QLabel* filterName_ = nullptr;
    MatrixEditor* matrix_ = nullptr;
    MultiPassEditor* multiPass_ = nullptr;
};

} // namespace orvand
