// The about box that ships with the host. A suite may put a library of its own in its place.
#include "orvand/about.h"

#include "platform/version/TVersionInfo.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

// The box is modal: the caller gets its 0 only after the user has closed it. The parameters
// without a name are accepted but not used.
std::int32_t ShowAbout(const char16_t* programFile, const char16_t* applicationFolder, std::int32_t,
                       std::int32_t dicomLibraryVersion, const char16_t*, std::int32_t dicomInUse,
                       const char16_t* serverName, const char16_t* databaseName, std::int32_t,
                       const char16_t*)
{
    // Without an active window the parent is null and the box stands on its own. It lives on the
    // stack, so everything added to its form goes with it on return.
    QDialog box(QApplication::activeWindow());
    box.setObjectName("aboutBox");
    box.setWindowTitle("Om Orvand");
    auto* form = new QFormLayout(&box);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow(new QLabel("<h2>Orvand</h2>Bildhantering för tandvården<br>"));

    const auto text = [](const char16_t* utf16) { return QString::fromUtf16(utf16); };
    const std::pair<const char*, QString> facts[] = {
        {"Version:", orvand::TVersionInfo(text(programFile)).ProductVersion},
        {"Programkatalog:", text(applicationFolder)},
        {"Server:", text(serverName)},
        {"Databas:", text(databaseName)},
        {"DICOM:", dicomInUse ? QString("Används (bibliotek %1)").arg(dicomLibraryVersion) : "Används inte"},
    };
    for (const auto& [caption, value] : facts) {
        auto* label = new QLabel(value);
        // A label guesses by default whether its text is markup. As plain text, a database named
        // "<b>x" shows just like that.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
    }

    // Ok has the accept role, so accepted ends exec() below.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    form->addRow(buttons);
    box.exec();
    return 0;
}
