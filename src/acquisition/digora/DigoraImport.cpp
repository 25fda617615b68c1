/*
 * Talks to Digora through the clipboard: requests are put there as text, and each change of the
 * clipboard is read as a possible reply. A picture list opens a window whose chosen pictures join
 * a queue, and startNext exports them one by one. A timer watches the exported file until it is
 * complete or the time runs out, and endCurrent then passes on the result and starts the next.
 */
#include "acquisition/digora/DigoraImport.h"

#include "acquisition/digora/TfrmImportFileFromDigora.h"
#include "acquisition/intake/Intake.h"
#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/FileSearch.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace orvand {

DigoraImport::DigoraImport(Intake& intake, int timeOutMs) : intake_(intake), timeOutMs_(timeOutMs)
{
    poll_.setInterval(200);
    connect(&poll_, &QTimer::timeout, this, &DigoraImport::checkFile);
    // Queued, because this class writes to the clipboard itself: the reply is handled after the
    // code that changed the clipboard has finished.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &DigoraImport::ProcessDigoraReply,
            Qt::QueuedConnection);
    // The lists name their patients, and must not stay on screen after a log-out.
    connect(&intake.archive(), &Archive::patientChanged, this, [this] {
        if (intake_.archive().patientNr() == 0)
            closeLists();
    });
}

DigoraImport::~DigoraImport()
{
    // Lists that are already gone have become null pointers here, which may be deleted without
    // effect.
    qDeleteAll(lists_);
}

void DigoraImport::requestList()
{
    if (intake_.patientForCapture() == 0)
        return;
    const QString code = digoraPatientCode(intake_.archive().patient()->personNr);
    if (code.isEmpty())
        return ShowInformation("Patienten saknar personnummer!");
    // Remembered before the request goes out, so that the reply is tied to this patient even if
    // another is opened meanwhile.
    listPatient_ = intake_.archive().patient();
    QGuiApplication::clipboard()->setText(digoraListRequest(code));
}

void DigoraImport::closeLists()
{
    // Drops the waiting exports; one that is already running goes on to its end.
    queue_.clear();
    listPatient_.reset();
    // The member is emptied before any window closes, so nothing that happens during closing can
    // disturb the loop.
    for (QWidget* list : std::exchange(lists_, {})) {
        if (list)
            list->close();
    }
}

void DigoraImport::ProcessDigoraReply()
{
    const DigoraReply reply = parseDigoraReply(QGuiApplication::clipboard()->text());
    if (reply.kind == DigoraReply::Kind::None)
        return;
    // First, so that the reply is not read again while a message is up.
    QGuiApplication::clipboard()->setText(" ");

    const auto report = [&] {
        ShowMessageText(TranslateText("Digora felmeddelande: ") + "\r\r" + reply.error);
    };
    if (reply.kind == DigoraReply::Kind::PictureList) {
        // An error belongs to the running export if there is one, and otherwise to the request for
        // a list.
        showList(reply.pictures);
    } else if (reply.kind == DigoraReply::Kind::Error && current_) {
        endCurrent([&](const Export&) { report(); });
    } else if (reply.kind == DigoraReply::Kind::Error) {
        listPatient_.reset();
        report();
    } else if (current_) {
        current_->replied = true;
        deadline_.setRemainingTime(timeOutMs_);
    }
}

void DigoraImport::showList(const QList<DigoraPicture>& pictures)
{
    Archive& archive = intake_.archive();
    // The remembered patient is used up by the first list. A list that comes without a request
    // goes to the open patient.
    const auto patient = listPatient_ ? std::exchange(listPatient_, {}) : archive.patient();
    if (!patient || archive.context().isReadOnly())
        return;
    const auto fetch = [this, patient](const QList<DigoraPicture>& chosen, bool erase) {
        for (const DigoraPicture& picture : chosen)
            queue_.push_back({*patient, picture, erase});
        startNext();
    };
    auto* list = new TfrmImportFileFromDigora(patient->caption(), pictures, fetch, archive.panel());
    lists_.removeAll(nullptr);
    lists_.append(list);
    list->show();
}

QString DigoraImport::freeFileName(const QString& number)
{
    // A name is never given twice: an export that timed out may still turn up under it.
    const QString stem = GetTempDirectory() + "Bild_från_Digora_" + number;
    // For number "12" the first name ends in "_12.bmp", the next in "_12_2.bmp" and then
    // "_12_3.bmp".
    QString file = stem + ".bmp";
    for (int copy = 2; usedFiles_.contains(file) || QFileInfo::exists(file); ++copy)
        file = stem + '_' + QString::number(copy) + ".bmp";
    usedFiles_.insert(file);
    return file;
}

void DigoraImport::startNext()
{
    // One export at a time; ending_ also holds the queue back while the outcome of the last one is
    // being handled.
    if (current_ || ending_ || queue_.empty())
        return;
    current_ = queue_.front();
    queue_.pop_front();
    current_->file = freeFileName(current_->picture.number);
    deadline_.setRemainingTime(timeOutMs_);
    poll_.start();
    QGuiApplication::clipboard()->setText(digoraExportRequest(digoraPatientCode(current_->patient.personNr),
                                                              current_->picture, current_->file));
}

void DigoraImport::checkFile()
{
    // A missing file has size 0. With sizes 0, 5000 and 5000 at three polls, the second restarts
    // the deadline and the third takes the file, if Digora has replied. Without a reply, an
    // unchanged file is taken when the deadline expires.
    const qint64 size = QFileInfo(current_->file).size();
    const bool unchanged = std::exchange(current_->lastSize, size) == size;
    if (!unchanged) {
        deadline_.setRemainingTime(timeOutMs_);
    } else if (size > 0 && (current_->replied || deadline_.hasExpired())) {
        endCurrent([this](const Export& done) {
            intake_.createThumbNail2(
                {.patient = done.patient.patientNr, .path = done.file, .eraseSource = done.erase});
        });
    } else if (deadline_.hasExpired()) {
        endCurrent([](const Export& lost) {
            ShowMessageText(TranslateText("Hittade inte den exporterade filen ") + lost.file + '!');
        });
    }
}

void DigoraImport::endCurrent(const std::function<void(const Export&)>& outcome)
{
    // The timer must stop before current_ is emptied, because checkFile uses it without a test.
    poll_.stop();
    ending_ = true;
    // current_ is already empty when the outcome runs, so a reply that arrives while a message is
    // up cannot end the same export twice.
    outcome(*std::exchange(current_, {}));
    ending_ = false;
    startNext();
}

} // namespace orvand
