// The boundary between a host program and liborvand.so: the types that cross it and the eleven
// exports. Field order and ordinals are part of the interface; append, never rearrange.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QMenuBar;

namespace orvand {

class Connection;
class TUlvAdoQuery;

/// The programs of the suite: who hosts the module, and whom a message is for.
enum class TSiteIDType : std::uint8_t {
    stDicom,
    stKasvel,
    stSorel,
    stLumis,
    stVexa,
    stDicomServer,
    stProxyserver,
    stTarvo,
    stOTRKasvel,
    stKasvelG3,
    stGrenla,
    stKasvelG3OTR,
    stSorelG3,
    stVimra,
    stOrvandG4,
    stKasvelG4,
    stLumisG4,
    stVexaG4,
    stGrenlaG4,
    stTarvoG4,
    stKasvelG4OTR,
    stDorvikG4,
    stVimraG4,
};

enum class TUserTypes : std::uint8_t { utSystem, utOrdinary, utOTR, utSecurity, utEkonomi };

enum class TUlvmessageTyp : std::uint8_t {
    mtSetPatientnr,
    mtGetPatientnr,
    mtGetTerapiplaninfo,
    mtSetTerapiplaninfo,
    mtSetBildnr,
    mtUpdateFlikar,
    mtSetAktivFlik,
    mtInformationUpdated,
    mtSetAnalys,
    mtSetBokning,
    mtBetalplan,
    mtSetAktivKlinik,
    mtSetRegistrering,
};

/// A message between host and module, in either direction.
struct TUlvMsg {
    void* msgFrom = nullptr;
    TUlvmessageTyp msgtyp = TUlvmessageTyp::mtSetPatientnr;
    std::int32_t iparam1 = 0; ///< As a rule the patient number.
    std::int32_t iparam2 = 0; ///< The picture number of mtSetBildnr.
    std::int32_t iparam3 = 0;
    std::int32_t iparam4 = 0;
    QString sparam1{}; ///< A command word or a caption.
    QString sparam2{};
    QString sparam3{};
    QString sparam4{};
    QString sparam5{};
    double dparam1 = 0; ///< Days since 1899-12-30.
    double dparam2 = 0;
};

/// The host's callback. False tells the module that the message could not be delivered.
using TUlvReceiveMessage = std::function<bool(TSiteIDType msgto, TUlvMsg pcmsg)>;

/// The logged-in user.
struct TUlvenorUser {
    QString currentUserTitel{};
    QDateTime CurrentUserDate{};
    TUserTypes CurrentUserType = TUserTypes::utOrdinary;
    std::int32_t currentUser = 0;
    QString currentUserName{};
    QString currentUserPersonnr{};
    QString LoginUserName{};
    QString LoginPassword{}; ///< The stored (hashed) form, never the clear text.
    QString Signeringskod{}; ///< The stored (hashed) form of the signature code.
    bool userTypeIsReadOnly = false;
    bool UserHasSignRights = false;
    QString OTRKlinik{};
    std::int32_t CurrentKlinikNr = 0;
    QString CurrentKlinikname{};
    QString CurrentKlinikOrgnr{};
    bool UserhasDeleteDicomDirRights = false;
    bool UserhasDeletePresentation = false;
    bool UserhasDeleteProcessing = false;
    bool ReadOnlyDicomDir = false;
    bool WriteOnlyDicomDir = false;
    bool WriteOnlyPresentation = false;
    bool ReadOnlyPresentation = false;
    std::int32_t CurrentWorkplace = 0;
    bool SeparateSettings = false;
    bool AutoStartup = false;
    QString Domain{};
    QString AdUserName{};
    QString FullUsername{};
};

/// The names of the host's database connection.
struct TDBConnection {
    QString Databasename{};
    QString ServerName{};
    QString Username{};
    QString Password{};
    QString SQLProcessID{};
};

using TKey128 = std::array<std::uint8_t, 16>;

/// The suite's shared cipher, which the host lends to the update exchange.
class TUlvCipher {
public:
    virtual ~TUlvCipher() = default;
    virtual QByteArray encrypt(const QByteArray& plain) const = 0;
    virtual QByteArray decrypt(const QByteArray& enciphered) const = 0;
};

/// The host context. The host owns it; the module copies what it needs at every call.
struct TUlvDefaultData {
    void* FUlvDLLProgram = nullptr; ///< The host's object for this module; comes back as msgFrom.
    QString AppPath{};
    QString MachineRegPath{};
    QString UserRegPath{};
    QString winDir{};
    QString sysDir{};
    QString SharedFilesDir{};
    QString GlobConnectionString{}; ///< The module opens its own second connection with this.
    QString GlobUDL{};
    QString UlvAppDataPath{};
    std::int32_t patientnr = 0;
    QString caption{};
    QString progressapp{};
    TSiteIDType CurrentSiteIDType = TSiteIDType::stOrvandG4;
    bool UseLanguageFile = false;
    const char* pTextFile = nullptr; ///< Not read by the module.
    QString TheLanguageFileName{};
    QString CurrentTheme{};                 ///< Not read by the module.
    TUlvAdoQuery* GlobLopnrQuery = nullptr; ///< Not read: counters use the module's connection.
    QWidget* frmHTTP = nullptr;             ///< Not read by the module.
    bool showerrormessages = true;
    TKey128 Key{}; ///< Not read by the module.
    const TUlvCipher* LbBlowfish1 = nullptr;
    QString GlobalXMLInputFile{};     ///< A patient exchange file to import after creation.
    std::int32_t GlobalPatientnr = 0; ///< The patient to open; 0 for none.
    std::int32_t GlobalBildnr = 0;    ///< The picture to open after the patient; 0 for none.
    QString GlobalPersonnr{};         ///< The patient to open, by personal number.
    TUlvenorUser CurrentUser{};
    bool PatientDataLockable = false;
    TUlvReceiveMessage FUlvReceiveMessage{};
    TDBConnection DBConnection{};
    bool UpdatePatient = false; ///< Not read by the module.
};

/// The host's log-in window, which holds the main connection.
class TUlvLoginWindow : public QWidget {
public:
    using QWidget::QWidget;

