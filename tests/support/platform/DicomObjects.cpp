/*
 * Makes synthetic DICOM objects whose identifiers and pixels follow from a few fields, and runs
 * outside tools on files to tell what they hold. On the making side, make joins uid and picture
 * into a data set and save writes it out. On the reading side, each function takes a path and cuts
 * its answer from what GDCM, DCMTK or dciodvfy produces.
 */
#include "support/platform/DicomObjects.h"

#include "platform/Error.h"
#include "platform/files/Files.h"
#include "support/platform/OutsidePrograms.h"
#include "support/platform/Testing.h"

#include <QFileInfo>
#include <QProcess>

namespace orvand {

QString TestObject::uid() const
{
    return QString("1.2.3.%1.%2.%3").arg(study).arg(series).arg(instance);
}

QImage TestObject::picture() const
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // With x = 10, y = 5 and instance 1 the level is 26. That gives grey 26, or at 24 bits
            // red 15, green 26 and blue 229.
            const int level = (2 * x + y + instance) % 256;
            image.setPixel(x, y,
                           bits == 24 ? qRgb(3 * y % 256, level, 255 - level) : qRgb(level, level, level));
        }
    return image;
}

DicomDataSetPtr TestObject::make() const
{
    const auto object = std::make_shared<DicomDataSet>();
    const std::pair<DicomTag, QString> texts[] = {{tags::SOPClassUID, sopClass},
                                                  {tags::SOPInstanceUID, uid()},
                                                  {tags::StudyInstanceUID, uid().section('.', 0, 3)},
                                                  {tags::SeriesInstanceUID, uid().section('.', 0, 4)},
                                                  {tags::PatientID, patientId},
                                                  {tags::PatientName, "Öberg^Åsa"},
                                                  {tags::Modality, modality},
                                                  {tags::StudyDate, date},
                                                  {tags::AcquisitionDate, date}};
    for (const auto& [tag, text] : texts)
        object->SetText(tag, text);
    object->setPixels(picture(), bits != 24);
    // The 8-bit picture is already in place; here its depth and samples are replaced. At the
    // default size instance 1 gives the samples 1 to 3072, most of them too large for eight bits.
    if (bits == 12) {
        object->SetText(tags::BitsAllocated, "16");
        object->SetText(tags::BitsStored, "12");
        object->SetText(tags::HighBit, "11");
        std::vector<quint16> samples;
        for (int i = 0; i < size.width() * size.height(); ++i)
            samples.push_back((i + instance) % 4096);
        object->SetBytes(tags::PixelData,
                         {reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2)});
    }
    return object;
}

QString TestObject::save(const QString& path) const
{
    makeFolder(QFileInfo(path).path());
    make()->SaveToFile(path, TransferCode::LittleEndianExplicit);
    return path;
}

QByteArray pixelsByGdcm(const QString& path)
{
    const QString folder = scratchFolder();
    // The file is unpacked first, since gdcmraw writes out the pixel data as it is stored.
    runTool("gdcmconv", {"--raw", path, folder + "/raw.dcm"});
    runTool("gdcmraw", {"-i", folder + "/raw.dcm", "-o", folder + "/pixels"});
    return readFile(folder + "/pixels");
}

QString dumpedAttribute(const QString& path, const QString& tag)
{
    const QString dump = QString::fromUtf8(runTool("dcmdump", {"+U8", "-Un", "+L", "+P", tag, path}));
    // A line with "LO [121212-1212]" gives 121212-1212. An absent attribute, or a number printed
    // without brackets, gives an empty string. The option -Un keeps known UIDs in brackets instead
    // of showing them as names.
    return dump.section('[', 1).section(']', 0, 0);
}

QStringList iodErrors(const QString& path)
{
    // dciodvfy cannot inflate, so it is shown an inflated copy. DCMTK's copy changes nothing else;
    // GDCM's supplies attributes that the object lacks, which would hide the very faults looked for.
    if (DicomDataSet::LoadFromFile(path, DicomDataSet::Extent::Identity)->GetTransferSyntax() ==
        TransferCode::Deflated) {
        const QString inflated = scratchFolder() + "/inflated.dcm";
        runTool("dcmconv", {"+te", path, inflated});
        // The copy is no longer deflated, so this goes only one level deep.
        return iodErrors(inflated);
    }
    QProcess process;
    process.start(outsideProgram("dciodvfy"), {path});
    // The exit code is not looked at, as the findings are read from standard error. Only a crash,
    // a failed start or a run of over a minute throws.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        throw Error("dciodvfy failed on " + path);
    QStringList errors;
    for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split('\n'))
        if (line.startsWith("Error"))
            errors.append(line.trimmed());
    return errors;
}

QStringList objectedAttributes(const QString& path)
{
    QStringList names;
    // An error with "Element=<PatientName>" becomes PatientName, so several errors about one
    // attribute leave one entry.
    for (const QString& error : iodErrors(path))
        names << (error.contains("Element=<") ? error.section("Element=<", 1).section('>', 0, 0) : error);
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace orvand
