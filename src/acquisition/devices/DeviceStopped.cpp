/*
 * Translates the camera or scanner sentence first and only then fills in the device's name.
 */
#include "acquisition/devices/DeviceStopped.h"

#include "core/translation/Translation.h"

namespace orvand {

QString deviceStoppedText(const QString& deviceName, bool camera)
{
    return TranslateText(camera ? "Kameran \"%1\" slutade svara." : "Skannern \"%1\" slutade svara.")
        .arg(deviceName);
}

} // namespace orvand
