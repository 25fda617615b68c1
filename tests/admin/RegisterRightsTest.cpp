/*
 * Runs the register window as a user with write rights and as one without, and checks both what
 * the pages offer and what the code behind them allows. The first test opens controls that the
 * read-only view had closed, so the refusal has to come from the code that stores. The second
 * walks through the pages and collects the controls that could still change something. Both rely
 * on the fixture setting the user's right before a window is opened.
 */
#include "admin/dicom/TfrmEditModality.h"
#include "archive/tabs/TabColors.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "records/dicom/DicomUid.h"
#include "support/AnsweringWindows.h"
#include "support/admin/RegisterTest.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

using namespace orvand;

namespace {

const QString refusal = "Användaren saknar skrivrättighet.";

/// Undoes what the read-only view did to a control, as a fault in a page might, so that the code
/// behind the control is what has to refuse.
void unlock(const QObject& page, const QString& name)
{
    auto& widget = child<QWidget>(page, name);
    widget.setEnabled(true);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        edit->setReadOnly(false);
}

// Tells whether the user could change something through the widget. Controls marked changesNothing
// and the scroll buttons of a tab bar do not count. The text field inside a combo box is skipped
// because the combo box is judged itself, and a group box counts when it has a tick of its own.
bool offersChange(const QWidget& widget, const QWidget& page)
{
    // isVisibleTo asks whether the widget would show if the page did, so the page itself need not
    // be on screen.
    if (!widget.isEnabled() || !widget.isVisibleTo(&page) || widget.property("changesNothing").toBool() ||
        qobject_cast<const QScrollBar*>(&widget) || qobject_cast<const QTabBar*>(widget.parentWidget()))
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return !edit->isReadOnly() && !qobject_cast<const QComboBox*>(widget.parentWidget());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !spin->isReadOnly();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->isCheckable();
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

/// Runs `act` in every modal dialog that opens while this object lives, then closes the dialog.
class OnEveryDialog {
public:
    explicit OnEveryDialog(std::function<void(QDialog&)> act)
    {
        // The timer fires inside the dialog's own event loop, which lets code run while the
        // opening click is blocked. A tick that finds no modal dialog does nothing, so it is no
        // error if none opens.
        QObject::connect(&timer_, &QTimer::timeout, [act = std::move(act)] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                act(*dialog);
                // The qualified call bypasses an override of done(), so the dialog closes even if
                // its class would handle closing differently.
                dialog->QDialog::done(QDialog::Rejected);
            }
        });
        timer_.start(5);
    }

private:
    AnsweringWindows answering_;
    QTimer timer_;
};

class RegisterRights : public RegisterTest, public testing::WithParamInterface<bool> {
protected:
    // googletest sets the parameter before it constructs the fixture, so GetParam() already works
    // here.
    RegisterRights() { context.user.userTypeIsReadOnly = !mayWrite(); }

    static bool mayWrite() { return GetParam(); }
};

} // namespace

