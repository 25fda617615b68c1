/*
 * Each notifier fills one TUlvMsg and passes it through send(), which stamps the sender and asks
 * the host's callback. notify() and OpenBildiVexa() turn a false answer into a message on screen;
 * whoever calls send() directly gets the bare answer.
 */
#include "core/context/HostNotifier.h"

#include "core/prompts/Prompts.h"

namespace orvand {

using enum TSiteIDType;
using enum TUlvmessageTyp;

void HostNotifier::NotifyHostPatient(int patientNr, const QString& caption) const
{
    notify(stVimra, mtSetPatientnr, patientNr, caption);
}

void HostNotifier::UpdateExeFileFlikar(int patientNr) const
{
    notify(stVimra, mtUpdateFlikar, patientNr);
}

void HostNotifier::UpdateExeFileAktivFlik(int patientNr) const
{
    notify(stVimra, mtSetAktivFlik, patientNr);
}

void HostNotifier::NotifyHostBesbilderUpdated(int patientNr) const
{
    notify(stKasvelG4, mtInformationUpdated, patientNr, "UpdateJournalBesbilder");
}

void HostNotifier::OpenBildiVexa(int patientNr, int pictureNr, const QString& name, int analysisNr,
                                 int prognosisNr) const
{
    // An analysisNr of 0, the default, asks for the picture itself and any other value for that
    // analysis. All the numbers go along either way.
    const TUlvMsg message{.msgtyp = analysisNr != 0 ? mtSetAnalys : mtSetBildnr,
                          .iparam1 = patientNr,
                          .iparam2 = pictureNr,
                          .iparam3 = analysisNr,
                          .iparam4 = prognosisNr,
                          .sparam1 = name};
    if (!send(stVexaG4, message))
        ShowInformation("Det gick inte att öppna bilden i Kefalometrin!");
}

bool HostNotifier::send(TSiteIDType target, TUlvMsg message) const
{
    message.msgFrom = sender_;
    // Without a callback the answer is true, so running without a host shows no error.
    return !callback_ || callback_(target, std::move(message));
}

void HostNotifier::notify(TSiteIDType target, TUlvmessageTyp type, int patientNr, const QString& text) const
{
    if (!send(target, {.msgtyp = type, .iparam1 = patientNr, .sparam1 = text}))
        ShowInformation("Det gick inte att uppdatera huvudprogrammet!");
}

} // namespace orvand
