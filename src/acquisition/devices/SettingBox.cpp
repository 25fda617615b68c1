/*
 * Builds a check box that mirrors a stored setting. `setting` is captured by reference, so it must
 * outlive the box.
 */
#include "acquisition/devices/SettingBox.h"

#include <QCheckBox>

namespace orvand {

QCheckBox* settingBox(const QString& caption, const Setting& setting)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(setting.key);
    box->setChecked(setting.isOn());
    QObject::connect(box, &QCheckBox::toggled,
                     [&setting](bool ticked) { setting.write(ticked ? "1" : "0"); });
    return box;
}

} // namespace orvand
