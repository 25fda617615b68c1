/*
 * Wraps one DCMTK data set behind a mutex and translates between it and Qt's types. LoadFromFile
 * reads a file wholly into memory; on the way out, encoded transcodes a copy and toFileBytes
 * serializes that copy. Texts pass through decodeText and encodeText, pixels through PixelModule
 * and decodeFrame. The mutex is recursive because methods call one another while they hold it, as
 * SetText calls GetIntValue, which calls GetText.
 */
#include "platform/dicom/DicomDataSet.h"

#include "platform/Error.h"
#include "platform/dicom/CharacterSets.h"
#include "platform/dicom/DicomDictionary.h"
#include "platform/dicom/Toolkit.h"
#include "platform/dicom/pixels/FrameDecoder.h"
#include "platform/dicom/pixels/PixelModule.h"
#include "platform/dicom/pixels/Transcoder.h"
#include "platform/files/Files.h"

#include <QCryptographicHash>
#include <QFile>

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmf.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcpixel.h>

namespace orvand {
namespace {

using toolkit::check;
using toolkit::PixelModule;

// In bytes, for elements that are not strings: 128 values of US are 256 bytes and still become
// text, 129 do not.
constexpr Uint32 kLongestBinaryText = 256;

/// Gives no more than the file holds or 1 GiB, so that a small deflated file cannot fill the memory.
class CappedFileStream : public DcmInputFileStream {
public:
    // The larger of the two sizes counts: a 10 MiB file may inflate to 1 GiB, while a 3 GiB file
    // may be read in full.
    explicit CappedFileStream(const QString& path)
        : DcmInputFileStream(QFile::encodeName(path).constData()),
          most_(std::max<qint64>(QFile(path).size(), 1 << 30))
    {
    }

