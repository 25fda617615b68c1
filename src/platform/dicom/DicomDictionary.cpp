/*
 * Translates between DICOM tags, keywords and value representations, with DCMTK's process-wide
 * dictionary as the source. Lookups by tag ask DCMTK at each call, while the way back from a
 * keyword uses a table that the first call builds from entries(). Entries added to the dictionary
 * after that call are therefore missing from keyword lookups only.
 */
#include "platform/dicom/DicomDictionary.h"

#include <QHash>
#include <QRegularExpression>

#include <dcmtk/dcmdata/dcdicent.h>
#include <dcmtk/dcmdata/dcdict.h>
#include <dcmtk/dcmdata/dctag.h>

#include <algorithm>

namespace orvand {
namespace {

QString keywordOf(const char* name)
{
    return QString::fromLatin1(name).remove("RETIRED_");
}

} // namespace

QString DicomDictionary::GetName(DicomTag tag)
{
    DcmTag known(tag.group, tag.element);
    return qstrcmp(known.getTagName(), DcmTag_ERROR_TagName) == 0 ? QString() : keywordOf(known.getTagName());
}

std::optional<DicomTag> DicomDictionary::TagOfKeyword(const QString& keyword)
{
    static const auto byKeyword = [] {
        QHash<QString, DicomTag> table;
        for (const Entry& entry : entries(true, false))
            table.insert(entry.name.toLower(), entry.tag);
        return table;
    }();
    // Until 2009 keywords had a possessive s.
    static const QRegularExpression possessive("(patient|physician)s");
    // The exact form goes first because the pattern also hits current keywords: "patientsex" would
    // become "patientex" and be lost. "PatientsSex" misses here and is found as "patientsex" in
    // the second try.
    auto found = byKeyword.constFind(keyword.trimmed().toLower());
    if (found == byKeyword.cend())
        found = byKeyword.constFind(keyword.trimmed().toLower().replace(possessive, "\\1"));
    return found == byKeyword.cend() ? std::nullopt : std::optional(*found);
}

QString DicomDictionary::GetVR(DicomTag tag)
{
    return QString::fromLatin1(DcmTag(tag.group, tag.element).getVR().getValidVRName());
}

std::vector<DicomDictionary::Entry> DicomDictionary::entries(bool standard, bool privateOnes)
{
    std::vector<Entry> found;
    const auto add = [&](const DcmDictEntry& entry) {
        if (entry.getGroup() % 2 != 0 ? privateOnes : standard)
            found.push_back({keywordOf(entry.getTagName()),
                             {entry.getGroup(), entry.getElement()},
                             QString::fromLatin1(entry.getVR().getValidVRName())});
    };
    DcmDataDictionary& dictionary = dcmDataDict.wrlock();
    for (auto it = dictionary.normalBegin(); it != dictionary.normalEnd(); ++it)
        add(**it);
    // A repeating entry covers a range of tags and appears once, at its lower bound, such as group
    // 0x6000 for overlays.
    for (auto it = dictionary.repeatingBegin(); it != dictionary.repeatingEnd(); ++it)
        add(**it);
    dcmDataDict.wrunlock();
    std::ranges::stable_sort(found, {}, &Entry::tag);
    return found;
}

} // namespace orvand
