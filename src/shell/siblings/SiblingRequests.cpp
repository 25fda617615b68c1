#include "shell/siblings/SiblingRequests.h"

#include "archive/Archive.h"
#include "archive/opening/ShowEditor.h"
#include "core/context/ModuleContext.h"
#include "core/patients/RegisterReply.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/util/Flags.h"
#include "shell/exchange/PatientExchange.h"
#include "shell/module/DetachedWindows.h"
#include "shell/module/Module.h"
#include "shell/module/UserSession.h"
#include "shell/siblings/MessageTexts.h"
#include "shell/siblings/PictureLookup.h"
#include "shell/siblings/SiblingLink.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace orvand {

namespace {

/// Known on the bus, but sent by the module or meant for other programs.
constexpr const char* messagesWithoutEffect[] = {"SET_ACTIVE_PERSONNR", "SET_PATIENTNRFROMPERSONNR",
                                                 "SET_ACTIVE_USERTYPE", "SET_USERINFORMATION",
                                                 "SET_ACTIVE_USERNAME", "SET_ACTIVE_READONLY",
                                                 "SET_DICOM_AE",        "NEW_PICTURE_SAVED_BEGIN",
                                                 "PICTURE_DELETED",     "NEW_OBJECT",
                                                 "NEW_CATEGORY",        "NEW_PICTURE_SAVED_END",
                                                 "CAN_SAVE_PICTURE",    "ACTIVATE_COMCLIENT",
                                                 "CAN_DELETE_PICTURE",  "SET_ACTIVE_ANALYS",
                                                 "SET_ACTIVE_PROGNOS"};

/// A number that does not fit must not wrap round to another patient's; it names nobody.
int numberOf(const BusMessage& message)
{
    return std::in_range<int>(message.wParam) ? int(message.wParam) : std::numeric_limits<int>::max();
}

} // namespace

SiblingRequests::SiblingRequests(Module& module, SiblingLink& link)
    : module_(module), link_(link), queue_([this] { return makeReady(); })
{
    MessageBus& bus = link.bus();
    for (const char* name : messagesWithoutEffect)
        bus.registerMessage(name, [](const BusMessage&) { return 0; });
    bus.registerMessage("SET_ACTIVE_PICTURENAME", [](const BusMessage&) { return 1; });
    bus.registerMessage("LOG_OUT_ORVAND", [this](const BusMessage&) {
        queue_.add([this] { endProgram(); });
        return 1;
    });

    onQueued("SET_COMMANDLINE", &SiblingRequests::runCommandLine);
    onQueued("SET_ACTIVE_PATIENT", &SiblingRequests::setActivePatient);
    onQueued("SET_ACTIVE_BILDFLIK", &SiblingRequests::selectTab);
    onPatientMessage("SET_ACTIVE_PICTURENR", [this](const BusMessage& message) {
        enqueue([this, message, serial = ++picturesAsked_] {
            if (serial > staleUpTo_)
                WMShowPicture(message);
        });
    });

    onDirect("SET_ACTIVE_BOKNING", &SiblingRequests::sendBooking);
    onDirect("GET_ACTIVE_PATIENT", &SiblingRequests::sendActivePatient);
    onDirect("GET_PICTURENAME", &SiblingRequests::WMGetPictureName);
    onDirect("GET_PATIENTNRFROMPERSONNR", &SiblingRequests::WMPatientNrFromPersonNr);
    onDirect("UPDATE_ACTIVE_PATIENT", &SiblingRequests::updatePatient);
    onDirect("XRAY_TRANSFERRED", &SiblingRequests::collectXrays);
    onPatientMessage("XRAY_NEW_IMAGE", [this](const BusMessage&) { Q_EMIT xrayTaken(); });
    onPatientMessage("XRAY_DELETE", [this](const BusMessage&) { Q_EMIT xrayDeleted(); });

    bus.claim(ProgramClass::module);
}

void SiblingRequests::onPatientMessage(const QString& name,
                                       const std::function<void(const BusMessage&)>& take)
{
    link_.bus().registerMessage(name, [this, take](const BusMessage& message) {
        if (!module_.mayShowPatients())
            return 0;
        take(message);
        return 1;
    });
}

