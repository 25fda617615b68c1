// The module's end of the user's bus: what it sends to the booking program, the floater window
// and a controlling program. docs/integration.md describes the messages.
#pragma once

#include "core/context/SiblingPrograms.h"
#include "core/settings/Setting.h"
#include "platform/bus/MessageBus.h"

#include <chrono>

namespace orvand {

/// The bus names of the programs, after "se.ulvenor.".
namespace ProgramClass {
inline constexpr char module[] = "TOrvandMainForm";
inline constexpr char controller[] = "TOrvandController";
inline constexpr char booking[] = "TMarvik";
inline constexpr char cephalometry[] = "TVexaMainform";
inline constexpr char floater[] = "TQ7FloaterFrmOrvand";
} // namespace ProgramClass

class SiblingLink : public SiblingPrograms {
public:
    explicit SiblingLink(std::chrono::milliseconds answerTimeout = std::chrono::seconds(10));

    MessageBus& bus() { return bus_; }

    bool ControlledByProgram() const override;
    bool canSavePicture(int patientNr, int pictureNr, const QString& name) override;
    bool canDeletePicture(int patientNr, int pictureNr, const QString& name) override;
    void pictureSaved(const SavedPictureNotice& notice) override;
    void pictureDeleted(int patientNr, int pictureNr, const QString& name) override;
    void UpdateFloater(const QString& personnr) override;

    /// Does nothing when no program of that class runs.
    void SendStringMessage(const QString& programClass, const QString& name, int wParam,
                           const QString& text = {});
    /// Starts the booking program in place of sending, when it does not run.
    void sendToBookingProgram(const QString& name, int wParam);
    /// Asks the running program of that class to come to the front; false when none runs.
    bool bringToFront(const QString& programClass);

    bool isWaitingForAnswer() const { return question_ != nullptr; }

private:
    struct Question;

    /// True when nobody controls the module; false when the controller says no, or nothing.
    bool SendRequestAndWait(const QString& name, int patientNr, int pictureNr, const QString& pictureName);
    qint64 takeAnswer(const BusMessage& message);

    MessageBus bus_;
    std::chrono::milliseconds answerTimeout_;
    Question* question_ = nullptr;
};

/// The program file that `file` names. When it is missing the user is asked for it, and the choice is
/// remembered; empty when the user cancels.
QString locateSiblingProgram(const QString& program, const Setting& file);

} // namespace orvand
