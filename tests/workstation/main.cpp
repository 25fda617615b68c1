// A workstation without windows, for the drills. It starts as the program does and works through the
// picture store. Each picture's note is its token.
//
//   workstation CONNECTION store FIRST_TOKEN COUNT      stores that many pictures for patient 1
//   workstation CONNECTION churn FIRST_TOKEN DICOM_PORT stores, saves, moves, deletes and sends for ever
//
// Before each change it prints "try TOKEN PATIENT VERSION" (patient 0 for a deletion), and "done" once
// the change has been reported as made. "sent UID" follows each object that the server has accepted.
//
//   workstation CONNECTION caregiver NUMBER             opens that caregiver's card as the register does
//                                                      and prints "loaded"; then takes commands on its
//                                                      input, one a line: "set COLUMN TEXT" or a
//                                                      button ("Post", "save", "undo"), and prints
//                                                      "saved", or
//                                                      "refused" and what the user was told, after each
//                                                      save
//
//   workstation hold FILE...                           makes and holds the files, as a scan does, and
//                                                      prints "held" once all are there; ends when its
//                                                      input closes
//
//   workstation ask TITLE                              asks a question in a window of that title, which
//                                                      nobody answers, and prints the answer
//
//   workstation providers                              prints each provider of capture devices that
//                                                      GStreamer would ask here, one a line
//
// A window that waits for an answer that no command gives ends the program, naming the window.
#include "admin/staff/TFVGivar.h"
#include "core/audit/AuditLog.h"
#include "core/context/ModuleContext.h"
#include "core/schema/Schema.h"
#include "core/site/SiteSettings.h"
#include "host/site/Site.h"
#include "imaging/codecs/PictureFiles.h"
#include "platform/dicom/net/DicomClient.h"
#include "platform/files/Files.h"
#include "platform/files/HeldFiles.h"
#include "records/store/PictureStore.h"
#include "support/core/ScriptedPrompts.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/UnansweredWindows.h"
#include "support/records/MarkedPicture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>

#include <iostream>

#include <gst/gst.h>

namespace orvand {
namespace {

int randomUpTo(int most)
{
    return QRandomGenerator::global()->bounded(most) + 1;
}

QString randomType()
{
    return randomUpTo(2) == 1 ? ".png" : ".bmp";
}

class Workstation {
public:
    explicit Workstation(const ConnectionSettings& settings)
        : host_(settings, Connection::Mode::Standing), own_(settings)
    {
        host_.open();
        createSuiteTables(host_);
        own_.open();
        setSiteConnection(&own_);
        setAuditSource([this] { return AuditSource{&own_, "drill", "1.0", 6}; });
        if (const SchemaResult schema = upgradeSchema(host_); !schema.problems.isEmpty())
            throw Error(schema.problems.join('\n'));
        context_.user.CurrentUserType = TUserTypes::utSystem;
    }

    void store(int patient, int token)
    {
        const QString source = temporaryFolder() + "/new" + randomType();
        SaveGraphicFile(markedPicture(token, 0), source);
        change(token, patient, 0, [&] {
            store_.SparaBildDirektTillPatient(
                {.patient = patient, .source = source, .filing = filing(token), .xray = true});
        });
    }

    void churn(int token, int dicomPort)
    {
        const int patient = randomUpTo(3);
        const auto pictures = store_.catalog().pictures(patient);
        const int choice = randomUpTo(7);
        if (choice == 7)
            send(token, dicomPort);
        else if (pictures.size() < 5 || choice == 6)
            store(patient, token);
        else
            alter(pictures[randomUpTo(static_cast<int>(pictures.size())) - 1], choice, token);
    }

    /// Works the card through its buttons and fields, as a user would.
    void editCaregiver(int number)
    {
        ScriptedPrompts prompts;
        TFVGivar card(context_, host_, number);
        std::cout << "loaded" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
            const QStringList words = QString::fromStdString(line).split(' ');
            if (words.first() == "set")
                card.findChild<QLineEdit*>(words.value(1))->setText(words.mid(2).join(' '));
            else if (QPushButton* button = card.findChild<QPushButton*>(words.first() + "Button"))
                button->click();
            if (words.first() != "save")
                continue;
            if (prompts.texts().isEmpty())
                std::cout << "saved" << std::endl;
            else
                std::cout << "refused " << prompts.lastText().simplified().toStdString() << std::endl;
            prompts.clear();
        }
    }

private:
    static Filing filing(int token) { return {.categories = {1}, .note = QString::number(token)}; }

