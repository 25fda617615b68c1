/*
 * Drives the dialog for picture groupings and compares what it stores with what was entered. Tests
 * open it on a grouping or on a new one, work its widgets by name, and read the result back with
 * loadGrouping(). The dialog works on hostDb while the checks read through db, so changes that
 * were not committed do not pass as stored. Several tests commit hostDb after a refused save to
 * bring out anything left pending. Others cover dragging panels, two users at once, missing
 * rights, and import and export.
 */
#include "archive/groupings/GroupingRows.h"
#include "archive/groupings/editor/TfrmBildGrupp.h"
#include "core/widgets/RadioGroup.h"
#include "platform/files/Files.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace orvand {
namespace {

class GroupingEditor : public SiteTest {
protected:
    // Replaces an earlier window, which is destroyed first. Without an id the editor starts a new
    // grouping.
    void open(int id = 0) { window.emplace(context, hostDb, GroupingEditorOptions{.groupingId = id}); }

    // The entry must exist with exactly this text, since the first match is used directly.
    void tick(const QString& list, const QString& entry)
    {
        child<QListWidget>(*window, list)
            .findItems(entry, Qt::MatchExactly)
            .at(0)
            ->setCheckState(Qt::Checked);
    }

    void choose(const QString& group, int index)
    {
        child<RadioGroup>(*window, group).buttons()->button(index)->click();
    }