/// For a request that changes what the window shows.
void SiblingRequests::onQueued(const QString& name, Action action)
{
    onPatientMessage(name, [this, action](const BusMessage& message) {
        enqueue([this, action, message] { (this->*action)(message); });
    });
}

/// For a request that cannot wait for a dialog to close.
void SiblingRequests::onDirect(const QString& name, Action action)
{
    onPatientMessage(name, [this, action](const BusMessage& message) {
        QTimer::singleShot(0, this, [this, action, message] {
            guarded("Ett ohanterat fel har uppstått i programmet!", [&] { (this->*action)(message); });
        });
    });
}

void SiblingRequests::enqueue(std::function<void()> request)
{
    queue_.add([this, request = std::move(request)] {
        if (module_.mayShowPatients())
            request();
    });
}

bool SiblingRequests::makeReady()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The search only waits for a patient, and the request brings one.
    if (modal && modal->objectName() == "FLocatePat") {
        // Nobody cancelled it, so it must not lead back to the last user's patient.
        module_.feature<UserSession>().takePreviousPatient();
        modal->close();
    }
    return !modal && !link_.isWaitingForAnswer() && isInterfaceIdle();
}

bool SiblingRequests::switchTo(int patientNr, bool reloadIfOpen)
{
    Archive& archive = module_.archive();
    const bool opened = (patientNr == archive.patientNr() && !reloadIfOpen) ||
                        (archive.CanLeavePatient() && archive.updateActivePatient(patientNr, true));
    // The pictures asked for since were meant for that patient, not for the one who stays.
    staleUpTo_ = opened ? 0 : picturesAsked_;
    return opened;
}

void SiblingRequests::runCommandLine(const BusMessage& message)
{
    guarded("Det gick inte att läsa parameterlistan!", [&] {
        const auto request = CommandLineRequest::parse(message.text);
        Archive& archive = module_.archive();
        if (QFileInfo(request.patientFile).isFile()) {
            const auto updated = UpdatePatientFromXML(module_.context(), request.patientFile);
            if (updated == archive.patientNr() && !module_.AnyChangesMade())
                archive.updateActivePatient(*updated, false);
        }
        const int found = request.personNr.isEmpty() ? 0 : archive.OpenPatient(request.personNr);
        const int patientNr = found != 0 ? found : request.patientNr;
        if (patientNr != 0 && switchTo(patientNr) && request.pictureNr != 0)
            archive.ShowPictureInEditor(patientNr, request.pictureNr, false);
    });
}

void SiblingRequests::setActivePatient(const BusMessage& message)
{
    switchTo(numberOf(message));
}

void SiblingRequests::selectTab(const BusMessage& message)
{
    Archive& archive = module_.archive();
    const auto& tabs = archive.tabs();
    qint64 index = message.wParam;
    if (index < 0) {
        const auto isNamed = [&](const ArchiveTab& tab) {
            return tab.name.trimmed() == message.text.trimmed();
        };
        index = std::ranges::find_if(tabs, isNamed) - tabs.begin();
    }
    if (index < std::ssize(tabs))
        archive.selectTab(int(index));
}

void SiblingRequests::WMShowPicture(const BusMessage& message)
{
    Archive& archive = module_.archive();
    if (archive.patientNr() == 0)
        return;
    const auto item = [&](const char* tag) { return taggedValue(tag, message.text).trimmed(); };
    const bool modal = parseFlag(item("Mod")).value_or(false);

    static const QRegularExpression uid("^[0-9.]+$");
    if (uid.match(item("SOP")).hasMatch()) {
        showDicomObject(item("SOP"), modal);
        return;
    }
    const QPoint corner(item("Lef").toInt(), item("Top").toInt());
    // The editor keeps its size, but any edge that is given says that the sender places it.
    const bool placed = !corner.isNull() || item("Rig").toInt() != 0 || item("Bot").toInt() != 0;
    archive.ShowPictureInEditor(archive.patientNr(), numberOf(message), modal,
                                placed ? std::optional(corner) : std::nullopt);
}