    /// A change about which the user was told something, as a fault that it met, may or may not have been
    /// made; the user closes the message and goes on.
    void change(int token, int patient, int version, const std::function<void()>& operation)
    {
        std::cout << "try " << token << ' ' << patient << ' ' << version << std::endl;
        told_.clear();
        operation();
        if (told_.texts().isEmpty())
            std::cout << "done" << std::endl;
        else
            std::cout << "failed told " << told_.lastText().simplified().toStdString() << std::endl;
    }

    void alter(const StoredPicture& picture, int choice, int freshVersion)
    {
        constexpr int sameVersion = -1;
        const int token = picture.note.toInt();
        const PictureId id = picture.id;
        Filing refiled = filing(token);
        refiled.directory = randomUpTo(2);
        const PictureContent edited{.extension = randomType(), .pixels = markedPicture(token, freshVersion)};
        const int other = id.patient % 3 + 1;

        if (choice == 1)
            change(token, id.patient, freshVersion, [&] { store_.change({id, refiled, edited}); });
        else if (choice == 2)
            change(token, id.patient, sameVersion, [&] { store_.change({id, refiled}); });
        else if (choice == 3)
            change(token, id.patient, 0, [&] { store_.restoreOriginal(id); });
        else if (choice == 4)
            change(token, other, sameVersion, [&] { store_.moveToPatient(id, other); });
        else
            change(token, 0, 0, [&] { store_.remove(id); });
    }

    static void send(int token, int port)
    {
        const TestObject object{.instance = token};
        DicomClient({"ORVAND", "ARCHIVE", "127.0.0.1", port})
            .StoreToServer(*object.make(), TransferCode::Unknown);
        std::cout << "sent " << object.uid().toStdString() << std::endl;
    }

    ScriptedPrompts told_;
    Connection host_;
    Connection own_;
    ModuleContext context_{host_, own_};
    PictureStore store_{context_};
};

int hold(const QStringList& files)
{
    for (const QString& file : files) {
        if (!createHeldFile(file, "a scan"))
            throw Error(file + " is taken");
    }
    std::cout << "held" << std::endl;
    while (std::cin.get() != EOF) {
    }
    return 0;
}

int ask(const QString& title)
{
    QMessageBox question(QMessageBox::Question, title, "?", QMessageBox::Yes | QMessageBox::No);
    std::cout << question.exec() << std::endl;
    return 0;
}

int listProviders()
{
    if (!gst_init_check(nullptr, nullptr, nullptr))
        throw Error("GStreamer does not start");
    GList* providers =
        gst_device_provider_factory_list_get_device_providers(static_cast<GstRank>(GST_RANK_NONE + 1));
    for (const GList* item = providers; item; item = item->next)
        std::cout << gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(item->data)) << std::endl;
    gst_plugin_feature_list_free(providers);
    return 0;
}

int run(const QStringList& arguments)
{
    if (arguments.value(1) == "hold")
        return hold(arguments.mid(2));
    if (arguments.value(1) == "ask")
        return ask(arguments.value(2));
    if (arguments.value(1) == "providers")
        return listProviders();
    Workstation workstation(ConnectionSettings::fromString(arguments.value(1)));
    std::cout << "started" << std::endl;
    const int first = arguments.value(3).toInt();
    const int number = arguments.value(4).toInt();
    if (arguments.value(2) == "caregiver") {
        workstation.editCaregiver(arguments.value(3).toInt());
        return 0;
    }
    if (arguments.value(2) == "store") {
        for (int token = first; token < first + number; ++token)
            workstation.store(1, token);
        return 0;
    }
    for (int token = first;; ++token) {
        try {
            workstation.churn(token, number);
        } catch (const Error& error) {
            std::cout << "failed " << error.message().simplified().toStdString() << std::endl;
        }
    }
}

} // namespace
} // namespace orvand

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    orvand::endOnUnansweredWindows();
    try {
        return orvand::run(application.arguments());
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        return 1;
    }
}
