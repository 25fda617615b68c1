#pragma once
// Asks Digora for a patient's pictures and fetches the chosen ones, one at a time. A list and its
// pictures belong to the patient they were asked for, whoever is open when they come.

#include "acquisition/digora/DigoraProtocol.h"
#include "archive/patient/ActivePatient.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <deque>
#include <optional>

namespace orvand {

class Intake;

class DigoraImport : public QObject {
public:
    explicit DigoraImport(Intake& intake, int timeOutMs = 10000);
    ~DigoraImport() override;

    /// "Importera bilder från Digora..."
    void requestList();
    /// For when the user leaves: closes the lists and drops what has not been asked for yet.
    void closeLists();

private:
    struct Export {
        ActivePatient patient;
        DigoraPicture picture;
        bool erase = false;
        QString file{};
        bool replied = false;
        qint64 lastSize = 0;
    };

    void ProcessDigoraReply();
    void showList(const QList<DigoraPicture>& pictures);
    void startNext();
    QString freeFileName(const QString& number);
    void checkFile();
    void endCurrent(const std::function<void(const Export&)>& outcome);

    Intake& intake_;
    int timeOutMs_;
    std::optional<ActivePatient> listPatient_;
    QList<QPointer<QWidget>> lists_;
    std::deque<Export> queue_;
    std::optional<Export> current_;
    bool ending_ = false;
    QSet<QString> usedFiles_;
    QDeadlineTimer deadline_;
    QTimer poll_;
};

} // namespace orvand
