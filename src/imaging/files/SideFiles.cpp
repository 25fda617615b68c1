#include "imaging/files/SideFiles.h"

#include "platform/files/Files.h"

#include <QFile>
#include <QFileInfo>

namespace orvand {

namespace {

QString extensionOf(SideFile kind)
{
    constexpr const char* extensions[] = {".TMB", ".VTM", ".DTM", ".org", ".xnf"};
    return extensions[static_cast<int>(kind)];
}

QString withoutExtension(const QString& file)
{
    const qsizetype dot = file.lastIndexOf('.');
    return dot > file.lastIndexOf('/') ? file.left(dot) : file;
}

} // namespace

QString SideFiles::stem(const QString& file)
{
    // With a shorter extension, four characters would cut into the name, and "7_12.ai" would take
    // the thumbnail of "7_1.jpg".
    const QString bare = withoutExtension(file);
    return file.size() - bare.size() < 4 ? bare : file.chopped(4);
}

QString SideFiles::name(const QString& file, SideFile kind)
{
    return stem(file) + extensionOf(kind);
}

QStringList SideFiles::candidates(const QString& file, SideFile kind)
{
    QStringList names{name(file, kind), withoutExtension(file) + extensionOf(kind)};
    names.removeDuplicates();
    return names;
}

std::optional<QString> SideFiles::find(const QString& file, SideFile kind)
{
    const QStringList names = candidates(file, kind);
    // The usual spellings first: any other takes a search of a folder that may be very large.
    for (const QString& name : names) {
        const QString extension = name.right(4);
        for (const QString& spelling : {extension, extension.toLower(), extension.toUpper()}) {
            if (const QString path = name.chopped(4) + spelling; QFileInfo(path).isFile())
                return path;
        }
    }
    for (const QString& name : names) {
        if (auto found = findFileIgnoringCase(name))
            return found;
    }
    return std::nullopt;
}

QString SideFiles::findOrName(const QString& file, SideFile kind)
{
    return find(file, kind).value_or(name(file, kind));
}

bool SideFiles::remove(const QString& file, SideFile kind)
{
    while (const auto found = find(file, kind)) {
        if (!QFile::remove(*found))
            return false;
    }
    return true;
}

} // namespace orvand
