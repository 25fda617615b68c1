/*
 * Turns a panel into a stream of bytes and back: a signature, two names, then property names each
 * followed by a value, closed by an empty name and one more byte for the children. The writer
 * leaves out several defaults and the reader begins with a fresh GroupPanel, so the defaults of
 * that struct belong to the stored format: changing one would change what existing streams mean.
 */
#include "archive/groupings/PanelStream.h"

#include "annotations/storage/PropertyStream.h"

namespace orvand {
namespace {

const QByteArray kSignature = "TPF0";
const QByteArray kClassName = "TPanel";

} // namespace

QByteArray writePanelStream(const GroupPanel& panel)
{
    PropertyWriter stream;
    // A value must follow its name directly, so this writes the name and hands back the writer for
    // the value.
    const auto property = [&stream](const QByteArray& name) -> PropertyWriter& {
        stream.writeName(name);
        return stream;
    };
    stream.writeBytes(kSignature);
    stream.writeName(kClassName);
    stream.writeName({});

    // Apart from the place, the format leaves out what has its default value.
    if (panel.BildFlik != 0)
        property("Tag").writeInteger(panel.BildFlik);
    property("Left").writeInteger(panel.bounds.left());
    property("Top").writeInteger(panel.bounds.top());
    property("Width").writeInteger(panel.bounds.width());
    property("Height").writeInteger(panel.bounds.height());
    if (!panel.Hint.isEmpty())
        property("Hint").writeString(panel.Hint);
    if (panel.groupNumber != GroupPanel::kDefaultGroupNumber)
        property("Margins.Bottom").writeInteger(panel.groupNumber);
    property("BevelInner").writeIdentifier("bvRaised");
    if (!panel.Caption.isEmpty())
        property("Caption").writeString(panel.Caption);
    // The meaning is inverted: false stands for full size, and a missing property for a thumbnail.
    if (panel.fullSize)
        property("UseDockManager").writeBoolean(false);

    stream.writeByte(0); // no more properties
    stream.writeByte(0); // no children
    return stream.bytes();
}

GroupPanel readPanelStream(const QByteArray& bytes)
{
    PropertyReader stream(bytes);
    if (stream.readBytes(kSignature.size()) != kSignature)
        PropertyReader::failInvalidValue();
    // Whatever class and name the stream gives, nothing is made from them.
    stream.readName();
    stream.readName();

    GroupPanel panel;
    // A stream without a place gives 0, 0 and not the 10, 10 of a new panel; a missing width or
    // height stays 90.
    int left = 0;
    int top = 0;
    int width = panel.bounds.width();
    int height = panel.bounds.height();
    // The keys are in lower case because names are lowered before the lookup. The pointers lead to
    // the locals above, so a value that is read lands there directly.
    const QHash<QByteArray, int*> integers{
        {"tag", &panel.BildFlik}, {"left", &left},     {"top", &top},
        {"width", &width},        {"height", &height}, {"margins.bottom", &panel.groupNumber}};
    const QHash<QByteArray, QString*> texts{{"hint", &panel.Hint}, {"caption", &panel.Caption}};

    for (QByteArray name; !(name = stream.readName().toLower()).isEmpty();) {
        // An unknown name gives null pointers and ends at skipValue, without which the next name
        // would be read from the middle of a value.
        if (int* number = integers.value(name))
            *number = stream.readInteger();
        else if (QString* text = texts.value(name))
            *text = stream.readString();
        else if (name == "usedockmanager")
            panel.fullSize = !stream.readBoolean();
        else
            stream.skipValue();
    }
    // The children are of no use, but a stream that ends before them has been cut.
    stream.readByte();
    panel.bounds = safeBounds(left, top, width, height);
    return panel;
}

} // namespace orvand
