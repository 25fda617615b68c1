/*
 * Reads the ImageInformation section of a picture's side file into exposure values and a
 * three-line note; a number that does not parse becomes 0.
 */
#include "records/store/Companion.h"

#include "core/util/Formats.h"
#include "imaging/files/SideFiles.h"
#include "platform/Rounding.h"
#include "platform/ini/IniFile.h"

namespace orvand {

std::optional<Companion> Companion::of(const QString& picture)
{
    const auto path = SideFiles::find(picture, SideFile::Companion);
    if (!path)
        return std::nullopt;

    const IniFile file = IniFile::load(*path);
    const auto text = [&](const char* key) { return file.value("ImageInformation", key); };
    const auto decimal = [&](const char* key) { return parseDecimal(text(key)).value_or(0); };
    const auto whole = [&](const char* key) {
        // The bound keeps the value within the range of int before the conversion: 2e9 gives 0,
        // and so does a value that is not a number.
        return std::abs(decimal(key)) < 1e9 ? int(roundHalfEven(decimal(key))) : 0;
    };
    // The labels HW= and Drv= are in the note even when their values are empty.
    return Companion{.exposure = {.resolution = parseInt(text("Resolution")).value_or(0),
                                  .zoom = decimal("Zoom"),
                                  .ma = whole("mA"),
                                  .ms = whole("mS"),
                                  .kv = whole("kV"),
                                  .modality = text("ManuFacturer"),
                                  .bitmapSizes = 0},
                     .note = text("ScannerLabel") + "\r\nHW=" + text("VersionHardware") +
                             "\r\nDrv=" + text("VersionDriver")};
}

} // namespace orvand