    /// The main connection. The module keeps the user's unsaved work on it, and closes it at log-out.
    virtual Connection& Database1() = 0;
    /// Called at log-out, before the module shows the window: empties the name and password boxes.
    virtual void prepareForLogin() = 0;
};

using TUlvCreateMainForm = bool (*)(TUlvLoginWindow* llogin, TUlvDefaultData* ldefaultData);
using TUlvViewMainForm = void (*)(TUlvDefaultData* ldefaultData);
using TUlvSelectPatient = void (*)(TUlvDefaultData* ldefaultData);
using TUlvGetMainMenu = QMenuBar* (*)();
using TUlvGetMainForm = QWidget* (*)();
using TUlvGetPageControl = QWidget* (*)();
using TUlvCanLooseFocus = bool (*)();
using TUlvShowSystemRegister = void (*)(TUlvLoginWindow* llogin, TUlvDefaultData* ldefaultData);
using TUlvCloseNow = bool (*)();
using TUlvCleanUp = bool (*)();
using TUlvSendMessage = bool (*)(TUlvMsg pcmsg);

/// What a host keeps for one loaded module.
struct TUlvDLLProgram {
    QString DllPath{};
    bool AutoStartup = false;
    void* DLLHandle = nullptr;
    TUlvCreateMainForm FCreateMainForm = nullptr;
    TUlvViewMainForm FViewMainForm = nullptr;
    TUlvSelectPatient FSelectPatient = nullptr;
    TUlvDefaultData FUlvDefaultData{};
    QMenuBar* FDefaultMainMenu = nullptr;
    QWidget* FDefaultPageControl = nullptr;
    QWidget* FMainForm = nullptr;
    TUlvGetMainMenu FGetMainMenu = nullptr;
    TUlvGetPageControl FGetPageControl = nullptr;
    TUlvCanLooseFocus FCanLooseFocus = nullptr;
    TUlvGetMainForm FGetMainForm = nullptr;
    TUlvShowSystemRegister FShowSystemRegister = nullptr;
    TUlvCloseNow FUlvCloseNow = nullptr;
    TUlvCleanUp FUlvCleanUp = nullptr;
    TUlvSendMessage FUlvSendMessage = nullptr;
};

} // namespace orvand

// Order of calls: CreateMainForm once; ViewMainForm or SelectPatient at every switch to the module
// or to a patient; CloseNow before closing; CleanUp before unloading. All on the interface thread.
#pragma GCC visibility push(default)
extern "C" {
bool CreateMainForm(orvand::TUlvLoginWindow* llogin, orvand::TUlvDefaultData* ldefaultData);
void ViewMainForm(orvand::TUlvDefaultData* ldefaultData);
void SelectPatient(orvand::TUlvDefaultData* ldefaultData);
QMenuBar* GetMainMenu();
QWidget* GetMainForm();
QWidget* GetPageControl();
bool CanLooseFocus();
void ShowSystemRegister(orvand::TUlvLoginWindow* llogin, orvand::TUlvDefaultData* ldefaultData);
bool CloseNow();
bool CleanUp();
bool RecieveMessage(orvand::TUlvMsg pcmsg);
}
#pragma GCC visibility pop
