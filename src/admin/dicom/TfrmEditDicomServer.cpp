#include "admin/dicom/TfrmEditDicomServer.h"

#include "admin/patients/DialogParts.h"
#include "core/log/EventLog.h"
#include "core/progress/Progress.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SessionSettings.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/widgets/RadioGroup.h"
#include "platform/Error.h"
#include "platform/dicom/net/DicomClient.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QThread>

#include <future>

namespace orvand {

namespace {

const QString kSection = "DICOMSettings";
/// GETONLYTHUMBS, in the order of the display modes.
const QStringList kDisplayCodes{"F", "T", "M"};
/// PATIENTIDTYPE is this much higher for the suite's own PACS.
constexpr int kOwnPacsOffset = 5;

constexpr auto kInformation =
    "FIND och MOVE kan göras på olika sätt mot en DICOMServer.\r\r"
    "-= Hämta objekt =-\r"
    "DICOMobjekten (bilderna) kan hämtas på olika sätt.\r"
    "Om bilderna hämtas med * (man specificerar inga bilder utan alla skall returneras)\r"
    "eller med komplett lista (man specificerar de bilder man vill ha, alla)\r"
    "så hämtas bilderna på en och samma gång från DICOMServern.\r"
    "Detta är det snabbaste men mest resurskrävande alternativet,\r"
    "då bilderna läggs i en lista i RAM-minnet.\r"
    "Dessutom kan ingen annan hämta bilder under tiden.\r\r"
    "-= Frågenivå =-\r"
    "Det snabbaste är att fråga direkt på IMAGE-nivå.\r"
    "Detta stöds dock inte av alla DICOMServrar.\r"
    "Om inga bilder returneras vid IMAGE, får man välja STUDY.\r"
    "Då hämtas först alla STUDIES en patient har. Sedan alla SERIES.\r"
    "Och till sist alla IMAGES.\r\r"
    "-= Exempel =-\r"
    "Ulvenor PACS - Hämta objekt - *, Frågenivå - IMAGE\r"
    "Schick PACS - Hämta objekt - *, Frågenivå - IMAGE\r"
    "MiPACS - Hämta objekt - Komplett lista, Frågenivå - STUDY";

QLineEdit* digitsOnly(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), edit));
    return edit;
}

/// A server that does not answer takes long to give up on, so the windows go on painting meanwhile.
void echoInBackground(DicomClient& client)
{
    std::packaged_task<void()> echo([&client] { client.Echo(); });
    std::future<void> outcome = echo.get_future();
    const std::unique_ptr<QThread> worker(QThread::create(std::ref(echo)));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    outcome.get();
}

} // namespace

bool isLocalAeEditable()
{
    const DicomAeSwitches switches = dicomAeSwitches();
    return !switches.useComputerName && !switches.useServerNameWhenRemote;
}

