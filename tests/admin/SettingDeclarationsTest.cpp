/*
 * Checks the table of declared settings on its own and then against the widgets of the register
 * page. The first test walks declaredSettings() for duplicate names, missing names and defaults
 * outside their bounds. The second ties one widget to a setting through SettingsBinder and runs
 * the round trip both ways: WriteSetting() and load() into the widget, then a change in the widget
 * back to the setting's own readers. The expectations come from the declarations themselves, so
 * they hold no list of settings.
 */
#include "core/settings/SettingDeclarations.h"
#include "admin/register/SettingsBinder.h"
#include "core/settings/Settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include <set>

namespace orvand {
namespace {

bool isFlag(const Setting& setting)
{
    return setting.type == Setting::Type::Flag || setting.type == Setting::Type::ExactFlag;
}

TEST(SettingDeclarations, EachIsOneSettingWithItsDefaultInItsBounds)
{
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(declaredSettings().empty());
    std::set<std::pair<QString, QString>> seen;
    for (const Setting& setting : declaredSettings()) {
        SCOPED_TRACE((setting.section + '/' + setting.key).toStdString());
        // Sections and keys are compared without case where they are stored.
        EXPECT_TRUE(seen.insert({setting.section.toLower(), setting.key.toLower()}).second);
        EXPECT_FALSE(setting.section.isEmpty() && setting.store != Setting::Store::SiteText);
        EXPECT_TRUE(setting.key.isEmpty() ? setting.store == Setting::Store::User : true);
        EXPECT_LE(setting.least, setting.most);
        if (isFlag(setting)) {
            EXPECT_TRUE(setting.fallback == "0" || setting.fallback == "1");
        }
        // Flags pass through here too, so their bounds have to hold the default 0 or 1.
        if (setting.type != Setting::Type::Text) {
            bool number = false;
            const int fallback = setting.fallback.toInt(&number);
            EXPECT_TRUE(number);
            EXPECT_GE(fallback, setting.least);
            EXPECT_LE(fallback, setting.most);
        }
    }
}

// What a reader gets is what the register page shows, for every value that a file may hold, and what
// the user sets on the page is what the readers get.
TEST(SettingDeclarations, TheRegisterShowsWhatTheReadersReadAndTheyReadWhatItStores)
{
    const QStringList stored{"", "0", "1", "2", "-1", " 1 ", "x", "99999", "-99999", "C:/Bilder/"};
    for (const Setting& setting : declaredSettings()) {
        if (setting.key.isEmpty() || setting.store == Setting::Store::Site ||
            setting.store == Setting::Store::SiteText)
            continue;
        SCOPED_TRACE((setting.section + '/' + setting.key).toStdString());
        SettingsBinder binder;
        QCheckBox* box = isFlag(setting) ? binder.checkBox("x", setting) : nullptr;
        QSpinBox spin;
        QLineEdit edit;
        if (setting.type == Setting::Type::Number) {
            // A QSpinBox starts with the range 0 to 99 and clamps to it, so without this a setting
            // that allows 200 would show 99.
            spin.setRange(setting.least, setting.most);
            binder.bind(&spin, setting);
        } else if (setting.type == Setting::Type::Text) {
            binder.bind(&edit, setting);
        }
        for (const QString& value : stored) {
            SCOPED_TRACE(value.toStdString());
            WriteSetting(setting.section, setting.key, value);
            binder.load();
            if (box)
                EXPECT_EQ(box->isChecked(), setting.isOn());
            else if (setting.type == Setting::Type::Number)
                EXPECT_EQ(spin.value(), setting.number());
            else
                EXPECT_EQ(edit.text(), setting.text());
        }

        if (box) {
            for (const bool ticked : {true, false}) {
                // setChecked() signals nothing when the state stays the same. The expectation
                // still holds then, because the loop above ended with box and setting equal.
                box->setChecked(ticked);
                EXPECT_EQ(setting.isOn(), ticked);
            }
        } else if (setting.type == Setting::Type::Number) {
            for (const int value : {setting.least, setting.most, setting.fallback.toInt()}) {
                spin.setValue(value);
                EXPECT_EQ(setting.number(), spin.value());
            }
        } else {
            edit.setText("D:/Röntgen/");
            // setText() does not emit textEdited, which Qt keeps for typing, so the test sends it
            // itself.
            Q_EMIT edit.textEdited(edit.text());
            EXPECT_EQ(setting.text(), "D:/Röntgen/");
        }
        // Null for numbers and texts, where delete does nothing.
        delete box;
    }
}

} // namespace
} // namespace orvand
