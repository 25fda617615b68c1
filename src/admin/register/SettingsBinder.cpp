/*
 * Connects each control to its setting in two directions. load() reads the stored values,
 * remembers them in shown_ and passes them to the controls; a signal from a control goes through
 * store() and write() back to the setting, and only after a successful write to the caller's
 * handler. The overloads that take a default build a changed copy of the setting and then join the
 * path of the declared ones. A bound control shows nothing from its setting until load() has run,
 * so the binding comes first. While load() runs, loading_ keeps the signals that it sets off from
 * being written back.
 */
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

/// A setting that is not declared, with the type and default that its control is bound with.
Setting asFlag(Setting setting, SettingsBinder::Default initial)
{
    // Only On falls back to "1". The other two share "0" and differ in the type, so a stored 2
    // ticks a box bound with OffUnlessNonZero but not one bound with Off.
    setting.type = initial == SettingsBinder::Off ? Setting::Type::ExactFlag : Setting::Type::Flag;
    setting.fallback = initial == SettingsBinder::On ? "1" : "0";
    return setting;
}

Setting asNumber(Setting setting, int fallback)
{
    setting.type = Setting::Type::Number;
    setting.fallback = QString::number(fallback);
    return setting;
}

template <typename T>
void tell(const SettingsBinder::Changed<T>& changed, const T& value)
{
    // The handler is optional, and calling an empty std::function would throw. The setting is
    // already stored at this point, and a handler that fails does not take that back.
    if (changed)
        guarded("Det gick inte att spara uppgifterna!", [&] { changed(value); });
}

} // namespace

template <typename Control>
void SettingsBinder::bindFlag(Control* control, const Setting& setting, Changed<bool> changed)
{
    // The lambdas capture the setting by value. They must, because callers also pass temporaries
    // such as the result of asFlag(), which are gone long before load() or a click needs them.
    add(control, setting,
        [=](const std::optional<QString>& stored) { control->setChecked(setting.isOnIn(stored)); });
    connect(control, &Control::toggled, this, [=, this](bool ticked) {
        if (store(setting, ticked ? "1" : "0"))
            tell(changed, ticked);
    });
}

template <typename Control, typename Signal, typename Setter>
void SettingsBinder::bindNumber(Control* control, Signal signal, Setter setter, const Setting& setting,
                                Changed<int> changed)
{
    add(control, setting, [=](const std::optional<QString>& stored) { setter(setting.numberIn(stored)); });
    // The signal may also fire when load() calls the setter. store() then returns false, so
    // neither the setting nor the handler sees the value.
    connect(control, signal, this, [=, this](int value) {
        if (store(setting, QString::number(value)))
            tell(changed, value);
    });
}

QCheckBox* SettingsBinder::checkBox(const QString& caption, const Setting& setting, Changed<bool> changed)
{
    auto* box = new QCheckBox(caption);
    QFont font = box->font();
    font.setBold(setting.store != Setting::Store::Workstation);
    box->setFont(font);
    bindFlag(box, setting, std::move(changed));
    return box;
}

QCheckBox* SettingsBinder::checkBox(const QString& caption, const Setting& setting, Default initial,
                                    Changed<bool> changed)
{
    return checkBox(caption, asFlag(setting, initial), std::move(changed));
}

void SettingsBinder::bind(QGroupBox* checkable, const Setting& setting, Changed<bool> changed)
{
    bindFlag(checkable, setting, std::move(changed));
}

void SettingsBinder::bind(QGroupBox* checkable, const Setting& setting, Default initial,
                          Changed<bool> changed)
{
    bindFlag(checkable, asFlag(setting, initial), std::move(changed));
}

void SettingsBinder::bind(RadioGroup* group, const Setting& setting, Changed<int> changed)
{
    // idClicked comes only from a click, as activated below comes only from the user's choice in a
    // combo box. The valueChanged of spin boxes and sliders also fires when code sets the value,
    // and there loading_ is what prevents a write.
    bindNumber(group->buttons(), &QButtonGroup::idClicked, std::bind_front(&RadioGroup::setIndex, group),
               setting, std::move(changed));
}

void SettingsBinder::bind(QComboBox* combo, const Setting& setting, Changed<int> changed)
{
    bindNumber(combo, &QComboBox::activated, std::bind_front(&QComboBox::setCurrentIndex, combo), setting,
               std::move(changed));
}

void SettingsBinder::bind(QSpinBox* spin, const Setting& setting, Changed<int> changed)
{
    // Set the range before load(), because setValue() clamps: with Qt's usual range of 0 to 99 a
    // stored 150 shows as 99, though it stays 150 in the store. Narrowing the range after load()
    // can change the value outside loading_ and so write it.
    bindNumber(spin, &QSpinBox::valueChanged, std::bind_front(&QSpinBox::setValue, spin), setting,
               std::move(changed));
}

