#include "admin/register/SettingsBinder.h"

#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "core/widgets/RadioGroup.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace orvand {

namespace {

int numberOf(const std::optional<QString>& stored, int fallback)
{
    return parseInt(stored.value_or(QString()).trimmed()).value_or(fallback);
}

template <typename T>
void tell(const SettingsBinder::Changed<T>& changed, const T& value)
{
    if (changed)
        guarded("Det gick inte att spara uppgifterna!", [&] { changed(value); });
}

} // namespace

std::optional<QString> Setting::read() const
{
    if (store == Store::Site) {
        const int value = GetCounterSetting(section, key);
        return value == -1 ? std::nullopt : std::optional(QString::number(value));
    }
    const QString value =
        store == Store::SiteText ? GetTableSetting(key, missingSetting) : ReadSetting(section, key);
    return value == missingSetting ? std::nullopt : std::optional(value);
}

bool Setting::write(const QString& value) const
{
    if (store == Store::Site)
        return SetCounterSetting(section, key, value.toInt());
    if (store == Store::SiteText)
        return SetTableSetting(key, value);
    WriteSetting(section, key, value);
    return true;
}

bool Setting::writeOver(const std::optional<QString>& shown, const QString& value) const
{
    if (store == Store::Site)
        return SetCounterSetting(section, key, value.toInt(), shown ? shown->toInt() : -1);
    if (store == Store::SiteText)
        return SetTableSetting(key, value, shown.value_or(missingSetting));
    return write(value);
}

template <typename Control>
void SettingsBinder::bindFlag(Control* control, const Setting& setting, Default initial,
                              Changed<bool> changed)
{
    add(control, setting, [=](const std::optional<QString>& stored) {
        control->setChecked(initial == Off ? numberOf(stored, 0) == 1 : numberOf(stored, initial == On) != 0);
    });
    connect(control, &Control::toggled, this, [=, this](bool ticked) {
        if (store(setting, ticked ? "1" : "0"))
            tell(changed, ticked);
    });
}

template <typename Control, typename Signal, typename Setter>
void SettingsBinder::bindNumber(Control* control, Signal signal, Setter setter, const Setting& setting,
                                int fallback, Changed<int> changed)
{
    add(control, setting, [=](const std::optional<QString>& stored) { setter(numberOf(stored, fallback)); });
    connect(control, signal, this, [=, this](int value) {
        if (store(setting, QString::number(value)))
            tell(changed, value);
    });
}

QCheckBox* SettingsBinder::checkBox(const QString& caption, const Setting& setting, Default initial,
                                    Changed<bool> changed)
{
    auto* box = new QCheckBox(caption);
    QFont font = box->font();
    font.setBold(setting.store != Setting::Store::Workstation);
    box->setFont(font);
    bindFlag(box, setting, initial, std::move(changed));
    return box;
}

void SettingsBinder::bind(QGroupBox* checkable, const Setting& setting, Default initial,
                          Changed<bool> changed)
{
    bindFlag(checkable, setting, initial, std::move(changed));
}

void SettingsBinder::bind(RadioGroup* group, const Setting& setting, int fallback, Changed<int> changed)
{
    bindNumber(group->buttons(), &QButtonGroup::idClicked, std::bind_front(&RadioGroup::setIndex, group),
               setting, fallback, std::move(changed));
}

void SettingsBinder::bind(QComboBox* combo, const Setting& setting, int fallback, Changed<int> changed)
{
    bindNumber(combo, &QComboBox::activated, std::bind_front(&QComboBox::setCurrentIndex, combo), setting,
               fallback, std::move(changed));
}

void SettingsBinder::bind(QSpinBox* spin, const Setting& setting, int fallback, Changed<int> changed)
{
    bindNumber(spin, &QSpinBox::valueChanged, std::bind_front(&QSpinBox::setValue, spin), setting, fallback,
               std::move(changed));
}

void SettingsBinder::bind(QAbstractSlider* slider, const Setting& setting, int fallback, Changed<int> changed)
{
    bindNumber(slider, &QAbstractSlider::valueChanged, std::bind_front(&QAbstractSlider::setValue, slider),
               setting, fallback, std::move(changed));
}

void SettingsBinder::bind(QLineEdit* edit, const Setting& setting, const QString& fallback,
                          Changed<QString> changed)
{
    add(edit, setting,
        [=](const std::optional<QString>& stored) { edit->setText(stored.value_or(fallback)); });
    connect(edit, &QLineEdit::textEdited, this, [=, this](const QString& text) {
        if (store(setting, text))
            tell(changed, text);
    });
}

QGroupBox* SettingsBinder::pathGroup(const QString& caption, const Setting& setting,
                                     std::function<std::optional<QString>(const QString&)> choose,
                                     bool onlyIfExists)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    add(edit, setting, [=](const std::optional<QString>& stored) {
        edit->setText(stored && (!onlyIfExists || QFileInfo::exists(*stored)) ? *stored : QString());
    });
    auto* button = new QPushButton("Välj...");
    button->setObjectName(edit->objectName() + "/choose");
    connect(button, &QPushButton::clicked, this, [=, this] {
        if (const std::optional<QString> path = choose(edit->text()); path && store(setting, *path))
            edit->setText(*path);
    });

    auto* group = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return group;
}

QGroupBox* SettingsBinder::folderGroup(const QString& caption, const Setting& setting,
                                       const QString& chooserTitle, bool onlyIfExists)
{
    const auto choose = [chooserTitle](const QString& current) {
        std::optional<QString> folder = BrowseForFolder(TranslateText(chooserTitle), current);
        if (folder && !folder->endsWith('/'))
            *folder += '/';
        return folder;
    };
    return pathGroup(caption, setting, choose, onlyIfExists);
}

void SettingsBinder::load()
{
    const QScopedValueRollback loading(loading_, true);
    for (const auto& [setting, show] : bindings_) {
        const std::optional<QString> stored = setting.read();
        shown_[nameOf(setting)] = stored;
        show(stored);
    }
}

QString SettingsBinder::nameOf(const Setting& setting)
{
    return setting.section.isEmpty() ? setting.key : setting.section + '/' + setting.key;
}

void SettingsBinder::add(QObject* control, const Setting& setting, Show show)
{
    control->setObjectName(nameOf(setting));
    bindings_.emplace_back(setting, std::move(show));
}

bool SettingsBinder::write(const Setting& setting, const QString& value)
{
    const auto shown = shown_.find(nameOf(setting));
    if (shown == shown_.end())
        return setting.write(value);
    if (!setting.writeOver(shown->second, value))
        return false;
    shown->second = value;
    return true;
}

bool SettingsBinder::store(const Setting& setting, const QString& value)
{
    if (loading_)
        return false;
    if (!refusal_.isEmpty())
        ShowMessageText(refusal_);
    else if (write(setting, value))
        return true;
    // The control must not go on showing a value that was not stored.
    load();
    return false;
}

} // namespace orvand
