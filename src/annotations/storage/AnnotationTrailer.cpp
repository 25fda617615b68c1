/*
 * Writes annotations as one block at the end of a stream and reads them back from there. Reading
 * starts at the closing magic: the offset before it leads to the head, whose count tells how many
 * type-tagged objects to take from the inflated body. Objects enter the result one by one, so
 * those read before an exception are kept beside its error text.
 */
#include "annotations/storage/AnnotationTrailer.h"

#include "annotations/model/AnnotationKinds.h"
#include "annotations/storage/BlobValues.h"
#include "platform/Error.h"
#include "platform/compression/Zlib.h"

#include <QtEndian>

namespace orvand {

namespace {

// Magic, count and 16 reserved bytes; the compressed objects; the trailer's start and the magic.
const QByteArray kMagic = "QX@UlvenorsAB";
constexpr qsizetype kReservedBytes = 16;
// The 4-byte start offset and the 13 characters of the magic.
constexpr qsizetype kFooterBytes = 17;

QByteArrayView withoutPadding(const QByteArray& stream)
{
    // One zero byte at most is dropped. The magic does not end in zero, so an unpadded trailer
    // loses nothing.
    return QByteArrayView(stream).chopped(stream.endsWith('\0') ? 1 : 0);
}

std::optional<qsizetype> findTrailer(QByteArrayView stream)
{
    if (stream.size() < kFooterBytes || !stream.endsWith(kMagic))
        return std::nullopt;
    const qsizetype footer = stream.size() - kFooterBytes;
    const qsizetype start = qFromLittleEndian<qint32>(stream.data() + footer);
    // The offset counts from the beginning of the stream, so data before the trailer must keep its
    // length. The opening magic has to lie wholly before the footer; the closing one cannot stand
    // in for it.
    if (start < 0 || start > footer || !stream.first(footer).sliced(start).startsWith(kMagic))
        return std::nullopt;
    return start;
}

void readObjects(PropertyReader trailer, AnnotationList& objects)
{
    trailer.readBytes(kMagic.size());
    const int count = trailer.readInt32();
    trailer.readBytes(kReservedBytes);
    if (count <= 0)
        return;
    PropertyReader body(
        DecompressStream(trailer.readBytes(trailer.remaining() - kFooterBytes), kLargestAnnotationData));
    for (int i = 0; i < count; ++i) {
        // Blobs carry no length, so nothing can be found beyond an unknown kind.
        const AnnotationKindInfo* kind = findAnnotationKind(AnnotationType(body.readByte()));
        if (!kind)
            throw Error("Okänd typ av ritobjekt.");
        const auto object = kind->create();
        object->LoadPropsFromBlob(body);
        // A rectangle is still loaded, because that moves the reader past its bytes to the next
        // object, but it is not kept.
        if (kind->type != AnnotationType::Rectangle)
            objects.add(*object);
    }
}

} // namespace

void SaveObjectsToStream(QByteArray& stream, const AnnotationList& objects)
{
    PropertyWriter body;
    int count = 0;
    // Kinds that are not current are skipped, so the count is taken here and not from the list:
    // five objects with two such kinds among them give 3. The body is built first because the
    // count precedes it in the trailer.
    for (int i = 0; i < objects.size(); ++i) {
        const TKCBaseObjOnImg& object = objects.at(i);
        if (!findAnnotationKind(object.type())->current)
            continue;
        body.writeByte(quint8(object.type()));
        object.SavePropsToBlob(body);
        ++count;
    }
    PropertyWriter trailer;
    trailer.writeBytes(kMagic);
    trailer.writeInt32(count);
    trailer.writeBytes(QByteArray(kReservedBytes, 0));
    trailer.writeBytes(CompressStream(body.bytes()));
    // The size before appending is exactly where this trailer will start.
    trailer.writeInt32(qint32(stream.size()));
    trailer.writeBytes(kMagic);
    stream += trailer.bytes();
}

LoadedAnnotations LoadObjectsFromStream(const QByteArray& stream)
{
    LoadedAnnotations loaded;
    const QByteArrayView bytes = withoutPadding(stream);
    try {
        if (const auto start = findTrailer(bytes))
            readObjects(PropertyReader(bytes.sliced(*start).toByteArray()), loaded.objects);
    } catch (const std::exception& error) {
        loaded.error = errorText(error);
    }
    return loaded;
}

bool isReplaceableByTrailer(const QByteArray& value)
{
    // Start 0 means that the trailer fills the whole value. A missing trailer compares unequal to
    // 0, and data in front gives a higher start.
    return value.isEmpty() || findTrailer(withoutPadding(value)) == 0;
}

} // namespace orvand
