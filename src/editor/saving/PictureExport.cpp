/*
 * Exports the open picture to a file the user names, as DICOM or in a common picture format.
 * chooseFile() settles the path and makes sure that it ends with the extension of the chosen
 * format. exportPicture() then refuses files the picture archive refers to and lets the extension
 * pick the writer. A DICOM file is built from the edited object, the other formats from the
 * picture as the document holds it. The open document is const throughout and is not marked as
 * saved.
 */
#include "editor/saving/PictureExport.h"

#include "core/context/ModuleContext.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "editor/saving/EditedObject.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/dicom/ObjectCompletion.h"
#include "records/store/PictureCatalog.h"

#include <QFileInfo>

namespace orvand {

namespace {

struct ExportFormat {
    const char* name;
    QString extension;

    // Gives, untranslated, "JPEG-fil (*.jpg)".
    QString filter() const { return TranslateText(name) + " (*" + extension + ')'; }
};

// Must stay above kFormats, which copies it; objects in one source file are initialised from the
// top down.
const QString kDicomExtension = ".dcm";
const ExportFormat kFormats[] = {{"DICOM-fil", kDicomExtension},
                                 {"JPEG-fil", ".jpg"},
                                 {"BMP-fil", ".bmp"},
                                 {"PNG-fil", ".png"},
                                 {"TIFF-fil", ".tif"}};

/// With the extension of the chosen format.
std::optional<QString> chooseFile(const ModuleContext& context)
{
    // Has the same order as kFormats, so the position of the chosen filter is also that of its
    // format.
    QStringList filters;
    for (const ExportFormat& format : kFormats)
        filters.append(format.filter());
    // A remembered folder that is gone, or none at all, falls back to the program's own path.
    const QString lastFolder = settings::htmlExportFolder.text();
    QString chosenFilter;
    const std::optional<QString> name =
        chooseFileToSave({.title = TranslateText("Spara som"),
                          .filter = filters.join(";;"),
                          .start = QFileInfo(lastFolder).isDir() ? lastFolder : context.paths.AppPath,
                          .chosenFilter = &chosenFilter});
    if (!name)
        return std::nullopt;
    // The folder is remembered once a name is given, even if the user stops at a later question.
    settings::htmlExportFolder.write(QFileInfo(*name).absolutePath());

    // Guards the lookup below, where an unknown filter would give index -1.
    if (!filters.contains(chosenFilter)) {
        ShowInformation("Du måste välja ett filformat!");
        return std::nullopt;
    }
    const QString& extension = kFormats[filters.indexOf(chosenFilter)].extension;
    // With the JPEG filter, "scan.JPG" is kept as typed, while "scan.png" becomes "scan.png.jpg".
    // The longer name may belong to an existing file, hence the extra question.
    if (name->endsWith(extension, Qt::CaseInsensitive))
        return name;
    // The chooser has only asked about the name as it was typed.
    const QString path = *name + extension;
    if (QFileInfo::exists(path) && AskYesNoRaw(path + ' ' + TranslateText("finns redan!") + "\r\r" +
                                               TranslateText("Skriva över filen?")) != Answer::Yes)
        return std::nullopt;
    return path;
}

bool writeDicom(const EditorDocument& document, const QString& path)
{
    // A picture without a DICOM record has no object to clone, so the user is told how to make one
    // instead.
    if (!document.dicom()) {
        ShowInformation("För att spara bilden som en Dicom-bild:\r\r1. Kopiera bilden till klippbordet.\r"
                        "2. Stäng Bildeditorn och välj Lägg till bild - Från klippbordet.\r"
                        "3. Välj Dicom som bildtyp.");
        return false;
    }
    const DicomDataSetPtr object = editedObject(document, SaveContent::whole(document));
    if (!object)
        return false;
    completeForClass(*object);
    // The record has no source, as it exists just to write this file. The transfer syntax is
    // fixed, whatever the open object uses.
    DicomImageData(nullptr, object).SaveToFile(path, TransferCode::LittleEndianImplicit);
    return true;
}

bool writePicture(const EditorDocument& document, const QString& path)
{
    const AnnotationList& annotations = document.layer().objects();
    // The question is put only when something has been drawn. Answering no still exports the
    // picture, without the drawings.
    const bool burn = !annotations.isEmpty() && AskYesNo("Spara ritobjekten på bilden?") == Answer::Yes;
    SaveGraphicFile(burn ? annotations.paintedOn(document.picture()) : document.picture(), path, 100);
    return true;
}

} // namespace

void exportPicture(const EditorDocument& document)
{
    const std::optional<QString> path = chooseFile(document.context());
    if (!path)
        return;
    const auto write = [&] {
        const ProgressScope progress(TranslateText("Sparar bild"), TranslateText("Sparar bilden, vänta..."));
        // That would get past the rights, the signature and the audit log.
        if (PictureCatalog(document.context().ownConnection).refersTo(*path))
            throw Error(TranslateText("Filen tillhör bildarkivet och får inte skrivas över."));
        // Decided by the finished path: "scan.dcm" typed under the JPEG filter has become
        // "scan.dcm.jpg" and is written as a picture.
        const bool dicom = path->endsWith(kDicomExtension, Qt::CaseInsensitive);
        return dicom ? writeDicom(document, *path) : writePicture(document, *path);
    };
    // The fallback of false keeps the success message back after an error. A writer that gave up
    // has returned false too.
    if (guardedValue("Det gick inte att spara bilden!", false, write, ShowMessageText))
        ShowMessageText(TranslateText("Bilden sparad som ") + *path + '.');
}

} // namespace orvand
