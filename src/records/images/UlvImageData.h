// One image as the module passes it about, wherever its pixels come from. Drawing never throws
// for a picture that is missing: the result is then a placeholder (see Placeholders.h).
#pragma once

#include <QImage>
#include <QString>

namespace orvand {

class ImageHandler;

class BasicImageData {
public:
    BasicImageData() = default;
    BasicImageData(const BasicImageData&) = delete;
    BasicImageData& operator=(const BasicImageData&) = delete;
    virtual ~BasicImageData() = default;
};

class UlvImageData : public BasicImageData {
public:
    /// The picture as RGB32. Frames count from 0.
    virtual QImage GetGraphic(int frame = 0);
    virtual QImage GetIconGraphic(int frame = 0);
    /// The same as ARGB32.
    virtual QImage GetGraphic32(int frame = 0);
    virtual QImage GetIconGraphic32(int frame = 0);

    virtual QString GetLocation() const = 0;
    /// The text of a DICOM attribute; empty for a record that has none.
    virtual QString GetDcmValue(int groupId, int itemId) const;

    /// Writes the record back to where it came from. With `silenterrors` a failure's text goes to
    /// `errorres` and no box is shown.
    virtual bool Store(bool silenterrors, QString& errorres) = 0;
    /// Removes the record from its source; false for a record that has no source.
    virtual bool Delete();

    /// Not owned. Null for picture files and for DICOM objects made here.
    ImageHandler* m_handler = nullptr;
};

} // namespace orvand
