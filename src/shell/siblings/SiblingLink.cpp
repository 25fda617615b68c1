/*
 * Talks to the suite's other programs over the message bus. Questions to the controlling program
 * wait in a local event loop until takeAnswer ends it or the time runs out. Notices are posted
 * without waiting and are dropped when no receiver is found. The booking program is started when
 * it is not running.
 */
#include "shell/siblings/SiblingLink.h"

#include "core/progress/Progress.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "platform/process/Programs.h"
#include "shell/siblings/MessageTexts.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

namespace orvand {

// Lives on the stack of SendRequestAndWait; question_ points to it only while the answer is
// awaited.
struct SiblingLink::Question {
    QString askedPeer;
    QEventLoop wait;
    // Empty until an answer comes, which keeps silence apart from a refusal.
    std::optional<bool> answer;
};

namespace {

TaggedItems pictureItems(int pictureNr, const QString& name)
{
    return {{"Lop", QString::number(pictureNr)}, {"Nam", name}};
}

} // namespace

SiblingLink::SiblingLink(std::chrono::milliseconds answerTimeout) : answerTimeout_(answerTimeout)
{
    bus_.registerMessage("QUERY_ANSWER", [this](const BusMessage& message) { return takeAnswer(message); });
}

bool SiblingLink::ControlledByProgram() const
{
    return !bus_.find(ProgramClass::controller).isEmpty();
}

bool SiblingLink::canSavePicture(int patientNr, int pictureNr, const QString& name)
{
    return SendRequestAndWait("CAN_SAVE_PICTURE", patientNr, pictureNr, name);
}

bool SiblingLink::canDeletePicture(int patientNr, int pictureNr, const QString& name)
{
    return SendRequestAndWait("CAN_DELETE_PICTURE", patientNr, pictureNr, name);
}

// With no controlling program there is nobody to object, so the result is true. With one, only its
// yes gives true; a refusal and silence both give false.
bool SiblingLink::SendRequestAndWait(const QString& name, int patientNr, int pictureNr,
                                     const QString& pictureName)
{
    Question question;
    question.askedPeer = bus_.find(ProgramClass::controller);
    if (question.askedPeer.isEmpty())
        return true;
    {
        // The inner block ends before the result is looked at: the progress display is gone when
        // the message appears, and an answer that comes too late no longer finds this question.
        const QScopedValueRollback<Question*> asking(question_, &question);
        const ProgressScope progress(TranslateText("Kommunicerar"),
                                     TranslateText("Kommunicerar med") + ' ' +
                                         TranslateText("det styrande programmet") + ", " +
                                         TranslateText("vänta") + "...");
        // Posted, not sent: the peer may answer while it is still handling the question.
        bus_.post(
            question.askedPeer,
            {.name = name, .wParam = patientNr, .text = taggedText(pictureItems(pictureNr, pictureName))});
        // The loop is the timer's context object, so a timer left over after an early answer ends
        // with the question.
        QTimer::singleShot(answerTimeout_, &question.wait, &QEventLoop::quit);
        // quit() has no effect on a loop that has not started. If the answer is already there,
        // exec would sit out the whole time limit. User input is held back so that nobody can
        // change the picture during the wait.
        if (!question.answer)
            question.wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!question.answer)
        ShowInformation("Inget svar från det styrande programmet!");
    return question.answer.value_or(false);
}

// Takes the first answer from the program that was asked and returns 1; a stray, repeated or
// foreign answer returns 0 and changes nothing.
qint64 SiblingLink::takeAnswer(const BusMessage& message)
{
    if (!question_ || question_->answer || message.sender != question_->askedPeer)
        return 0;
    question_->answer = message.lParam != 0;
    question_->wait.quit();
    return 1;
}

// Sends one saved picture as a series: begin, its objects, its categories, end. Two objects and
// one category make five messages, the first of them carrying Obj 2 and Kat 1. The receiver is
// looked up once, so the whole series goes to the same program.
void SiblingLink::pictureSaved(const SavedPictureNotice& notice)
{
    const QString peer = bus_.find(ProgramClass::controller);
    if (peer.isEmpty())
        return;
    const auto tell = [&](const QString& name, const TaggedItems& items) {
        bus_.post(peer, {.name = name, .wParam = notice.patientNr, .text = taggedText(items)});
    };
    tell("NEW_PICTURE_SAVED_BEGIN", pictureItems(notice.pictureNr, notice.name) +
                                        TaggedItems{{"Dat", notice.date},
                                                    {"Obj", QString::number(notice.objects.size())},
                                                    {"Kat", QString::number(notice.categories.size())}});
    for (const TaggedItems& object : notice.objects)
        tell("NEW_OBJECT", object);
    for (const auto& category : notice.categories)
        tell("NEW_CATEGORY", {{"Nam", category.name}, {"Nr", QString::number(category.number)}});
    tell("NEW_PICTURE_SAVED_END", {});
}

void SiblingLink::pictureDeleted(int patientNr, int pictureNr, const QString& name)
{
    SendStringMessage(ProgramClass::controller, "PICTURE_DELETED", patientNr,
                      taggedText(pictureItems(pictureNr, name)));
}

void SiblingLink::UpdateFloater(const QString& personnr)
{
    SendStringMessage(ProgramClass::floater, "SET_ACTIVE_PERSONNR", 0, personnr);
}

void SiblingLink::SendStringMessage(const QString& programClass, const QString& name, int wParam,
                                    const QString& text)
{
    if (const QString peer = bus_.find(programClass); !peer.isEmpty())
        bus_.post(peer, {.name = name, .wParam = wParam, .text = text});
}

// The message goes only to a program that is already running; otherwise the program is located and
// started, and the user is told if that fails.
void SiblingLink::sendToBookingProgram(const QString& name, int wParam)
{
    if (!bus_.find(ProgramClass::booking).isEmpty()) {
        SendStringMessage(ProgramClass::booking, name, wParam);
        return;
    }
    const QString program = locateSiblingProgram("Marvik", settings::marvikProgram);
    if (!program.isEmpty() && !startProgram(program))
        ShowMessageText(TranslateText("Det gick inte att starta programmet!") + "\r\r" + program);
}

bool SiblingLink::bringToFront(const QString& programClass)
{
    // An empty class name is not looked up and gives false.
    const QString peer = programClass.isEmpty() ? QString() : bus_.find(programClass);
    return !peer.isEmpty() && bus_.post(peer, {.name = "BRING_TO_FRONT"});
}

// Uses the stored path while that file exists; otherwise the user is asked, and the choice is
// stored so that the next call finds it. Empty when the user chooses nothing.
QString locateSiblingProgram(const QString& program, const Setting& file)
{
    const QString known = file.text();
    if (QFileInfo(known).isFile())
        return known;
    const auto chosen = chooseFileToOpen(
        {.title = program, .filter = QString("%1 (%1* %2*)").arg(program, program.toLower())});
    if (!chosen)
        return {};
    file.write(*chosen);
    return *chosen;
}

} // namespace orvand