    // tell() counts the bytes handed out so far, after inflation. A request that would cross the
    // limit gets nothing at all rather than a part, which the parser sees as the end of the data.
    offile_off_t read(void* buffer, offile_off_t length) override
    {
        return tell() + length > most_ ? 0 : DcmInputFileStream::read(buffer, length);
    }

private:
    const qint64 most_;
};

DcmTagKey keyOf(DicomTag tag)
{
    return {tag.group, tag.element};
}

QString describe(DicomTag tag)
{
    return QString::fromLatin1(keyOf(tag).toString().c_str());
}

// Looks at the item's own level, not inside its sequences. The element still belongs to the item,
// so the pointer must not outlive a removal or replacement; null when absent.
DcmElement* find(DcmItem& item, DicomTag tag)
{
    DcmElement* element = nullptr;
    item.findAndGetElement(keyOf(tag), element);
    return element;
}

// Sequences, pixel data and long binary values give an empty text, so that listing an object does
// not print its bulk data. Strings have no limit on their length.
QString textOf(DcmDataset& dataset, DcmElement& element)
{
    OFString bytes;
    if (!element.isLeaf() || element.getTag() == DCM_PixelData ||
        (!element.isaString() && element.getLengthField() > kLongestBinaryText) ||
        element.getOFStringArray(bytes).bad())
        return {};
    return toolkit::decodeText(dataset, bytes.c_str());
}

/// Describes and stores one 8-bit frame; `channels` picks the bytes of each pixel.
void putPicture(DcmItem& item, const QImage& picture, const char* photometric,
                std::initializer_list<int> channels)
{
    // Rows and Columns are 16-bit values, so 65535 is the largest side that can be described.
    if (picture.isNull() || picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        throw Error("En bild av den här storleken kan inte bli ett DICOM-objekt");
    const std::pair<DcmTagKey, int> description[] = {{DCM_SamplesPerPixel, int(channels.size())},
                                                     {DCM_Rows, picture.height()},
                                                     {DCM_Columns, picture.width()},
                                                     {DCM_BitsAllocated, 8},
                                                     {DCM_BitsStored, 8},
                                                     {DCM_HighBit, 7},
                                                     {DCM_PixelRepresentation, 0}};
    for (const auto& [key, value] : description)
        item.putAndInsertUint16(key, value);
    item.putAndInsertString(DCM_PhotometricInterpretation, photometric);
    // Zero means that the samples of a pixel lie together, R G B R G B, which is the order in
    // which the loop below writes them.
    if (channels.size() > 1)
        item.putAndInsertUint16(DCM_PlanarConfiguration, 0);

    const int width = picture.width();
    // Bytes from one source pixel to the next. RGB888 has a depth of 24, so the step is 3, and
    // channel 1 alone picks bytes 1, 4, 7 and so on: the greens.
    const int step = picture.depth() / 8;
    QByteArray bytes(qsizetype(width) * picture.height() * channels.size(), Qt::Uninitialized);
    char* target = bytes.data();
    // Each line is fetched anew because QImage pads lines to a multiple of 4 bytes: five RGB888
    // pixels fill 15 bytes of a 16-byte line. The target has no such gaps.
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* pixel = picture.constScanLine(y);
        for (int x = 0; x < width; ++x, pixel += step)
            for (const int channel : channels)
                *target++ = char(pixel[channel]);
    }
    PixelModule::putPixels(item, bytes);
}

void putPalette(DcmItem& item, const QList<QRgb>& colours)
{
    // 256 entries, the first for pixel value 0, of 16 bits each.
    const Uint16 descriptor[] = {256, 0, 16};
    for (int channel = 0; channel < 3; ++channel) {
        // The entries that no pixel uses are white: a table of nothing but zeros, as the green and the
        // blue of a red picture would be, reads to a strict reader as 8-bit values in a 16-bit table.
        Uint16 entries[256];
        std::fill(std::begin(entries), std::end(entries), Uint16(0xFFFF));
        // The shift is 16, 8 and 0 for red, green and blue. Multiplying by 0x0101 repeats the
        // byte, which spreads 8 bits over the full 16-bit range: 0x80 becomes 0x8080 and 0xFF
        // becomes 0xFFFF.
        for (int i = 0; i < std::min<qsizetype>(colours.size(), 256); ++i)
            entries[i] = 0x0101 * ((colours[i] >> (16 - 8 * channel)) & 0xFF);
        item.putAndInsertUint16Array(DcmTag(0x0028, 0x1101 + channel, EVR_US), descriptor, 3);
        item.putAndInsertUint16Array(DcmTag(0x0028, 0x1201 + channel, EVR_OW), entries, 256);
    }
}

// The caller owns the item until it releases it into a sequence, so a failed check on the way
// frees it. The texts follow the data set's declaration, as the new item has none of its own.
std::unique_ptr<DcmItem> codeItem(DcmDataset& dataset, const DicomCode& code)
{
    auto item = std::make_unique<DcmItem>();
    const std::pair<DcmTagKey, const QString&> texts[] = {{DCM_CodeValue, code.value},
                                                          {DCM_CodingSchemeDesignator, code.scheme},
                                                          {DCM_CodeMeaning, code.meaning}};
    for (const auto& [key, text] : texts)
        check(item->putAndInsertString(key, toolkit::encodeText(dataset, text).constData()),
              "Koden kunde inte skrivas");
    return item;
}

// Must run before the new pixels are described: putPicture writes PlanarConfiguration again for a
// colour picture, and this would delete it.
void forgetPixelMeaning(DcmDataset& dataset)
{
    for (const DcmTagKey& key : {DCM_PlanarConfiguration, DCM_NumberOfFrames, DCM_SmallestImagePixelValue,
                                 DCM_LargestImagePixelValue, DCM_PixelPaddingValue, DCM_ModalityLUTSequence,
                                 DCM_VOILUTSequence, DCM_IconImageSequence})
        dataset.findAndDeleteElement(key);
    // The palette's descriptors (0028,1101) to (0028,1103) and its data (0028,1201) to
    // (0028,1203).
    for (Uint16 channel = 0; channel < 3; ++channel)
        for (const Uint16 first : {0x1101, 0x1201})
            dataset.findAndDeleteElement(DcmTagKey(0x0028, first + channel));
    // X-ray objects must have these, so they are made neutral instead.
    const std::pair<DcmTagKey, const char*> neutral[] = {{DCM_WindowCenter, "128"},
                                                         {DCM_WindowWidth, "256"},
                                                         {DCM_RescaleIntercept, "0"},
                                                         {DCM_RescaleSlope, "1"},
                                                         {DCM_PresentationLUTShape, "IDENTITY"}};
    // Elements that are absent stay absent. Centre 128 with width 256 spans 0 to 255, the whole
    // range of the new 8-bit samples, and slope 1 with intercept 0 leaves them unchanged.
    for (const auto& [key, value] : neutral)
        if (dataset.tagExists(key))
            dataset.putAndInsertString(key, value);
}

} // namespace

DicomDataSet::DicomDataSet() : DicomDataSet(std::make_unique<DcmDataset>()) {}

DicomDataSet::DicomDataSet(std::unique_ptr<DcmDataset> native) : native_(std::move(native))
{
    toolkit::start();
}

// Defined here because the header only declares DcmDataset, and unique_ptr needs the complete type
// to delete it.
DicomDataSet::~DicomDataSet() = default;

DicomDataSetPtr DicomDataSet::LoadFromFile(const QString& path, Extent extent)
{
    toolkit::start();
    // Parsing ends at this tag. The issuer (0010,0021) comes right after the patient id
    // (0010,0020); the undefined key matches no element, so the file is read to its end.
    const DcmTagKey stop = extent == Extent::Identity ? DCM_IssuerOfPatientID
                           : extent == Extent::Header ? DCM_PixelData
                                                      : DCM_UndefinedTagKey;
    DcmFileFormat file;
    CappedFileStream stream(path);
    check(stream.status(), path);
    file.transferInit();
    check(file.readUntilTag(stream, EXS_Unknown, EGL_noChange, DCM_MaxReadLength, stop), path);
    file.transferEnd();
    // DCMTK would read long values later, from whatever file has this name by then.
    check(file.loadAllDataIntoMemory(), path);
    // DCMTK also reads files without a meta header, so a parse that succeeds does not prove much
    // by itself. The UID at (0008,0018) comes before each of the stop tags, so the test holds for
    // every extent.
    if (!file.getDataset()->tagExistsWithValue(DCM_SOPInstanceUID))
        throw Error(path + ": är inte ett DICOM-objekt");
    // The data set is taken out of the file object, which would otherwise delete it on return.
    return std::make_shared<DicomDataSet>(std::unique_ptr<DcmDataset>(file.getAndRemoveDataset()));
}

DicomDataSetPtr DicomDataSet::clone() const
{
    const std::scoped_lock lock(mutex_);
    auto copy = std::make_shared<DicomDataSet>(std::make_unique<DcmDataset>(*native_));
    copy->j2kRate_ = j2kRate_;
    copy->j2kColourConversion_ = j2kColourConversion_;
    return copy;
}

std::unique_ptr<DcmDataset> DicomDataSet::encoded(TransferCode code) const
{
    const std::scoped_lock lock(mutex_);
    // A deep copy, so that transcoding leaves the object in memory alone. Elements are sorted by
    // tag, so those of the file header can only stand at the front, and remove() leaves each one
    // to the caller to delete.
    auto copy = std::make_unique<DcmDataset>(*native_);
    // The file header's attributes are not allowed in a data set.
    while (copy->card() > 0 && copy->getElement(0)->getGTag() <= 0x0002)
        delete copy->remove(0UL);

    int syntax = toolkit::syntaxOf(code);
    // Unknown asks for the syntax that the object came in. If that one is encapsulated, the pixels
    // themselves are asked, since they may have been replaced after loading.
    if (code == TransferCode::Unknown)
        syntax = DcmXfer(native_->getOriginalXfer()).isEncapsulated() ? PixelModule::syntaxOfPixels(*copy)
                                                                      : native_->getOriginalXfer();
    toolkit::transcode(*copy, syntax, {j2kRate_, j2kColourConversion_});
    return copy;
}

QByteArray DicomDataSet::toFileBytes(TransferCode code) const
{
    auto dataset = encoded(code);
    // Read before release() gives the data set away. OFFalse makes the file object take it over
    // instead of copying it.
    const E_TransferSyntax syntax = dataset->getCurrentXfer();
    DcmFileFormat file(dataset.release(), OFFalse);

    QByteArray bytes;
    std::vector<char> buffer(1 << 20);
    DcmOutputBufferStream stream(buffer.data(), buffer.size());
    // flushBuffer lends a pointer into the stream's own buffer and marks it free again, so the
    // bytes must be copied before the next write.
    const auto drain = [&] {
        void* data = nullptr;
        offile_off_t length = 0;
        stream.flushBuffer(data, length);
        bytes.append(static_cast<const char*>(data), length);
    };
    file.transferInit();
    // DCMTK returns this condition when the buffer is full and resumes where it stopped on the
    // next call, so an object of 2.5 MiB takes several rounds through the 1 MiB buffer. Starting
    // with it lets the loop run the first time.
    OFCondition result = EC_StreamNotifyClient;
    while (result == EC_StreamNotifyClient) {
        result = file.write(stream, syntax, EET_ExplicitLength, nullptr, EGL_withoutGL);
        drain();
    }
    file.transferEnd();
    check(result, "DICOM-objektet kunde inte skrivas");
    // A deflating stream may still hold compressed bytes after the last write; they come out only
    // by flushing until none are left.
    do {
        stream.flush();
        drain();
    } while (!stream.isFlushed());
    // A deflated data set is padded to an even length like any other.
    return bytes.append(bytes.size() % 2, '\0');
}

void DicomDataSet::SaveToFile(const QString& path, TransferCode code) const
{
    // The bytes are complete before the file is touched, so an object that cannot be encoded
    // leaves the old file in place.
    replaceFile(path, toFileBytes(code));
}

QString DicomDataSet::GetText(DicomTag tag) const
{
    const std::scoped_lock lock(mutex_);
    DcmElement* element = find(*native_, tag);
    return element ? textOf(*native_, *element) : QString();
}

void DicomDataSet::SetText(DicomTag tag, const QString& text, bool overwrite)
{
    const std::scoped_lock lock(mutex_);
    DcmElement* old = find(*native_, tag);
    // An element that is present but empty counts as existing and is kept too.
    if (old && !overwrite)
        return;
    // An existing element keeps its VR; a new one gets the dictionary's. A tag unknown there
    // becomes LO, and one that may be signed or unsigned follows PixelRepresentation, where a
    // missing value reads as 0 and gives US.
    DcmTag full = old ? old->getTag() : DcmTag(keyOf(tag));
    if (full.getEVR() == EVR_UNKNOWN)
        full.setVR(EVR_LO);
    else if (full.getEVR() == EVR_xs)
        full.setVR(GetIntValue(tags::PixelRepresentation) == 1 ? EVR_SS : EVR_US);

    // insertEmptyElement also serves sequences, which take no string. In the last branch
    // encodeText finishes any recoding before the new bytes go in, so they are not decoded a
    // second time.
    if (text.isEmpty() && tag == tags::PixelData)
        PixelModule::putPixels(*native_, {});
    else if (text.isEmpty())
        check(native_->insertEmptyElement(full), describe(tag));
    else
        check(native_->putAndInsertString(full, toolkit::encodeText(*native_, text).constData()),
              describe(tag));
}

int DicomDataSet::GetIntValue(DicomTag tag, int fallback) const
{
    bool good = false;
    // "512\256" gives 512; an empty text and "1.5" give the fallback.
    const int value = GetText(tag).section('\\', 0, 0).toInt(&good);
    return good ? value : fallback;
}

bool DicomDataSet::IsPresent(DicomTag tag) const
{
    const std::scoped_lock lock(mutex_);
    // True for an empty element as well, unlike HasValue.
    return find(*native_, tag) != nullptr;
}

bool DicomDataSet::HasValue(DicomTag tag) const
{
    const std::scoped_lock lock(mutex_);
    if (tag == tags::PixelData)
        return PixelModule::hasPixels(*native_);
    DcmElement* element = find(*native_, tag);
    return element && !element->isEmpty();
}

void DicomDataSet::remove(DicomTag tag)
{
    const std::scoped_lock lock(mutex_);
    native_->findAndDeleteElement(keyOf(tag));
}

std::vector<DicomAttribute> DicomDataSet::GetAllAttributes() const
{
    const std::scoped_lock lock(mutex_);
    // The length of a sequence depends on the syntax, because element headers differ in size
    // between implicit and explicit VR.
    const auto syntax = E_TransferSyntax(PixelModule::syntaxOfPixels(*native_));
    std::vector<DicomAttribute> attributes;
    for (unsigned long i = 0; i < native_->card(); ++i) {
        DcmElement& element = *native_->getElement(i);
        const DicomTag tag{element.getGTag(), element.getETag()};
        attributes.push_back({tag, DicomDictionary::GetName(tag), DcmVR(element.getVR()).getValidVRName(),
                              textOf(*native_, element), element.getLength(syntax)});
    }
    return attributes;
}

void DicomDataSet::setCode(DicomTag sequence, const DicomCode& code, DicomTag modifierSequence,
                           const std::optional<DicomCode>& modifier)
{
    const std::scoped_lock lock(mutex_);
    // Both items are built before the old sequence goes, so a text that cannot be written leaves
    // the old code in place.
    auto item = codeItem(*native_, code);
    if (modifier)
        check(item->insertSequenceItem(keyOf(modifierSequence), codeItem(*native_, *modifier).release()),
              describe(modifierSequence));
    // insertSequenceItem appends to a sequence that exists, so without this the new code would
    // become a second item.
    native_->findAndDeleteElement(keyOf(sequence));
    check(native_->insertSequenceItem(keyOf(sequence), item.release()), describe(sequence));
}

QByteArray DicomDataSet::GetBytes(DicomTag tag) const
{
    const std::scoped_lock lock(mutex_);
    DcmElement* element = find(*native_, tag);
    if (!element || !element->isLeaf())
        return {};
    // Numbers come out low byte first whatever the machine: 512 in a US element gives the bytes 00
    // 02.
    QByteArray bytes(element->getLength(EXS_LittleEndianExplicit), Qt::Uninitialized);
    if (!bytes.isEmpty())
        check(element->getPartialValue(bytes.data(), 0, bytes.size(), nullptr, EBO_LittleEndian),
              describe(tag));
    return bytes;
}

void DicomDataSet::SetBytes(DicomTag tag, QByteArrayView bytes, bool replace)
{
    const std::scoped_lock lock(mutex_);
    // Putting a value replaces the element, so an append first reads the old bytes and then writes
    // everything again. Many small appends to a long value are therefore slow.
    const QByteArray value = (replace ? QByteArray() : GetBytes(tag)).append(bytes);
    if (tag == tags::PixelData)
        PixelModule::putPixels(*native_, value);
    else
        check(native_->putAndInsertUint8Array(DcmTag(keyOf(tag), EVR_OB),
                                              reinterpret_cast<const Uint8*>(value.constData()),
                                              value.size()),
              describe(tag));
}

void DicomDataSet::setPixels(const QImage& picture, bool grey)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const std::scoped_lock lock(mutex_);
    forgetPixelMeaning(*native_);
    if (grey)
        putPicture(*native_, rgb, "MONOCHROME2", {1});
    else
        putPicture(*native_, rgb, "RGB", {0, 1, 2});
}

