#pragma once
// Ticks the clinics at which a caregiver works. Each tick is saved at once.

#include <QDialog>

#include <optional>

class QListWidget;
class QListWidgetItem;

namespace orvand {

class Connection;

class TfrmKopplaVGtoTR : public QDialog {
public:
    explicit TfrmKopplaVGtoTR(Connection& db, QWidget* parent = nullptr);

    void showCaregiver(std::optional<int> caregiverNr);

private:
    void store(QListWidgetItem* clinic);

    Connection& db_;
    std::optional<int> caregiverNr_;
    QListWidget* clinics_;
};

} // namespace orvand
