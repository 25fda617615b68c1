#pragma once
// Ties controls to settings. A control writes its setting the moment the user changes it; filling
// the controls in writes nothing. Each bound control is named "section/key".

#include "core/settings/Setting.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAbstractSlider;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace orvand {

class RadioGroup;

class SettingsBinder : public QObject {
public:
    /// Called after the user's change has been stored, to update a copy that the program holds.
    template <typename T>
    using Changed = std::function<void(T)>;

    /// Off by default: ticked only when 1. On by default: ticked unless 0. The last is off when
    /// missing and ticked for every number but 0.
    enum Default { Off, On, OffUnlessNonZero };

    /// Makes a check box and binds it. A setting of the whole site gets a bold caption.
    QCheckBox* checkBox(const QString& caption, const Setting& setting, Default initial,
                        Changed<bool> changed = {});

    void bind(QGroupBox* checkable, const Setting& setting, Default initial, Changed<bool> changed = {});
    // These two store the index of the choice.
    void bind(RadioGroup* group, const Setting& setting, int fallback, Changed<int> changed = {});
    void bind(QComboBox* combo, const Setting& setting, int fallback, Changed<int> changed = {});
    void bind(QSpinBox* spin, const Setting& setting, int fallback, Changed<int> changed = {});
    void bind(QAbstractSlider* slider, const Setting& setting, int fallback, Changed<int> changed = {});
    void bind(QLineEdit* edit, const Setting& setting, const QString& fallback,
              Changed<QString> changed = {});

    // The same for a declared setting, which brings its own type, default and bounds.
    QCheckBox* checkBox(const QString& caption, const Setting& setting, Changed<bool> changed = {});
    void bind(QGroupBox* checkable, const Setting& setting, Changed<bool> changed = {});
    void bind(RadioGroup* group, const Setting& setting, Changed<int> changed = {});
    void bind(QComboBox* combo, const Setting& setting, Changed<int> changed = {});
    void bind(QSpinBox* spin, const Setting& setting, Changed<int> changed = {});
    void bind(QAbstractSlider* slider, const Setting& setting, Changed<int> changed = {});
    void bind(QLineEdit* edit, const Setting& setting, Changed<QString> changed = {});

    /// A group with a path field and "Välj..." (named "section/key/choose"). `choose` is given the
    /// field's text, and what it returns is stored. With `onlyIfExists` a path that is gone shows as empty.
    QGroupBox* pathGroup(const QString& caption, const Setting& setting,
                         std::function<std::optional<QString>(const QString& current)> choose,
                         bool onlyIfExists = false);
    /// The same for a folder, which is stored with a trailing slash. The title is translated.
    QGroupBox* folderGroup(const QString& caption, const Setting& setting, const QString& chooserTitle,
                           bool onlyIfExists = true);

    /// Fills in every bound control.
    void load();
    /// Writes a bound setting as a change of the user would, so that the next change is checked against
    /// this value and not against the one shown before. False after a failure, which has been shown.
    bool write(const Setting& setting, const QString& value);
    /// From now on a change is not stored: the user is told this, and the control shows the stored value
    /// again.
    void refuseChanges(const QString& message) { refusal_ = message; }

private:
    using Show = std::function<void(const std::optional<QString>&)>;

    void add(QObject* control, const Setting& setting, Show show);
    bool store(const Setting& setting, const QString& value);
    static QString nameOf(const Setting& setting);
    template <typename Control, typename Signal, typename Setter>
    void bindNumber(Control* control, Signal signal, Setter setter, const Setting& setting,
                    Changed<int> changed);
    template <typename Control>
    void bindFlag(Control* control, const Setting& setting, Changed<bool> changed);

    std::vector<std::pair<Setting, Show>> bindings_;
    /// What each bound setting held when it was shown or stored, by the control's name.
    std::map<QString, std::optional<QString>> shown_;
    bool loading_ = false;
    QString refusal_;
};

/// A change handler that keeps `copy` equal to the setting.
template <typename T>
auto copyTo(T& copy)
{
    return [&copy](auto value) { copy = value; };
}

} // namespace orvand
