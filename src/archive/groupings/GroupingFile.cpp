/*
 * Writes a grouping as an INI file with a head section and a numbered section for each panel, and
 * reads it back. No count is stored, so reading goes on until a number is missing. Hint and
 * BildFlik are not written, and panels that are read keep the defaults of both. Bounds, file type,
 * modality, SOP class and study description are limited while reading.
 */
#include "archive/groupings/GroupingFile.h"

#include "platform/files/Files.h"
#include "platform/ini/IniFile.h"

namespace orvand {
namespace {

// This name and the keys below are the file format, so the writer and the reader must spell them
// alike.
const QString kHeadSection = "Gruppproperties";

// The widths of the columns: a longer text would make the whole grouping impossible to save.
constexpr int kModalityLength = 20;
constexpr int kSopClassLength = 40;
constexpr int kDescriptionLength = 30;

QString panelSection(qsizetype index)
{
    return "GroupPanel" + QString::number(index + 1);
}

} // namespace

void writeGroupingFile(const QString& path, const Grouping& grouping)
{
    IniFile file;
    file.setValue(kHeadSection, "Gruppnamn", grouping.name);
    for (qsizetype index = 0; index < grouping.panels.size(); ++index) {
        const GroupPanel& panel = grouping.panels[index];
        const auto write = [&](const QString& key, const auto& value) {
            file.setValue(panelSection(index), key, value);
        };
        write("Left", panel.bounds.left());
        write("Top", panel.bounds.top());
        write("Width", panel.bounds.width());
        write("Height", panel.bounds.height());
        write("ShowFullSize", int(panel.fullSize));
        // Written for every panel, because the reader takes the first section without this key for
        // the end.
        write("Categories", panel.Caption);
        write("DicomServer", panel.DicomServer);
        write("Modality", panel.Modality);
        write("SopKlass", panel.SopKlass);
        write("Filtyp", panel.Filtyp);
        write("Gruppnummer", panel.groupNumber);
        write("Efterbehandling", panel.Efterbehandling);
        write("StudyDesc", panel.StudyDesc);
    }
    file.save(path);
}

Grouping readGroupingFile(const QString& path)
{
    const IniFile file = IniFile::parse(readFile(path));
    Grouping grouping{.name = file.value(kHeadSection, "Gruppnamn")};
    for (;;) {
        // The panels read so far give the number of the next section: with two in the list it is
        // GroupPanel3. Each round either appends a panel or returns.
        const QString section = panelSection(grouping.panels.size());
        const auto text = [&](const QString& key) { return file.value(section, key); };
        const auto number = [&](const QString& key, int fallback) {
            return file.intValue(section, key, fallback);
        };
        if (!file.find(section, "Categories"))
            return grouping;
        // Where keys are missing, a panel becomes 100 by 100 and full size, unlike a new
        // GroupPanel, which is 90 by 90 and shows a thumbnail.
        grouping.panels.append({.bounds = safeBounds(number("Left", 10), number("Top", 10),
                                                     number("Width", 100), number("Height", 100)),
                                .Caption = text("Categories"),
                                .groupNumber = number("Gruppnummer", GroupPanel::kDefaultGroupNumber),
                                .fullSize = number("ShowFullSize", 1) != 0,
                                .Filtyp = safeFileType(text("Filtyp")),
                                .DicomServer = number("DicomServer", 0),
                                .Modality = text("Modality").left(kModalityLength),
                                .SopKlass = text("SopKlass").left(kSopClassLength),
                                .StudyDesc = text("StudyDesc").left(kDescriptionLength),
                                .Efterbehandling = number("Efterbehandling", 0)});
    }
}

} // namespace orvand
