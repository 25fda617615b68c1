#pragma once
// Makes the desktop's print and page set-up dialogs show a printer's own paper, orientation and margins.
// Qt's page controls start from the print server's default paper, whatever the printer holds, and OK
// then stores that: a setting of A4 with 10 mm margins came back as Letter with none.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPointer>

class QDialog;
class QPrinter;
class QWidget;

namespace orvand {

/// Sets the page controls of a dialog, and of the windows that it opens, as they are shown: Qt fills
/// them in only then. The print dialog makes its own only when the user opens its properties, or else
/// when it is confirmed, and then from the server's default paper, which `keepUnlessShown` undoes. A window
/// that is cancelled is left as it was when it opened.
class ShownLayout : public QObject {
public:
    ShownLayout(const QDialog& dialog, const QPageLayout& layout);

    /// After OK, for the printer that the dialog was opened for.
    void keepUnlessShown(QPrinter& printer, const QString& openedFor) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QDialog& dialog_;
    const QPageLayout layout_;
    QList<QPointer<QWidget>> shown_;
    /// What each window showed when it was last opened.
    QHash<const QWidget*, QPageLayout> opened_;
};

} // namespace orvand
