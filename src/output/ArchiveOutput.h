#pragma once
// The output commands for the pictures that are marked in the archive. They put themselves into the
// thumbnails' menus; the main window places the rest.

#include "output/items/OutputItem.h"
#include "output/mail/TMailSender.h"

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace orvand {

class Archive;

class ArchiveOutput : public QObject {
public:
    explicit ArchiveOutput(Archive& archive);
    ~ArchiveOutput() override;

    QAction* printAction() const { return print_; }
    QAction* previewAction() const { return preview_; }
    QAction* printerSettings() const { return printerSettings_; }
    QAction* clinicPrinterSettings() const { return clinicPrinterSettings_; }

private:
    QAction* command(const QString& name, const QString& text, const std::function<void()>& run);
    QAction* submenu(const QString& name, const QString& title, const QList<QAction*>& commands);
    QAction* settingsMenu(const QString& name, const QString& title,
                          const std::function<void(const QString&)>& edit);
    void fillThumbnailMenus();
    void mail();
    void closeComparisons();

    QWidget* window() const;
    /// In the order that they were clicked.
    OutputItems selected() const;
    /// In the order that they are shown.
    OutputItems marked() const;
    OutputItems toPrint() const;

    Archive& archive_;
    TMailSender mailSender_;
    std::vector<std::unique_ptr<QMenu>> menus_;
    QAction* print_;
    QAction* preview_;
    QAction* printerSettings_;
    QAction* clinicPrinterSettings_;
};

} // namespace orvand