int DicomDataSet::frameCount() const
{
    // A missing, zero or unreadable number counts as one frame.
    return std::max(1, GetIntValue(tags::NumberOfFrames, 1));
}

DicomFrame DicomDataSet::frame(int number) const
{
    const std::scoped_lock lock(mutex_);
    return toolkit::decodeFrame(*native_, number);
}

QByteArray DicomDataSet::pixelDigest() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        for (int number = 0; number < frameCount(); ++number) {
            const QImage samples = frame(number).samples;
            // Only the pixels of each line: its padding is not the frame's.
            const qsizetype line = qsizetype(samples.width()) * samples.depth() / 8;
            // The size goes in ahead of the samples, so that a 2 x 8 and a 4 x 4 picture with the
            // same bytes get different digests.
            hash.addData(QByteArray::number(samples.width()) + 'x' + QByteArray::number(samples.height()));
            for (int y = 0; y < samples.height(); ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(samples.constScanLine(y)), line));
        }
    } catch (const Error&) {
        // A later frame may fail after earlier ones were added; the reset drops those, so that the
        // digest rests on the stored bytes alone.
        hash.reset();
        hash.addData(GetBytes(tags::PixelData));
    }
    return hash.result();
}

QImage DicomDataSet::icon() const
{
    const std::scoped_lock lock(mutex_);
    DcmItem* item = nullptr;
    if (native_->findAndGetSequenceItem(DCM_IconImageSequence, item).bad() || !item)
        return {};
    // A damaged icon counts as none, so a caller that lists objects need not handle an error for
    // it.
    try {
        return toolkit::decodeFrame(*item, 0).render();
    } catch (const Error&) {
        return {};
    }
}