TfrmEditDicomServer::TfrmEditDicomServer(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : DicomSourceDialog(session, "DICOMSERVERS", std::move(row), parent),
      localAe_(named<QLineEdit>("localAe")), localPort_(digitsOnly(named<QLineEdit>("localPort")))
{
    beginGroup("DICOM-server egenskaper", addColumn());
    addAddresses();
    addColorField();
    addFlag(R"(Gör "FIND" mot denna server)", "AUTOCONNECT", isNew());
    addFlag(R"(Gör "MOVE" från denna server)", "INCLUDEINMOVE", true);
    QCheckBox* store = addFlag(R"(Gör "STORE" till denna server)", "DOSTORE");
    addFlag("Inkludera servern i Bildgrupperingar", "INCLUDEINBILDGRUPPERING", true);
    auto* buttons = new QHBoxLayout;
    form()->addRow(buttons);
    addButton(buttons, "testConnection", "Testa anslutning", [this] { testConnection(); });
    addButton(buttons, "information", "Information", [] { ShowInformation(kInformation); });

    beginGroup("Sökning och hämtning", addColumn());
    addFetching();
    addPatientId();
    addStorageColumn(store);
    finish("frmEditDicomServer", "Ny/redigera DICOM-server");
    connect(this, &QDialog::accepted, this, [this] { storeWorkstationSettings(); });
}

void TfrmEditDicomServer::addAddresses()
{
    name_ = addRequiredText("Namn/plats:", "SERVERNAMN");
    address_ = textField("SERVERADDRESS");
    require(address_, "Adress:");
    form()->addRow(new QLabel("Adress: (IP-Adress eller DNS-namn)"));
    form()->addRow(address_);
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    port_ = digitsOnly(addRequiredText("Serverport:", "SERVERPORT"));
    remoteAe_ = addRequiredText("Server AE:", "REMOTEAE");

    localAe_->setText(dicomLocalAeFor(name_->text()));
    localAe_->setEnabled(isLocalAeEditable());
    form()->addRow("Lokal AE:", localAe_);
    sitePort_ = digitsOnly(textField("LOCALPORT"));
    const std::optional<int> ownPort = parseInt(ReadSetting(kSection, "DICOMLocalPort-" + name_->text()));
    localPort_->setText(ownPort ? QString::number(*ownPort) : sitePort_->text());
    form()->addRow("Lokal port:", localPort_);
    form()->addRow("Global Lokal port:", sitePort_);
    setColumn("LOCALPORT", [this] { return sitePort(); });
    if (isNew())
        setColumn("LOCALAE", [] { return dicomLocalAeFor({}).left(50); });
}

void TfrmEditDicomServer::addFetching()
{
    RadioGroup* display =
        radioField("Visa", "GETONLYTHUMBS",
                   {"Hela bilden", "Endast thumbnail", "Endast info (bilden hämtas vid visning)"});
    const int mode = int(kDisplayCodes.indexOf(stored("GETONLYTHUMBS").toString()));
    display->setIndex(mode >= 0 ? mode : int(kDisplayCodes.indexOf("M")));
    setColumn("GETONLYTHUMBS", [display] { return kDisplayCodes[display->index()]; });
    form()->addRow(display);
    addFlag("Om ingen thumbnail är tillgänglig hämta ner hela bilden", "IFNOTHUMBGETIMAGE");
    addFlag("Leta efter thumbnails på andra DICOM-dir/servrar", "INCLUDEINBILDRAPPORT", true);

    auto* limit = new QHBoxLayout;
    form()->addRow(limit);
    limit->addWidget(flagField("Max ", "IFMAXMOVE"));
    limit->addWidget(spinField("MAXMOVEITEMS", 1000));
    limit->addWidget(new QLabel("bilder per flik, annars fråga"), 1);

    form()->addRow(radioField("Hämta objekt", "GETOBJEKTAS", {"Ett i taget", "Komplett lista", "Med *"}, 3));
    RadioGroup* level = radioField("Frågenivå", "TAG_QUERYLEVEL", {"IMAGE", "PATIENT", "STUDY", "SERIES"}, 4);
    for (const int unsupported : {1, 3})
        level->buttons()->button(unsupported)->setEnabled(false);
    form()->addRow(level);
    addText("Tom sträng:", "TOMSTRING")->setToolTip(R"(Vid sökning anses denna sträng som "tom")");
}

void TfrmEditDicomServer::addPatientId()
{
    const int type = stored("PATIENTIDTYPE").toInt();
    RadioGroup* idForm = patientIdField();
    idForm->setIndex(std::clamp(type % kOwnPacsOffset, 0, 2));
    auto* ownPacs = named<QCheckBox>("ownPacs", "Ulvenor PACS");
    ownPacs->setChecked(type >= kOwnPacsOffset);
    setColumn("PATIENTIDTYPE",
              [=] { return QString::number(idForm->index() + (ownPacs->isChecked() ? kOwnPacsOffset : 0)); });
    form()->addRow(idForm);
    form()->addRow(ownPacs);
}

// The workstation that adds a server gives the others their port.
int TfrmEditDicomServer::sitePort() const
{
    return (isNew() && !localPort_->text().isEmpty() ? localPort_ : sitePort_)->text().toInt();
}

void TfrmEditDicomServer::testConnection()
{
    const std::optional<int> port = parseInt(port_->text());
    if (!port)
        return ShowError(TranslateText("Serverport måste anges!"));
    // An empty field means the workstation's general title, as it does when pictures are fetched.
    const QString typedAe = localAe_->text().trimmed();
    const QString localAe = typedAe.isEmpty() ? GetDicomLocalAE() : typedAe;
    try {
        const ProgressScope progress(TranslateText("Testa anslutning"), address_->text());
        DicomClient client({localAe, remoteAe_->text().trimmed(), address_->text().trimmed(), *port});
        echoInBackground(client);
    } catch (const std::exception& error) {
        logFailure("TfrmEditDicomServer.testConnection", 1, errorText(error));
        return ShowInformation("Det gick inte att ansluta till den valda DICOM-servern!\r\rKontrollera "
                               "inställningarna och försök igen!");
    }
    ShowInformation("Anslutningen fungerar!");
}

// Only what differs from the values that would apply anyway, so that those can still be changed in
// one place.
void TfrmEditDicomServer::storeWorkstationSettings()
{
    const QString name = name_->text();
    if (isLocalAeEditable() && localAe_->text() != dicomLocalAeFor(name))
        WriteSetting(kSection, "DICOMLocalAE-" + name, localAe_->text());

    const QString portKey = "DICOMLocalPort-" + name;
    const bool followedSite =
        !parseInt(ReadSetting(kSection, "DICOMLocalPort-" + stored("SERVERNAMN").toString()));
    const bool untouched = localPort_->text() == stored("LOCALPORT").toString();
    const int port =
        (followedSite && untouched) || localPort_->text().isEmpty() ? sitePort() : localPort_->text().toInt();
    if (port != readIntSetting(kSection, portKey, sitePort()))
        WriteSetting(kSection, portKey, port == sitePort() ? QString() : QString::number(port));
}

} // namespace orvand
