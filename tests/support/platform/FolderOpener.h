#pragma once
// Stands in for the desktop: writes down every file and folder that it is handed, and opens none.

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace orvand {

class FolderOpener : public QObject {
    Q_OBJECT

public:
    FolderOpener();
    ~FolderOpener() override;

    Q_INVOKABLE void open(const QUrl& url) { folders << url.toLocalFile(); }

    QStringList folders;
};

} // namespace orvand
