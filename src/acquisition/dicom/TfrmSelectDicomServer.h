#pragma once
// Lets the user pick one of the configured DICOM servers and folders.

#include <QDialog>

#include <optional>

class QListWidget;

namespace orvand {

class Connection;

class TfrmSelectDicomServer : public QDialog {
public:
    TfrmSelectDicomServer(Connection& db, QWidget* parent);

    /// The LOPNR; nothing after "Avbryt", or "OK" without a selection.
    static std::optional<int> choose(Connection& db, QWidget* parent);

private:
    QListWidget* list_;
};

} // namespace orvand