    // Sends the mouse events straight to the canvas. With the left button the panel under the
    // first point is moved; with both buttons held it is resized. The right press comes second, so
    // that the panel has already been picked up, and the release reports both buttons up at once.
    void drag(QPoint from, QPoint to, bool bothButtons = false)
    {
        const Qt::MouseButtons held = bothButtons ? Qt::LeftButton | Qt::RightButton : Qt::LeftButton;
        const auto send = [&](QEvent::Type type, QPoint place, Qt::MouseButton button, Qt::MouseButtons all) {
            QMouseEvent event(type, place, place, button, all, {});
            QApplication::sendEvent(&child<QWidget>(*window, "canvas"), &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        if (bothButtons)
            send(QEvent::MouseButtonPress, from, Qt::RightButton, held);
        send(QEvent::MouseMove, to, Qt::NoButton, held);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Throws if the save was refused, since value() then finds no grouping. Tests of a refused
    // save therefore click the button themselves.
    Grouping saved()
    {
        click(*window, "okButton");
        return loadGrouping(db, window->groupingId()).value();
    }

    ScriptedPrompts prompts;
    // Declared after prompts and so destroyed before it, which lets the window still ask something
    // while it closes.
    std::optional<TfrmBildGrupp> window;
};

TEST_F(GroupingEditor, StoresWhatEachPanelIsGiven)
{
    open();
    click(*window, "addPanel");
    // Ticked in the opposite order of their numbers. The stored codes are sorted all the same, as
    // ";2;3;", and the caption is the name of the lowest, "Apikal".
    tick("categories", "Panorama");
    tick("categories", "Apikal");
    child<QComboBox>(*window, "archiveTab").setCurrentIndex(0);
    choose("fileType", 4);
    tick("postProcessing", "Spegelvänd vågrätt");
    tick("postProcessing", "Invertera");
    typeInto(*window, "edStudyDesc", "Utan klass");
    click(*window, "addPanel");
    tick("categories", "Bitewing");
    tick("cbxModalities", "IO");
    child<QComboBox>(*window, "modality").setCurrentText("IO");
    // Goes back to the first panel before saving, so that the second one's values must have been
    // kept when its row was left.
    child<QListWidget>(*window, "panelList").setCurrentRow(0);

    // The first click is refused for want of a name and leaves the window open with its panels.
    // saved() clicks again.
    click(*window, "okButton");
    EXPECT_EQ(prompts.lastText(), "Du måste skriva ett unikt namn!");
    typeInto(*window, "groupName", "Status");
    // Modalities share the list of codes with the categories and are told apart by an offset of
    // 10000. If LOPNR were 4, the second panel's codes would be ";10004;1;".
    const int io = db.integer("SELECT LOPNR FROM DICOMMODALITIES WHERE MODALITY = 'IO'");
    EXPECT_EQ(saved().panels,
              (QList<GroupPanel>{
                  {.Caption = "Apikal",
                   .Hint = ";2;3;",
                   .BildFlik = -1,
                   .Filtyp = "PNG",
                   .Efterbehandling = 262149},
                  {.Caption = "Bitewing", .Hint = QString(";%1;1;").arg(10000 + io), .Modality = "IO"}}));
    EXPECT_EQ(db.integer("SELECT FLIKNR FROM PATBILDGRUPPERING"), -1);
    // A BildFlik of -1 is stored as NULL. The first panel, number 0, is the one that has it.
    EXPECT_EQ(db.integers("SELECT LOPNR FROM PATBILDGRUPPOBJEKT WHERE BILDFLIK IS NULL"), QList{0});
}

TEST_F(GroupingEditor, PanelsSnapToTheGridAndNeverVanish)
{
    open(
        saveGrouping(db, {.name = "A", .panels = {{}, {.bounds = {300, 300, 90, 90}}, {.Caption = "Bort"}}}));
    child<QListWidget>(*window, "panelList").setCurrentRow(2);
    click(*window, "deletePanel");
    choose("gridChoice", 3);
    // The pointer goes 139 to the right, but the panel ends at x 100: the grid of 50 cuts down and
    // does not round to 150.
    drag({20, 20}, {159, 70});
    // Makes the panel 60 narrower and 70 taller. The width stops at one step of the grid, 50, so a
    // panel cannot be dragged away to nothing.
    drag({120, 70}, {60, 140}, true);
    EXPECT_EQ(child<QLabel>(*window, "panelSize").text(), "Storlek: 50, 150 (b/h)");
    choose("gridChoice", 0);
    // With the grid off, the move is exact downwards: 300 + 107 = 407. To the left it would end at
    // 300 - 360 = -60 and is held at 1.
    drag({310, 310}, {-50, 417});

    const QList<GroupPanel> panels = saved().panels;
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0].bounds, QRect(100, 50, 50, 150));
    EXPECT_EQ(panels[1].bounds, QRect(1, 407, 90, 90));
}

TEST_F(GroupingEditor, PanelsComeBackInTheirPlacesWhateverOrderTheRowsLieIn)
{
    const int id =
        saveGrouping(db, {.name = "A", .panels = {{.Caption = "0"}, {.Caption = "1"}, {.Caption = "2"}}});
    // Rows written last to first, and read by a scan of the table, as a large table would be.
    db.execute("CREATE TEMPORARY TABLE PANELS AS SELECT * FROM PATBILDGRUPPOBJEKT ORDER BY LOPNR DESC");
    db.execute("DELETE FROM PATBILDGRUPPOBJEKT");
    db.execute("INSERT INTO PATBILDGRUPPOBJEKT SELECT * FROM PANELS ORDER BY LOPNR DESC");
    // With both index scans off, the table is read in the order it was written, 2, 1, 0. The
    // captions come out right just because loading sorts them.
    db.execute("SET enable_indexscan = off");
    db.execute("SET enable_bitmapscan = off");
    QStringList captions;
    const Grouping grouping = loadGrouping(db, id).value();
    for (const GroupPanel& panel : grouping.panels)
        captions.append(panel.Caption);
    EXPECT_EQ(captions, (QStringList{"0", "1", "2"}));
}

TEST_F(GroupingEditor, AFailedSaveLeavesTheOldPanelsAndNothingPending)
{
    const Grouping old{.name = "Gammal", .panels = {{.Caption = "Kvar"}}};
    const int id = saveGrouping(db, old);
    // The panel already stored has LOPNR 0 and passes the check. The added one gets 1 and is
    // turned down by the database, so the save fails on the panels while the name has been changed
    // as well.
    db.execute("ALTER TABLE PATBILDGRUPPOBJEKT ADD CHECK (LOPNR < 1)");
    open(id);
    typeInto(*window, "groupName", "Ny");
    click(*window, "addPanel");
    click(*window, "okButton");
    EXPECT_TRUE(prompts.shown("Det gick inte att spara uppgifterna!"));
    EXPECT_EQ(window->result(), QDialog::Rejected);

    // If the failed save had left its transaction open, this would store the half of it that went
    // through, and the old name would be gone.
    hostDb.commit();
    EXPECT_EQ(loadGrouping(db, id)->name, old.name);
    EXPECT_EQ(loadGrouping(db, id)->panels, old.panels);
}

TEST_F(GroupingEditor, TwoEditorsKeepEachOthersChangesAndTheSecondChangeOfOneThingIsRefused)
{
    const int id = saveGrouping(db, {.name = "Status", .panels = {{.Caption = "0"}, {.Caption = "1"}}});
    // Each editor needs a connection of its own, as two users would have. On a shared one they
    // would see each other's uncommitted work.
    Connection second(database.settings(), Connection::Mode::Standing);
    second.open();
    const auto openOn = [&](Connection& connection) {
        // Shown, as the user has it, so that what closes it is seen.
        auto editor =
            std::make_unique<TfrmBildGrupp>(context, connection, GroupingEditorOptions{.groupingId = id});
        editor->show();
        return editor;
    };
    // Name and captions in one string: "Status B:1" is the renamed grouping with the panel "1"
    // left, and "Status A:" has no panels.
    const auto captions = [&] {
        const Grouping stored = loadGrouping(db, id).value();
        QStringList shown;
        for (const GroupPanel& panel : stored.panels)
            shown << panel.Caption;
        return stored.name + ':' + shown.join(',');
    };
    const auto deleteFirstPanel = [](TfrmBildGrupp& editor) {
        child<QListWidget>(editor, "panelList").setCurrentRow(0);
        click(editor, "deletePanel");
    };

    auto a = openOn(hostDb);
    // Both are opened before either saves, so the second one works from a state that the first
    // then changes.
    auto b = openOn(second);
    deleteFirstPanel(*a);
    click(*a, "okButton");
    typeInto(*b, "groupName", "Status B");
    click(*b, "okButton");
    EXPECT_EQ(b->result(), QDialog::Accepted) << prompts.lastText().toStdString();
    EXPECT_FALSE(b->isVisible());
    // One removed a panel and the other changed the name. These do not touch each other, so both
    // changes are kept.
    EXPECT_EQ(captions(), "Status B:1");

    a = openOn(hostDb);
    b = openOn(second);
    typeInto(*a, "groupName", "Status A");
    click(*a, "okButton");
    // Now both change the name, and the second save is refused as a whole: the panel added along
    // with it is not stored either.
    typeInto(*b, "groupName", "Status C");
    click(*b, "addPanel");
    click(*b, "okButton");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna kan ha ändrats av en annan användare."))
        << prompts.lastText().toStdString();
    EXPECT_NE(b->result(), QDialog::Accepted);
    EXPECT_TRUE(b->isVisible()) << "the editor stays open with the user's work";
    EXPECT_EQ(child<QLineEdit>(*b, "groupName").text(), "Status C");
    EXPECT_EQ(captions(), "Status A:1");

    a = openOn(hostDb);
    b = openOn(second);
    deleteFirstPanel(*a);
    click(*a, "okButton");
    // Removing and adding a panel both change the list of panels, so this counts as a conflict
    // although no single panel was changed by both.
    click(*b, "addPanel");
    click(*b, "okButton");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(captions(), "Status A:");

    b = openOn(second);
    // With the grouping itself gone there is nothing to compare with, so the user gets another
    // message. The typed name stays in the window here too.
    db.execute("DELETE FROM PATBILDGRUPPERING");
    typeInto(*b, "groupName", "Status D");
    click(*b, "okButton");
    EXPECT_TRUE(prompts.lastText().contains("Uppgifterna har raderats från en annan arbetsstation!"));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(child<QLineEdit>(*b, "groupName").text(), "Status D");
}

TEST_F(GroupingEditor, AUserWithoutWriteRightsChangesNoGrouping)
{
    const int id = saveGrouping(db, {.name = "Gammal", .panels = {{.Caption = "Kvar"}}});
    hostDb.commit();
    const auto stored = [&] {
        // Whole rows as text, so that a change in any column shows. The panels are sorted, because
        // the order of rows in a table may vary.
        return db.text("SELECT string_agg(g::text, '|') FROM PATBILDGRUPPERING AS g") +
               db.text("SELECT string_agg(o::text, '|' ORDER BY o::text) FROM PATBILDGRUPPOBJEKT AS o");
    };
    const QString before = stored();
    context.user.userTypeIsReadOnly = true;
    open(id);
    typeInto(*window, "groupName", "Ny");
    click(*window, "addPanel");
    click(*window, "okButton");
    EXPECT_TRUE(prompts.shown("Användaren saknar skrivrättighet."))
        << prompts.texts().join('|').toStdString();
    EXPECT_EQ(window->result(), QDialog::Rejected);

    // Brings out anything the refused save may have left pending, before the rows are compared.
    hostDb.commit();
    EXPECT_EQ(stored(), before);
}

TEST_F(GroupingEditor, ImportAddsPanelsAndAsksAboutUnknownCategories)
{
    const QString file = scratchFolder() + "/status.bgo";
    // The middle caption holds a semicolon and is read back as two categories, "Ja" and "Då", both
    // unknown.
    open(saveGrouping(
        db, {.name = "Export", .panels = {{.Caption = "APIKAL"}, {.Caption = "Ja;Då"}, {.Caption = "Nej"}}}));
    prompts.choose(file);
    click(*window, "exportButton");
    EXPECT_EQ(prompts.lastText(), "3 bildgrupperingsobjekt exporterades!");

    open();
    // A panel that is there before the import must stay, ahead of the imported ones.
    click(*window, "addPanel");
    prompts.choose(file);
    // One question for each panel with unknown categories, in the order of the file. Yes takes in
    // "Ja;Då", and No leaves out "Nej".
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::No);
    click(*window, "importButton");
    EXPECT_TRUE(prompts.shown("Vissa bildkategorier saknas: Ja, Då"));
    const Grouping grouping = saved();
    // The new grouping had no name and takes the one in the file.
    EXPECT_EQ(grouping.name, "Export");
    // "APIKAL" is matched to its category whatever the case of its letters, and gets the code 2.
    // "Ja;Då" keeps its caption but has no codes.
    EXPECT_EQ(grouping.panels,
              (QList<GroupPanel>{
                  {.Caption = "[Ingen vald]"}, {.Caption = "APIKAL", .Hint = ";2;"}, {.Caption = "Ja;Då"}}));
}

} // namespace
} // namespace orvand
