#include "acquisition/devices/SettingBox.h"

#include "core/settings/Settings.h"

#include <QCheckBox>

namespace orvand {

QCheckBox* settingBox(const QString& caption, const QString& setting, bool standard)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(setting);
    const QString stored = ReadSetting("Miscellaneous", setting);
    box->setChecked(standard ? stored != "0" : stored == "1");
    QObject::connect(box, &QCheckBox::toggled,
                     [setting](bool ticked) { WriteSetting("Miscellaneous", setting, int(ticked)); });
    return box;
}

} // namespace orvand