TEST_P(RegisterRights, OnlyAUserWithWriteRightsChangesARowOrASetting)
{
    // The workstation's settings outlive a test.
    WriteSetting("Miscellaneous", "StartMaximized", "0");
    const auto untick = qScopeGuard([] { WriteSetting("Miscellaneous", "StartMaximized", "0"); });
    const Params ownCaregiver{{"number", context.user.currentUser}};
    // One way to change something: change attempts it, stored reads the value back, and changed is
    // what a permitted attempt leaves there.
    struct Route {
        const char* what;
        std::function<void()> change;
        std::function<QString()> stored;
        QString changed;
    };
    const std::vector<Route> routes{
        {"renaming the user's own caregiver in its card",
         [&] {
             open("Vardgivare");
             select("caregivers", context.user.currentUser);
             unlock(page(), "caregivers/edit");
             // Shows whether the card opened at all: without rights the unlocked button must still
             // not bring it up.
             bool opened = false;
             const OnEveryDialog card([&](QDialog& card) {
                 opened = true;
                 typeInto(card, "VARDGIVARE", "Omdöpt");
                 click(card, "saveButton");
             });
             click(page(), "caregivers/edit");
             EXPECT_EQ(opened, mayWrite());
         },
         [&] {
             return db.text("SELECT VARDGIVARE FROM VARDGIVARE WHERE VARDGIVARENR = :number", ownCaregiver);
         },
         "Omdöpt"},
        {"ticking a setting of the site",
         [&] {
             open("tsDicom");
             unlock(page(), "AUTOSAVEORIGINALDICOMFILE/ONOFF");
             click(page(), "AUTOSAVEORIGINALDICOMFILE/ONOFF");
         },
         [] { return QString::number(GetCounterSetting("AUTOSAVEORIGINALDICOMFILE", "ONOFF")); }, "1"},
        {"ticking a setting of the workstation",
         [&] {
             open("ovrigt");
             unlock(page(), "Miscellaneous/StartMaximized");
             click(page(), "Miscellaneous/StartMaximized");
         },
         [] { return ReadSetting("Miscellaneous", "StartMaximized"); }, "1"},
        {"double-clicking the background colour of the groupings",
         [&] {
             open("tsArkivflikar");
             unlock(page(), "groupingBackground");
             prompts.chooseColor(QColor(Qt::red));
             QTest::mouseDClick(&child<QWidget>(page(), "groupingBackground"), Qt::LeftButton);
         },
         [] { return ReadSetting("Miscellaneous", "BildgruppBKGColor"); }, ColorToString(Qt::red)},
        {"a row dialog's OK, on a connection that refuses nothing",
         [&] {
             // The dialog is built straight on a session, without the register window, so the
             // refusal has to come from the dialog's own handling of accept().
             RegisterSession session{context, db, {}};
             TfrmEditModality dialog(session, {}, nullptr);
             typeInto(dialog, "MODALITY", "ZZ");
             dialog.accept();
             EXPECT_EQ(dialog.result(), mayWrite() ? QDialog::Accepted : QDialog::Rejected);
         },
         [&] { return db.text("SELECT COUNT(*) FROM DICOMMODALITIES WHERE MODALITY = 'ZZ'"); }, "1"},
        {"a field that \"Spara\" stores",
         [&] {
             open("tsDicom");
             unlock(page(), kDicomUidRootSetting);
             typeInto(page(), kDicomUidRootSetting, "1.2.752");
             EXPECT_EQ(window->save(), mayWrite());
         },
         [] { return GetTableSetting(kDicomUidRootSetting); }, "1.2.752"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        const QString before = route.stored();
        // If the value already equalled the expected result, the route would prove nothing.
        ASSERT_NE(before, route.changed);
        prompts.clear();
        route.change();
        // The window goes before the value is read, so what counts is what stays stored and not
        // what a page still holds.
        window.reset();
        EXPECT_EQ(route.stored(), mayWrite() ? route.changed : before);
        EXPECT_EQ(prompts.shown(refusal), !mayWrite()) << prompts.texts().join('|').toStdString();
    }
}

TEST_P(RegisterRights, EveryPageShowsItsValuesButOffersChangesOnlyToAUserWithWriteRights)
{
    // Filling in a page repairs a stored value only for a user who may write.
    WriteSetting("Miscellaneous", "SearchStart", "x");
    open("Vardgivare");
    EXPECT_FALSE(listed("caregivers", "VARDGIVARE").isEmpty());
    for (const QString& name : window->pageNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(window->showPage(name));
        QStringList offered;
        for (const QWidget* widget : page().findChildren<QWidget*>()) {
            if (offersChange(*widget, page()))
                offered << widget->objectName() + ':' + widget->metaObject()->className();
        }
        // The user with rights must find something on each page, which also shows that an empty
        // list for the other user is not due to offersChange missing the controls.
        if (mayWrite())
            EXPECT_FALSE(offered.isEmpty());
        else
            EXPECT_EQ(offered, QStringList());
    }
    EXPECT_TRUE(child<QWidget>(*window, "pageTree").isEnabled());
    EXPECT_EQ(child<QPushButton>(*window, "saveButton").isEnabled(), mayWrite());
    EXPECT_TRUE(child<QPushButton>(*window, "closeButton").isEnabled());
    // Closing must raise no question: visiting the pages, a repaired value included, does not
    // count as an unsaved change.
    window->reject();
    EXPECT_EQ(prompts.texts(), QStringList()) << "reading needs no right";
    EXPECT_EQ(ReadSetting("Miscellaneous", "SearchStart"), mayWrite() ? "0" : "x");
}

// The parameter is the write right itself, and googletest accepts just letters, digits and
// underscores in the names returned here.
INSTANTIATE_TEST_SUITE_P(Users, RegisterRights, testing::Bool(), [](const auto& info) {
    return info.param ? "WithWriteRights" : "WithoutWriteRights";
});
