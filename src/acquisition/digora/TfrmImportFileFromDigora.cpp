/*
 * Lists the given pictures and hands the selected ones to the fetch callback, together with the
 * state of the erase box. Everything is set up in the constructor, and the OK handler works on its
 * own copies. Row n of the list stands for pictures[n], which holds as long as the rows are added
 * in that order and never sorted or removed.
 */
#include "acquisition/digora/TfrmImportFileFromDigora.h"

#include "acquisition/devices/SettingBox.h"
#include "core/forms/Forms.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace orvand {

TfrmImportFileFromDigora::TfrmImportFileFromDigora(const QString& patient,
                                                   const QList<DigoraPicture>& pictures, const Fetch& fetch,
                                                   QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmImportFileFromDigora");
    setWindowTitle("Importera bilder från Digora");
    // Closing destroys the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    // Another patient may be open behind this window.
    auto* owner = new QLabel("<b>" + patient.toHtmlEscaped() + "</b>");
    keepUntranslated(owner);
    auto* list = new QListWidget;
    list->setObjectName("digoraPictures");
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QCheckBox* erase = settingBox("Radera efter bilden sparats", settings::plateReaderErasesSaved);

    auto* ok = new QPushButton(themeIcon("dialog-ok"), "OK");
    ok->setObjectName("okButton");
    // Captures by value, because pictures and fetch are references that may be gone when the
    // button is clicked. With nothing selected, fetch gets an empty list.
    connect(ok, &QPushButton::clicked, this, [=] {
        QList<DigoraPicture> chosen;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected())
                chosen.append(pictures[row]);
        }
        fetch(chosen, erase->isChecked());
    });
    auto* back = new QPushButton(themeIcon("window-close"), "Återgå");
    back->setObjectName("closeButton");
    connect(back, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(erase, 1);
    buttons->addWidget(ok);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(owner);
    layout->addWidget(new QLabel("Välj den/de bilder som skall importeras till Orvand"));
    layout->addWidget(list);
    layout->addLayout(buttons);
    InitializeForm(this);
    resize(460, 380);

    // One row for each picture, in the same order, as the OK handler uses the row as index into
    // pictures.
    for (const DigoraPicture& picture : pictures)
        list->addItem(QStringList{TranslateText("Bildnummer:"), picture.number, TranslateText("Datum:"),
                                  picture.timeStamp}
                          .join(' '));
}

} // namespace orvand
