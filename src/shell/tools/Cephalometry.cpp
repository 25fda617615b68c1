#include "shell/tools/Cephalometry.h"

#include "core/context/ModuleContext.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SessionSettings.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/util/Texts.h"
#include "platform/process/Programs.h"
#include "shell/siblings/SiblingLink.h"

namespace orvand {

void openCephalometricProgram(const ModuleContext& context, SiblingLink& link, int patientNr)
{
    if (link.bringToFront(ProgramClass::cephalometry))
        return;
    const QString program = locateSiblingProgram("Vexa", settings::vexaProgram);
    if (program.isEmpty())
        return;

    const TUlvenorUser& user = context.user;
    const QStringList arguments = {"/P" + QString::number(patientNr),
                                   "/USERNAME" + user.FullUsername,
                                   "/KLINIKNAMN" + user.CurrentKlinikname,
                                   "/KLINIKNR" + QString::number(user.CurrentKlinikNr),
                                   "/USERTYPE" + QString::number(int(user.CurrentUserType)),
                                   "/READONLY" + BoolTo01(user.userTypeIsReadOnly),
                                   "/APPENTITY" + GetDicomLocalAE(),
                                   context.paths.GlobUDL};
    if (!startProgram(program, arguments))
        ShowMessageText(TranslateText("Det gick inte att starta programmet!") + "\r\r" + program);
}

} // namespace orvand