void DicomDataSet::setIcon(const QImage& picture)
{
    // The item is built without the lock, as it does not touch the object yet; only the exchange
    // at the end needs it.
    auto item = std::make_unique<DcmItem>();
    if (picture.format() == QImage::Format_Indexed8) {
        putPicture(*item, picture, "PALETTE COLOR", {0});
        putPalette(*item, picture.colorTable());
    } else {
        putPicture(*item, picture.convertToFormat(QImage::Format_Grayscale8), "MONOCHROME2", {0});
    }
    const std::scoped_lock lock(mutex_);
    native_->findAndDeleteElement(DCM_IconImageSequence);
    check(native_->insertSequenceItem(DCM_IconImageSequence, item.release()),
          "Miniatyrbilden kunde inte skrivas");
}

TransferCode DicomDataSet::GetTransferSyntax() const
{
    const std::scoped_lock lock(mutex_);
    return toolkit::codeOf(native_->getOriginalXfer());
}

bool DicomDataSet::keepsItsSyntaxWithoutLoss() const
{
    const std::scoped_lock lock(mutex_);
    const E_TransferSyntax own = native_->getOriginalXfer();
    // A lossy object still holding its own compressed pixels passes, as they need no new encoding.
    // Once the pixels are in another syntax, writing them in the old one would compress them with
    // loss again.
    return !DcmXfer(own).isLossy() || PixelModule::syntaxOfPixels(*native_) == own;
}

// Only stored here: encoded() hands it to transcode at the next write, and clone() carries it
// over.
void DicomDataSet::SetJ2kRate(int percent)
{
    const std::scoped_lock lock(mutex_);
    j2kRate_ = percent;
}

void DicomDataSet::SetJ2kColorConversion(bool convert)
{
    const std::scoped_lock lock(mutex_);
    j2kColourConversion_ = convert;
}

} // namespace orvand
