#include "shell/tools/ToolButtons.h"

#include "archive/Archive.h"
#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/patients/Patient.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/util/Texts.h"
#include "platform/database/Connection.h"
#include "platform/files/Files.h"
#include "platform/process/Programs.h"
#include "shell/exchange/PatientExchange.h"
#include "shell/module/Module.h"
#include "shell/siblings/SiblingLink.h"
#include "shell/window/TOrvandMainForm.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace orvand {

namespace {

/// Programs carry no icon of their own here, but the theme often has one under the program's name.
QIcon iconOf(const QFileInfo& program)
{
    const QIcon own = QIcon::fromTheme(program.fileName());
    return own.isNull() ? themeIcon("system-run") : own;
}

std::function<QString()> fixed(const QString& value)
{
    return [value] { return value; };
}

} // namespace

void ToolButtons::rebuild()
{
    buttons_.clear();
    const ModuleContext& context = module_.context();
    const auto makeButtons = [&] {
        for (const Row& tool : context.ownConnection.rows("SELECT * FROM TOOLS ORDER BY LOPNR")) {
            const QFileInfo program(tool.text("APPLICATIONPATH"));
            if (!program.isFile() || (tool.flag("SYSTEMAPPLICATION") && !context.isSystemUser()))
                continue;
            const int lopnr = tool.integer("LOPNR");
            const QString name = tool.text("APPLICATIONNAME");
            QAction* button =
                buttons_.emplace_back(std::make_unique<QAction>(iconOf(program), name, &module_.window()))
                    .get();
            button->setObjectName("tool" + QString::number(lopnr));
            button->setToolTip(name);
            QObject::connect(button, &QAction::triggered, [this, lopnr] {
                guarded(
                    "Det gick inte att starta programmet!", [&] { ToolButtonClick(lopnr); }, ShowMessageText);
            });
            module_.window().place(Place::ToolButtons, button);
        }
    };
    guarded("Det gick inte att skapa toolsknappar!", makeButtons, ShowMessageText);
}

void ToolButtons::ToolButtonClick(int lopnr)
{
    const auto tool =
        module_.context().ownConnection.row("SELECT * FROM TOOLS WHERE LOPNR = :lopnr", {{"lopnr", lopnr}});
    if (!tool)
        return;
    const auto command = ToolCommand::fromParameters(tool->text("PARAMETERS"), placeholders());
    if (command.clipboard)
        QGuiApplication::clipboard()->setText(*command.clipboard);
    if (tool->flag("CHECKIFRUNNING") && link_.bringToFront(tool->text("FORMTYPE").trimmed()))
        return;

    const QString path = tool->text("APPLICATIONPATH");
    if (!(QFileInfo(path).isExecutable() ? startProgram(path, command.arguments) : shellOpen(path)))
        throw Error(path);
}

Placeholders ToolButtons::placeholders() const
{
    const ModuleContext& context = module_.context();
    const auto patient = loadPatient(context.hostConnection, module_.archive().patientNr());
    const QString number = patient ? patient->personalNumber : QString();
    const auto column = [&](const char* name) {
        return fixed(patient ? patient->row.text(name) : QString());
    };
    return {
        {"strippedpnr", fixed(RemoveInvalidChars(number))},
        {"pnr", fixed(number)},
        {"fnamn", column("F_RNAMN")},
        {"enamn", column("EFTERNAMN")},
        {"adress", column("ADRESS")},
        {"ort", column("ORT")},
        {"postnr", column("POSTNR")},
        {"tel", column("TEL1")},
        {"patnr", column("PATIENTNR")},
        {"användare", fixed(context.user.currentUserName)},
        {"användare_id", fixed(context.user.LoginUserName)},
        {"startkatalog", fixed(context.paths.AppPath)},
        {"exportxml", [this] { return exportPatient(); }},
        {"bildnamn", [this] { return markedPictureName(); }},
    };
}

QString ToolButtons::exportPatient() const
{
    const auto& patient = module_.archive().patient();
    if (!patient)
        return {};
    const QString file =
        module_.context().paths.UlvAppDataPath + safePathComponent(patient->personNr) + ".xml";
    return ExportPatientToXML(module_.context(), patient->patientNr, file) ? file : QString();
}

QString ToolButtons::markedPictureName() const
{
    for (const Thumbnail& item : module_.archive().grid().marked()) {
        if (item.kind != ThumbnailKind::Dicom)
            return item.FileName;
    }
    return {};
}

} // namespace orvand
