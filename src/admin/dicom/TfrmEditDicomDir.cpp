#include "admin/dicom/TfrmEditDicomDir.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvand {

TfrmEditDicomDir::TfrmEditDicomDir(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : DicomSourceDialog(session, "DICOMDIRS", std::move(row), parent)
{
    beginGroup("DICOM-katalogens egenskaper", addColumn());
    addRequiredText("Namn/plats:", "SERVERNAMN");
    QLineEdit* folder = textField("DICOMDIR");
    require(folder, "Katalog:");
    addWithButton("Katalog:", folder, "chooseFolder", "Välj...", [folder] {
        if (const std::optional<QString> chosen =
                BrowseForFolder(TranslateText("Välj bildkatalog"), folder->text()))
            folder->setText(chosen->endsWith('/') ? *chosen : *chosen + '/');
    });
    addColorField();
    addFlag(R"(Gör "FIND" i detta DICOMDir)", "AUTOCONNECT", isNew());
    addFlag(R"(Gör "MOVE" från detta DICOMDir)", "INCLUDEINMOVE", true);
    QCheckBox* store = addFlag(R"(Gör "STORE" till detta DICOMDir)", "DOSTORE");
    addFlag("Hämta endast thumbnails från DICOMDir", "GETONLYTHUMBS", isNew());
    addFlag("Om ingen thumbnail är tillgänglig hämta ner hela bilden", "IFNOTHUMBGETIMAGE");
    addFlag("Inkludera i Bildgrupperingar", "INCLUDEINBILDGRUPPERING", true);
    addFlag("Inkludera vid sökning av thumbnails", "INCLUDEINBILDRAPPORT", true);
    form()->addRow(patientIdField());

    RadioGroup* subfolders = radioField("Underkataloger", "SUBDIRSSTYLE",
                                        {"Okänt", "Med PatientID", "Med E-namn, F-namn, PatientID"}, 3);
    if (stored("SUBDIRSSTYLE").isNull())
        subfolders->setIndex(stored("PATIENTIDSUBDIRS") == "T" ? 1 : 0);
    form()->addRow(subfolders);
    addStorageColumn(store);
    finish("frmEditDicomDir", "Ny/redigera DICOMDir");
}

} // namespace orvand
