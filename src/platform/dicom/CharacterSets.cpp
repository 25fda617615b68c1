/*
 * Turns stored bytes into Unicode and back, as the data set's SpecificCharacterSet directs.
 * Decoding tries ASCII, UTF-8, DCMTK's converter and decodeCodeExtensions, with fromAnsi as the
 * last resort. Encoding may change the declaration or rewrite the whole data set, so a text must
 * be encoded before it is put there.
 */
#include "platform/dicom/CharacterSets.h"

#include "platform/dicom/CodeExtensions.h"
#include "platform/text/Ansi.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcelem.h>
#include <dcmtk/dcmdata/dcspchrs.h>
#include <dcmtk/dcmdata/dcstack.h>

#include <algorithm>

namespace orvand::toolkit {
namespace {

constexpr const char* kLatin1 = "ISO_IR 100";
constexpr const char* kUtf8 = "ISO_IR 192";

OFString declaredSet(DcmDataset& dataset)
{
    OFString name;
    dataset.findAndGetOFStringArray(DCM_SpecificCharacterSet, name);
    return name;
}

/// Devices that declare nothing write Windows-1252 all the same.
bool isWestern(const OFString& name)
{
    return name.empty() || name == kLatin1 || name == "ISO_IR 6";
}

bool isAscii(const QByteArray& bytes)
{
    // ESC is a 7-bit byte too, but under ISO 2022 the 7-bit bytes after it may be kanji, so such a
    // text must not take the short cut.
    return std::ranges::all_of(bytes, [](char c) { return uchar(c) < 0x80 && c != '\x1B'; });
}

// The declaration changes last: decodeText reads it for each element and would take the old bytes
// for UTF-8 if it came first.
void recodeToUtf8(DcmDataset& dataset)
{
    DcmStack stack;
    while (dataset.nextObject(stack, OFTrue).good()) {
        auto* element = dynamic_cast<DcmElement*>(stack.top());
        char* bytes = nullptr;
        if (element && element->isLeaf() && element->isAffectedBySpecificCharacterSet() &&
            element->getString(bytes).good() && bytes)
            element->putString(decodeText(dataset, bytes).toUtf8().constData());
    }
    dataset.putAndInsertString(DCM_SpecificCharacterSet, kUtf8);
}

} // namespace

QString decodeText(DcmDataset& dataset, const QByteArray& bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    const OFString name = declaredSet(dataset);
    if (name == kUtf8)
        return QString::fromUtf8(bytes);
    if (!isWestern(name)) {
        DcmSpecificCharacterSet converter;
        OFString utf8;
        if (converter.selectCharacterSet(name).good() &&
            converter.convertString(bytes.constData(), bytes.size(), utf8, "\\^=").good())
            return QString::fromUtf8(utf8.c_str());
        if (const auto text = decodeCodeExtensions(QString::fromLatin1(name.c_str()).split('\\'), bytes))
            return *text;
    }
    return fromAnsi(bytes);
}

QByteArray encodeText(DcmDataset& dataset, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const OFString name = declaredSet(dataset);
    if (isAscii(utf8) || name == kUtf8)
        return utf8;
    // "Å" (U+00C5) fits in one byte, "€" (U+20AC) does not and leads to recoding. Stored values
    // keep their meaning, as decodeText reads the Western declarations alike.
    if (isWestern(name) && std::ranges::all_of(text, [](QChar c) { return c.unicode() <= 0xFF; })) {
        dataset.putAndInsertString(DCM_SpecificCharacterSet, kLatin1);
        return text.toLatin1();
    }
    recodeToUtf8(dataset);
    return utf8;
}

} // namespace orvand::toolkit
