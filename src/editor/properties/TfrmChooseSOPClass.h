#pragma once
// "Välj bildtyp": picks the SOP class, modality and categories of a DICOM object. An object that has
// no SOP class yet must be given one.

#include "editor/properties/ImageTypes.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace orvand {

struct ModuleContext;

class TfrmChooseSOPClass : public QDialog {
public:
    /// Nothing when the user cancels, or after a message that there is nothing to choose from.
    static std::optional<ImageTypeChoice> choose(ModuleContext& context, const QString& oldSOPCLass,
                                                 QWidget* parent);

    void accept() override;
    void reject() override;

private:
    TfrmChooseSOPClass(QList<ImageTypeChoice> types, const QString& oldSOPCLass, QWidget* parent);

    void layOut();
    void filter();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<ImageTypeChoice> types_;
    QString oldSOPCLass_;
    QLineEdit* search_;
    QComboBox* descriptions_;
    QTreeWidget* grid_;
};

} // namespace orvand
