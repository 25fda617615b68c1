// "Snabbspara bilder": asks for one directory, date, type, set of categories and note for a batch.
#pragma once

#include "records/store/StoreRequests.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;

namespace orvand {

struct QuickSaveChoice {
    Filing filing{};
    /// In lower case, with its dot. Empty when the files are documents, which have no type to choose.
    QString extension{};
    bool selectedOnly = true;
};

class TFQuickSavePics : public QDialog {
public:
    /// Stores the batch; the window stays open when it gives false.
    using Save = std::function<bool(const QuickSaveChoice&)>;

    /// Without `save`, as for a read-only user, "Spara" is disabled.
    TFQuickSavePics(const QList<Directory>& directories, const QList<Category>& categories,
                    const QuickSaveChoice& start, Save save, QWidget* parent = nullptr);

    void accept() override;

private:
    QWidget* buildTypes(const QString& extension);
    QuickSaveChoice choice() const;

    Save save_;
    QComboBox* directories_;
    QDateEdit* date_;
    QButtonGroup* types_;
    QListWidget* categories_;
    QLineEdit* note_;
    QCheckBox* selectedOnly_;
};

} // namespace orvand