void SettingsBinder::bind(QAbstractSlider* slider, const Setting& setting, Changed<int> changed)
{
    bindNumber(slider, &QAbstractSlider::valueChanged, std::bind_front(&QAbstractSlider::setValue, slider),
               setting, std::move(changed));
}

void SettingsBinder::bind(RadioGroup* group, const Setting& setting, int fallback, Changed<int> changed)
{
    bind(group, asNumber(setting, fallback), std::move(changed));
}

void SettingsBinder::bind(QComboBox* combo, const Setting& setting, int fallback, Changed<int> changed)
{
    bind(combo, asNumber(setting, fallback), std::move(changed));
}

void SettingsBinder::bind(QSpinBox* spin, const Setting& setting, int fallback, Changed<int> changed)
{
    bind(spin, asNumber(setting, fallback), std::move(changed));
}

void SettingsBinder::bind(QAbstractSlider* slider, const Setting& setting, int fallback, Changed<int> changed)
{
    bind(slider, asNumber(setting, fallback), std::move(changed));
}

void SettingsBinder::bind(QLineEdit* edit, const Setting& setting, Changed<QString> changed)
{
    add(edit, setting, [=](const std::optional<QString>& stored) { edit->setText(setting.textIn(stored)); });
    // textEdited is not emitted by setText(), so filling the field in stays silent. It is emitted
    // for each edit, which means that every keystroke is a write of its own.
    connect(edit, &QLineEdit::textEdited, this, [=, this](const QString& text) {
        if (store(setting, text))
            tell(changed, text);
    });
}

void SettingsBinder::bind(QLineEdit* edit, const Setting& setting, const QString& fallback,
                          Changed<QString> changed)
{
    Setting withFallback = setting;
    withFallback.fallback = fallback;
    bind(edit, withFallback, std::move(changed));
}

QGroupBox* SettingsBinder::pathGroup(const QString& caption, const Setting& setting,
                                     std::function<std::optional<QString>(const QString&)> choose,
                                     bool onlyIfExists)
{
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    add(edit, setting, [=](const std::optional<QString>& stored) {
        // The setting's fallback is not used here: a missing value shows as empty. A path that no
        // longer exists is only hidden, not erased, and shown_ still holds it for the next write.
        edit->setText(stored && (!onlyIfExists || QFileInfo::exists(*stored)) ? *stored : QString());
    });
    auto* button = new QPushButton("Välj...");
    // Must come after add(), which gives the field the name that this one extends.
    button->setObjectName(edit->objectName() + "/choose");
    connect(button, &QPushButton::clicked, this, [=, this] {
        // No path from `choose` leaves the setting and the field alone. The field is set only
        // after a successful store, since a read-only field does not change by itself.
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
        // "C:/Data" is stored as "C:/Data/", while a root such as "C:/" already ends in a slash
        // and stays as it is.
        if (folder && !folder->endsWith('/'))
            *folder += '/';
        return folder;
    };
    return pathGroup(caption, setting, choose, onlyIfExists);
}

void SettingsBinder::load()
{
    // The flag is restored even when a read throws; otherwise every later change would be silently
    // ignored.
    const QScopedValueRollback loading(loading_, true);
    for (const auto& [setting, show] : bindings_) {
        const std::optional<QString> stored = setting.read();
        // A missing setting is recorded too, as an empty optional, so that a later write can tell
        // "was missing" from "was never shown".
        shown_[nameOf(setting)] = stored;
        show(stored);
    }
}

QString SettingsBinder::nameOf(const Setting& setting)
{
    // Section "Print" and key "Copies" give "Print/Copies"; without a section the key stands
    // alone. The result serves both as object name and as key in shown_.
    return setting.section.isEmpty() ? setting.key : setting.section + '/' + setting.key;
}

void SettingsBinder::add(QObject* control, const Setting& setting, Show show)
{
    control->setObjectName(nameOf(setting));
    bindings_.emplace_back(setting, std::move(show));
}

bool SettingsBinder::write(const Setting& setting, const QString& value)
{
    // Without a record from load() there is no earlier value to compare with, so the value is
    // written unconditionally.
    const auto shown = shown_.find(nameOf(setting));
    if (shown == shown_.end())
        return setting.write(value);
    if (!setting.writeOver(shown->second, value))
        return false;
    // If the field showed 3 and the user picks 4 and then 5, the second write must be checked
    // against 4. Against 3, the user's own change would look like somebody else's. After a failure
    // the record stays as it was.
    shown->second = value;
    return true;
}

bool SettingsBinder::store(const Setting& setting, const QString& value)
{
    // Returns without the load() below, which would otherwise start again from inside itself.
    if (loading_)
        return false;
    // A refusal and a failed write end alike: load() refreshes all the bound controls, not just
    // this one, and the false result keeps the change handler from running.
    if (!refusal_.isEmpty())
        ShowMessageText(refusal_);
    else if (write(setting, value))
        return true;
    // The control must not go on showing a value that was not stored.
    load();
    return false;
}

} // namespace orvand
