/*
 * Shows names in a modal list and returns the index of the accepted row, or nothing after a
 * cancel; chooseDevice first turns away an empty list with a message.
 */
#include "acquisition/devices/DeviceChoice.h"

#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>

namespace orvand {

std::optional<int> chooseDevice(const QStringList& names)
{
    if (names.isEmpty()) {
        ShowInformation("Ingen skanner eller kamera är ansluten!");
        return std::nullopt;
    }
    return chooseFromList("Välj enhet", names);
}

std::optional<int> chooseFromList(const QString& title, const QStringList& names, int current)
{
    QDialog window(QApplication::activeWindow());
    window.setObjectName("deviceChoice");
    window.setWindowTitle(title);
    auto* list = new QListWidget;
    list->setObjectName("choices");
    list->setMinimumWidth(360);
    // The double click has already made its row the current one, so accepting at once returns that
    // row.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(okCancelButtons(&window));
    InitializeForm(&window);
    list->addItems(names);
    // A caller with no earlier choice may pass -1, which becomes row 0, so that OK has a row to
    // return.
    list->setCurrentRow(std::max(current, 0));
    return window.exec() == QDialog::Accepted ? std::optional(list->currentRow()) : std::nullopt;
}

} // namespace orvand