void SiblingRequests::showDicomObject(const QString& uid, bool modal)
{
    Archive& archive = module_.archive();
    auto shown =
        archive.grid().itemsWhere([&](const Thumbnail& item) { return item.sopInstanceUid() == uid; });
    if (shown.empty()) {
        const auto record = findDicomObject ? findDicomObject(archive.patient()->personNr, uid) : nullptr;
        if (!record)
            return;
        Thumbnail item = dicomThumbnail(record, module_.context().startup.dicomDateAttribute);
        if (archive.activeTab() && archive.activeTab()->dicomSide)
            item.id = archive.addThumbnail(item);
        shown.push_back(item);
    }
    if (modal && shown.front().id != 0)
        archive.openThumbnail(shown.front().id);
    else
        ShowEditor(archive.hooks().createEditor, shown.front(), {.modal = modal});
}

void SiblingRequests::sendBooking(const BusMessage&)
{
    link_.sendToBookingProgram("SET_ACTIVE_BOKNING", module_.archive().patientNr());
}

void SiblingRequests::sendActivePatient(const BusMessage&)
{
    link_.sendToBookingProgram("SET_ACTIVE_PATIENT", module_.archive().patientNr());
}

void SiblingRequests::collectXrays(const BusMessage& message)
{
    if (addingXrayToPanel)
        return;
    enqueue([this, patientNr = numberOf(message)] {
        Q_EMIT xraysTransferred();
        Archive& archive = module_.archive();
        if (patientNr != archive.patientNr())
            switchTo(patientNr);
        else if (archive.CanLeavePatient()) // A rebuild drops red thumbnails.
            archive.reloadPictures();
    });
}

void SiblingRequests::updatePatient(const BusMessage& message)
{
    if (message.text.trimmed().isEmpty())
        return;
    const RegisterReply reply(message.text);
    if (auto* card = dynamic_cast<RegisterReplyReceiver*>(QApplication::activeModalWidget())) {
        guarded("Det gick inte att uppdatera uppgifterna!", [&] {
            requireWriter(module_.context());
            reply.requireWholeNumber();
            card->takeRegisterReply(reply);
        });
        return;
    }
    enqueue([this, reply, patientNr = numberOf(message)] { storeReply(reply, patientNr); });
}

void SiblingRequests::storeReply(const RegisterReply& reply, int patientNr)
{
    ModuleContext& context = module_.context();
    guarded("Det gick inte att spara uppgifterna!", [&] {
        if (patientNr == 0)
            patientNr = GetPatientNr(context.ownConnection, reply.personalNumber());
        if (patientNr >= 0) {
            switchTo(storeRegisterReply(context, reply, patientNr), true);
            return;
        }
        ShowMessageText(
            TranslateText("Det finns ") + QString::number(-patientNr) + ' ' +
            TranslateText("patienter som har det sökta personnumret!\r\rDu måste välja rätt patient "
                          "i nästa dialog, och borde radera de ej önskade patienterna!"));
        module_.archive().choosePatient();
    });
}

void SiblingRequests::WMGetPictureName(const BusMessage& message)
{
    if (!link_.ControlledByProgram())
        return;
    QString answer;
    try {
        answer = pictureFileFor(module_.context(), taggedValue("Pnr", message.text).toInt(),
                                numberOf(message), taggedValue("Dir", message.text));
    } catch (const std::exception& error) {
        answer = "ERROR! " + errorText(error);
    }
    link_.SendStringMessage(ProgramClass::controller, "SET_ACTIVE_PICTURENAME", numberOf(message), answer);
}

void SiblingRequests::WMPatientNrFromPersonNr(const BusMessage& message)
{
    int patientNr = 0;
    QString problem;
    try {
        patientNr = GetPatientNr(module_.context().ownConnection, taggedValue("Personnr", message.text));
    } catch (const std::exception& error) {
        problem = "ERROR! " + errorText(error);
    }
    link_.SendStringMessage(ProgramClass::controller, "SET_PATIENTNRFROMPERSONNR", patientNr, problem);
}

void SiblingRequests::endProgram()
{
    if (!module_.isLoggedIn() || (closeDetachedWindows() && module_.archive().CanLeavePatient()))
        QCoreApplication::exit();
}

} // namespace orvand
