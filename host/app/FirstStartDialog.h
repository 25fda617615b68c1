// Asks for what a new site cannot do without: its clinic, its first user and a folder for pictures.
#pragma once

#include "host/site/Site.h"

#include <QDialog>

class QLineEdit;

namespace orvand {

class FirstStartDialog : public QDialog {
public:
    /// The result when the user would rather join a shared server.
    static constexpr int OtherServer = 2;

    explicit FirstStartDialog(const QString& dataFolder);

    NewSite site() const;
    void accept() override;

private:
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QLineEdit* signatureCode_;
    QLineEdit* fullName_;
    QLineEdit* clinic_;
    QLineEdit* folder_;
};

} // namespace orvand
