/*
 * Drives a whole editor window through its buttons, keys and prompts, and checks the result in the
 * widgets, the document, the settings and the audit log. Many tests follow one path: queue the
 * answer that a prompt will get, open a picture or an object, act on it, and reopen the same
 * record to see what the window has kept. An answer has to be queued before the click or the
 * opening that asks for it. The free functions at the top measure texts against the widgets that
 * show them, for the test of the docked attribute panel.
 */
#include "annotations/kinds/TKCLineMouseSampleObjOnImg.h"
#include "core/settings/Settings.h"
#include "editor/toolwindows/ToolWindow.h"
#include "support/editor/EditorFixture.h"
#include "support/editor/Mouse.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace orvand {
namespace {

using testing::Contains;
using testing::IsEmpty;

/// The room that a control gives its text, and the text; empty when it shows no single-line text.
std::optional<std::pair<int, QString>> textRoom(const QWidget& widget)
{
    const QStyle& style = *widget.style();
    // A label with word wrap matches none of the casts below either and ends as empty, since its
    // width says nothing about a cut text. An unset indent is -1 in Qt, so it is raised to 0
    // first; a contents width of 100 with an indent of 5 leaves 90.
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !label->wordWrap())
        return std::pair(label->contentsRect().width() - 2 * std::max(0, label->indent()), label->text());
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        const QMargins margins = line->textMargins();
        // The frame is the style's own and is taken off both sides: a field 100 wide with a frame
        // of 1 and no text margins leaves 100 - 2 - 4 = 94.
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
        // Two pixels on each side are the field's own, fixed inner margin.
        return std::pair(line->width() - 2 * frame - 4 - margins.left() - margins.right(), line->text());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        // The style alone knows how much the arrow and the frame take. The option is filled by
        // hand, because the combo box's own method for it is protected.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect field =
            style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        return std::pair(field.width(), combo->currentText());
    }
    // Buttons, group boxes and tab bars end here; cutTexts measures them in other ways.
    return std::nullopt;
}

/// Every text of the panel's page that is showing, when it is cut short or lies outside what the panel's
/// scroll areas show (if `inView`).
QStringList cutTexts(const QWidget& panel, bool inView)
{
    QStringList cut;
    // Compares left and right edges in global coordinates, for each scroll area between the widget
    // and the panel. Top and bottom are left out, so a page may scroll vertically without its
    // lower texts counting as cut.
    const auto outsideView = [&](const QWidget& widget) {
        for (const QWidget* up = widget.parentWidget(); up && up != &panel; up = up->parentWidget())
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
                const QRect seen(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
                const QRect rect(widget.mapToGlobal(QPoint()), widget.size());
                if (rect.left() < seen.left() || rect.right() > seen.right())
                    return true;
            }
        return false;
    };
    for (const QWidget* widget : panel.findChildren<QWidget*>()) {
        const bool control =
            qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
            qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
            qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QTabBar*>(widget);
        // Controls on a tab page that is not current are hidden and are skipped here, so a caller
        // has to make each page current in turn to have it measured.
        if (!control || !widget->isVisibleTo(&panel) || widget->width() <= 0)
            continue;
        const QString name = widget->metaObject()->className() + (" " + widget->objectName());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            // A tab needs its text plus the style's padding: a text of 80 with a padding of 24
            // needs 104. A tab that is wide enough still counts as cut when part of it lies beyond
            // the bar, as when the bar has to scroll.
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) &&
                    (tabs->tabRect(i).width() <
                         tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + space ||
                     !tabs->rect().contains(tabs->tabRect(i))))
                    cut << "tab " + tabs->tabText(i);
        }
        // An attribute's value is data of any length, which its field scrolls like any other.
        const bool value = widget->parentWidget() &&
                           widget->parentWidget()->inherits("orvand::TDicomProperty") &&
                           !qobject_cast<const QLabel*>(widget);
        // A label, field or combo box that has room enough goes on to the branches below, where
        // none of the casts match it. Those branches are for buttons and group boxes, for which
        // textRoom is empty.
        if (const auto room = textRoom(*widget);
            room && !value && room->first < widget->fontMetrics().horizontalAdvance(room->second))
            cut << name + " " + room->second;
        else if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
            // A tool button is held to the bare width of its text, other buttons and group boxes
            // to their minimum size hint.
            if (tool->width() < tool->fontMetrics().horizontalAdvance(tool->text()))
                cut << name;
        } else if ((qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QGroupBox*>(widget)) &&
                   widget->width() < widget->minimumSizeHint().width())
            cut << name;
        // Separate from the checks above, so an attribute's value must lie in view although its
        // length is not measured, and one widget can be listed twice.
        if (inView && outsideView(*widget))
            cut << name + " outside the view";
    }
    return cut;
}

// Finds tool windows by object name and tells where they are docked, so that the layout tests can
// compare what they left with what a reopened editor shows.
class EditorWindow : public EditorFixture {
protected:
    ToolWindow& tool(const QString& name)
    {
        // The cast is to a reference, so a dock widget of another type throws and fails the test
        // instead of giving a null pointer.
        return dynamic_cast<ToolWindow&>(child<QDockWidget>(*editor, name));
    }
    Qt::DockWidgetArea areaOf(const QString& name)
    {
        // Floating is asked first, so that the main window's answer is used for docked windows
        // alone and a floating one is never taken for docked.
        return tool(name).isFloating() ? Qt::NoDockWidgetArea
                                       : editor->findChild<QMainWindow*>()->dockWidgetArea(&tool(name));
    }
    // Opens the record that the document holds now, so something must have been opened before.
    // What carries over from the former window has come through the stored settings or the record.
    void reopen() { open(document().item().record); }
    void openWithStandardLayout()
    {
        // The size gives the picture its centre at (1000, 500), which the test of the overview
        // counts from.
        openPicture(plainPicture(Qt::gray, {2000, 1000}));
        // Resetting the layout asks first, and this is its answer. The events are then processed
        // so that sizes and positions are settled when the caller reads them.
        prompts.answer(Answer::Yes);
        click(*editor, "resetToolLayout");
        QCoreApplication::processEvents();
    }
};

TEST_F(EditorWindow, NamesTheRecordsOwnPatientAndLogsTheOpening)
{
    const int erik = addPatient("Erik", "Ek", "121212-1212");
    // The object has the number without the dash that the patient was added with; the title shows
    // the dashed form, so the two are matched as the same patient.
    open(storedDicom(*TestObject{.patientId = "1212121212"}.make()));
    EXPECT_EQ(editor->windowTitle(), "Redigera bild 121212-1212 - Erik Ek");
    // The middle field is the patient's number in the database, and -1 below when the object's
    // patient is not found there.
    EXPECT_THAT(auditLog(), Contains(QString("Öppnar|%1|1.2.3.1.1.1").arg(erik)));

    open(storedDicom(*TestObject{.patientId = "999"}.make()));
    EXPECT_EQ(editor->windowTitle(), "Redigera bild 999 - finns inte i databasen!");
    EXPECT_EQ(auditLog().last(), "Öppnar|-1|1.2.3.1.1.1") << "not under the patient who happens to be open";

    openPicture(plainPicture(Qt::red));
    EXPECT_TRUE(editor->windowTitle().endsWith(" - Karin Åberg"));
    EXPECT_FALSE(document().isModified());
    EXPECT_TRUE(view().isFitted());
    EXPECT_THAT(prompts.texts(), IsEmpty());
}

TEST_F(EditorWindow, EachLoadForgetsEverythingOfTheFormerPicture)
{
    const auto calibrated = TestObject{.bits = 12}.make();
    calibrated->SetText(tags::PixelSpacing, "0.1\\0.1");
    open(storedDicom(*calibrated));
    // Without a calibration to begin with, the check after the second load would pass for nothing.
    ASSERT_TRUE(document().layer().calibration());
    document().unlock();
    document().setWindow({100, 50});
    document().layer().add(TKCLineMouseSampleObjOnImg());
    document().changeProperties([](DocumentProperties& properties) { properties.bildensignerades = true; });
    editor->ShowUrval();

    // Loads into the same document without a new opening, so whatever remains would be seen. The
    // second object has no pixel spacing, hence a calibration could only be the first one's.
    document().load({storedDicom(*TestObject{.instance = 2, .bits = 12}.make())});
    EXPECT_FALSE(document().layer().calibration());
    EXPECT_EQ(document().layer().objects().size(), 0);
    EXPECT_FALSE(document().properties().bildensignerades);
    EXPECT_TRUE(document().isLocked());
    EXPECT_FALSE(document().ConvertToGrayScale());
    EXPECT_FALSE(document().selection());
    EXPECT_FALSE(document().attributeEdits().contains(tags::WindowCenter));
    EXPECT_FALSE(document().isModified());
}

TEST_F(EditorWindow, ShowsAPlaceholderThatIsNeverSavedForWhatCannotBeRead)
{
    // Three ways to fail: a picture file that is gone, one cut to its first 20 bytes, and a DICOM
    // object whose file is gone.
    const SavedPicture missing = storePicture(), damaged = storePicture();
    QFile::remove(missing.path);
    QFile::resize(damaged.path, 20);
    const DicomRecord gone = storedDicom(*TestObject().make());
    QFile::remove(gone->GetDcmFileName());

    for (const auto& record :
         std::vector<std::shared_ptr<UlvImageData>>{recordOf(missing), recordOf(damaged), gone}) {
        open(record);
        // Even with a selection asked for, the placeholder must not become something to save, and
        // the window closes at once.
        editor->ShowUrval();
        EXPECT_TRUE(document().isPlaceholder());
        EXPECT_FALSE(document().needsSave());
        EXPECT_FALSE(action("Invert").isEnabled());
        EXPECT_TRUE(editor->close());
    }
    // Looked up after the loop among all the prompts, so this proves that both texts were shown,
    // not which record gave which.
    EXPECT_TRUE(prompts.shown("Det gick inte att ladda bilden!"));
    EXPECT_TRUE(prompts.shown("Det gick inte att ladda DICOM-Objektet!"));
}

TEST_F(EditorWindow, ClosesOnlyWhenTheChangesAreSavedOrGivenUp)
{
    struct Case {
        Answer answer;
        bool saveSucceeds;
        // Empty when the window is to stay open: after Cancel, and after a Yes whose save fails,
        // since closing would then lose the changes.
        std::optional<int> result;
    };
    for (const Case& each :
         {Case{Answer::Cancel, true, {}}, Case{Answer::Yes, false, {}},
          Case{Answer::Yes, true, TBildEditorForm::Saved}, Case{Answer::No, true, TBildEditorForm::Closed}}) {
        openPicture(plainPicture(Qt::red));
        // Replaces the real save with the outcome of the case, so nothing is stored and each round
        // starts from a new picture.
        editor->SaveImage = [&] { return each.saveSucceeds; };
        click(*editor, "Invert");
        prompts.answer(each.answer);
        click(*editor, "btnCloseButton");
        EXPECT_EQ(prompts.lastText(), "Spara ändringar?");
        // The result is read once the window is hidden; while it is visible the expected value is
        // empty.
        EXPECT_EQ(editor->isVisible() ? std::nullopt : std::optional(editor->result()), each.result);
    }

    // A user who may only read can still invert the picture on screen, but that does not count as
    // something to save, so closing needs no answer.
    context.user.userTypeIsReadOnly = true;
    reopen();
    click(*editor, "Invert");
    EXPECT_FALSE(document().needsSave());
    EXPECT_TRUE(editor->close());
}

TEST_F(EditorWindow, EscapeDropsPictureChangesOrElseCloses)
{
    openPicture(plainPicture(Qt::red));
    click(*editor, "Invert");
    // The first Escape is used up by the change: the window stays and the corner is red again.
    // With nothing changed after the reopening, the same key closes the window.
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(document().picture().pixelColor(0, 0), Qt::red);

    reopen();
    QTest::keyClick(&view(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), TBildEditorForm::Closed);
}

TEST_F(EditorWindow, KeepsThePlaceOfAWindowThatDoesNotFillTheScreen)
{
    openPicture(plainPicture(Qt::red));
    EXPECT_TRUE(editor->isMaximized());
    // The action is a toggle and the window starts maximized, so this click turns it off. Size and
    // place are set after that, as they are the ones to be kept.
    click(*editor, "StartFormMaximized");
    editor->resize(700, 520);
    editor->move(30, 40);
    reopen();
    EXPECT_FALSE(editor->isMaximized());
    EXPECT_FALSE(action("StartFormMaximized").isChecked());
    // Both move() and pos() count the window's frame, while resize() and size() leave it out, so
    // the values compare exactly.
    EXPECT_EQ(QRect(editor->pos(), editor->size()), QRect(30, 40, 700, 520));
}

TEST_F(EditorWindow, FitsA1366By768ScreenAtTwiceTheUsualScale)
{
    openPicture(plainPicture(Qt::red));
    const QSize least = editor->minimumSizeHint();
    // At twice the scale the screen has half as many logical pixels each way: 683 by 384. The hint
    // is in logical pixels too.
    EXPECT_LE(least.width(), 1366 / 2);
    EXPECT_LE(least.height(), 768 / 2);
}

TEST_F(EditorWindow, TheDockedAttributePanelShowsEveryTextWhole)
{
    // Done before the editor is opened, so that the names it reads from these rows are already the
    // long one.
    db.execute("UPDATE FIELDCOUNTERS SET FIELDNAME = 'Röntgenbilder, vuxen' WHERE TABLENAME = 'ARKIVFLIKAR'");
    struct Case {
        QSize screen;
        QSize editor;
        bool inView; ///< At twice the usual scale, the panel may scroll.
        Qt::DockWidgetArea side;
    };
    // A wide screen has the panel on the left, a 5:4 one on the right.
    const Case cases[] = {{{1366, 768}, {1366, 768}, true, Qt::LeftDockWidgetArea},
                          {{1280, 1024}, {1280, 1024}, true, Qt::RightDockWidgetArea},
                          {{1366, 768}, {683, 384}, false, Qt::LeftDockWidgetArea}};
    for (const Case& each : cases) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        // The platform that runs the tests has to offer a screen of each size; otherwise the test
        // stops here with the width that was not found.
        const auto found = std::ranges::find(screens, each.screen, &QScreen::size);
        ASSERT_NE(found, screens.end()) << each.screen.width();
        QScreen* const screen = *found;
        const auto expectWhole = [&](const std::string& when) {
            // Each layout tells the one around it of a change in an event of its own.
            for (int level = 0; level < 5; ++level)
                QCoreApplication::processEvents();
            ToolWindow& panel = tool("TDicomProperties");
            auto& pages = child<QTabWidget>(panel, "tdicomtt");
            const std::string what = when + " at " + std::to_string(each.editor.width());
            EXPECT_EQ(editor->findChild<QMainWindow*>()->dockWidgetArea(&panel), each.side) << what;
            // The bar may show at the small editor size of the last case; in the other two it
            // would mean that the page is wider than the panel.
            const bool scrolls = panel.findChild<QAbstractScrollArea*>()->horizontalScrollBar()->isVisible();
            EXPECT_FALSE(each.inView && scrolls) << what;
            for (int page = 0; page < pages.count(); ++page) {
                if (!pages.isTabVisible(page))
                    continue;
                // cutTexts skips what is hidden, so each page is brought forward and laid out
                // before it is measured.
                pages.setCurrentIndex(page);
                QCoreApplication::processEvents();
                EXPECT_THAT(cutTexts(*panel.widget(), each.inView), IsEmpty())
                    << what << " on page " << pages.tabText(page).toStdString();
            }
        };
        openPicture(plainPicture(Qt::gray));
        // The choice is kept from one opening to the next, so an unconditional click would
        // maximize the window again in the second round.
        if (editor->isMaximized())
            click(*editor, "StartFormMaximized");
        editor->windowHandle()->setScreen(screen);
        // Geometry is global, so the screen's own corner is the origin; at (0, 0) the window could
        // land on another screen.
        editor->setGeometry(QRect(screen->geometry().topLeft(), each.editor));
        ASSERT_EQ(editor->screen(), screen);
        prompts.answer(Answer::Yes);
        click(*editor, "resetToolLayout");
        expectWhole("a picture in the standard layout");

        // An object needs more room than a picture: its side widens for it.
        document().load({.record = storedDicom(*TestObject().make())});
        expectWhole("an object after a picture");
        // The stored layout now comes from an editor that held an object, and must give that
        // object its room again.
        reopen();
        expectWhole("an object in the layout that was left");
    }
}

TEST_F(EditorWindow, FloatingToolWindowsStayOnTheScreenAndOffTheMenuBar)
{
    // With no stored place for the windows the editor asks whether to use the standard layout. No
    // leaves them floating, and the small main window of the next lines puts its menu bar where
    // they could cover it.
    for (const char* section : {"BildEditor", "TMagnifierForm", "TfrmViewPort", "TfrmEffectControls",
                                "TfrmImageTools", "TDicomProperties"})
        DeleteSetting(section);
    prompts.answer(Answer::No);
    openPicture(plainPicture(Qt::red));
    click(*editor, "StartFormMaximized");
    editor->setGeometry(30, 40, 700, 500);
    prompts.answer(Answer::No);
    reopen();
    EXPECT_EQ(prompts.lastText(), "Återställa positionen på alla verktygspaneler?");

    const QMenuBar& bar = *editor->findChild<QMenuBar*>();
    // A hidden menu bar would make the check for overlap worthless.
    ASSERT_TRUE(bar.isVisible());
    // The frames of floating windows are in global coordinates, so the menu bar is mapped to them
    // as well.
    const QRect menus(bar.mapToGlobal(QPoint()), bar.size());
    const QRect screen = editor->screen()->availableGeometry();
    for (const ToolWindow* window : editor->findChildren<ToolWindow*>()) {
        const std::string name = window->objectName().toStdString();
        EXPECT_TRUE(window->isVisible() && window->isFloating()) << name;
        EXPECT_FALSE(window->frameGeometry().intersects(menus)) << name;
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << name;
    }
}

TEST_F(EditorWindow, OffersTheStandardLayoutUntilItIsTaken)
{
    for (const char* section : {"BildEditor", "TMagnifierForm"})
        DeleteSetting(section);
    prompts.answer(Answer::No);
    openPicture(plainPicture(Qt::red));
    EXPECT_EQ(prompts.lastText(), "Återställa positionen på alla verktygspaneler?");
    EXPECT_TRUE(tool("TMagnifierForm").isFloating() && tool("TMagnifierForm").isVisible());

    prompts.answer(Answer::Yes);
    reopen();
    reopen();
    // The first opening asks and gets No, the first reopening asks again and gets Yes, and the
    // second reopening does not ask: two prompts in all.
    EXPECT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(areaOf("TfrmImageTools"), Qt::TopDockWidgetArea);
    EXPECT_EQ(areaOf("TfrmViewPort"), Qt::RightDockWidgetArea);
    // Docked windows have positions within the main window, so these compare left with right and
    // upper with lower.
    EXPECT_LT(tool("TfrmImageTools").x(), tool("TfrmEffectControls").x());
    EXPECT_LT(tool("TMagnifierForm").y(), tool("TfrmViewPort").y());
}

TEST_F(EditorWindow, RestoresTheLayoutThatTheUserLeft)
{
    openWithStandardLayout();
    QMainWindow& site = *editor->findChild<QMainWindow*>();
    // From here on each window is left in a state of its own: docked elsewhere with a set width,
    // floating, turned off by its menu action, and closed by its own button.
    site.addDockWidget(Qt::LeftDockWidgetArea, &tool("TfrmViewPort"));
    site.resizeDocks({&tool("TfrmViewPort")}, {222}, Qt::Horizontal);
    tool("TMagnifierForm").setFloating(true);
    tool("TMagnifierForm").setGeometry(100, 120, 180, 170);
    click(*editor, "showEffectControls");
    // Its own button closes a window only for this time.
    click(tool("TfrmImageTools"), "closeToolWindow");
    EXPECT_FALSE(action("showImageTools").isChecked());
    // Lets the docks take their new sizes before the reopening, which must find the width of 222.
    QCoreApplication::processEvents();

    reopen();
    EXPECT_EQ(ReadSetting("TfrmViewPort", "DockingWindow"), "Panel4");
    EXPECT_EQ(areaOf("TfrmViewPort"), Qt::LeftDockWidgetArea);
    EXPECT_EQ(tool("TfrmViewPort").width(), 222);
    EXPECT_EQ(tool("TMagnifierForm").geometry(), QRect(100, 120, 180, 170));
    // The window closed by its button is back with its action checked, while the one turned off in
    // the menu stays away until it is asked for, and then docks at the top again.
    EXPECT_TRUE(tool("TfrmImageTools").isVisible() && action("showImageTools").isChecked());
    EXPECT_FALSE(tool("TfrmEffectControls").isVisible() || action("showEffectControls").isChecked());
    click(*editor, "showEffectControls");
    EXPECT_EQ(areaOf("TfrmEffectControls"), Qt::TopDockWidgetArea);
}

TEST_F(EditorWindow, SkipsUnknownLayoutEntriesAndBringsBackALostWindow)
{
    // The unknown entries come before the valid one, so the view port docks on the left only if
    // the reading goes on past them.
    WriteSetting("DockedWindows", "0", "TNoSuchForm");
    WriteSetting("DockedWindows", "1", "TMagnifierForm");
    WriteSetting("DockedWindows", "2", "TfrmViewPort");
    WriteSetting("TMagnifierForm", "DockingWindow", "Panel9");
    WriteSetting("TfrmViewPort", "DockingWindow", "Panel4");
    WriteSetting("ImageEditor", "MagnifierPosX", -2000);
    openPicture(plainPicture(Qt::red));
    EXPECT_EQ(areaOf("TfrmViewPort"), Qt::LeftDockWidgetArea);

    click(*editor, "showMagnifier");
    EXPECT_TRUE(tool("TMagnifierForm").isVisible());
    // The stored place far to the left is not used: the magnifier opens at the main window's top
    // left corner, given here in global coordinates.
    EXPECT_EQ(tool("TMagnifierForm").pos(), editor->findChild<QMainWindow*>()->mapToGlobal(QPoint()));
}

TEST_F(EditorWindow, ARolledUpWindowOpensRolledUpAndKeepsItsFullSize)
{
    openPicture(plainPicture(Qt::red));
    click(*editor, "showViewPort");
    // Measured while the window is open in full. The rolled-up height is below 40, so the full
    // size must be kept beside it for the last click to bring it back after the reopening.
    const QSize full = tool("TfrmViewPort").size();
    const auto clickCaption = [&] {
        QTest::mouseClick(tool("TfrmViewPort").titleBarWidget(), Qt::RightButton);
    };
    clickCaption();
    EXPECT_LT(tool("TfrmViewPort").height(), 40);
    reopen();
    EXPECT_LT(tool("TfrmViewPort").height(), 40);
    clickCaption();
    EXPECT_EQ(tool("TfrmViewPort").size(), full);
}

TEST_F(EditorWindow, DraggingTheOverviewsFrameMovesTheMainView)
{
    openWithStandardLayout();
    // At actual size the frame covers a part of the picture and has somewhere to go.
    click(*editor, "actualSize");
    auto& overview = *tool("TfrmViewPort").findChild<TMagnifierImage*>();
    const QPoint middle = overview.rect().center();
    Mouse(overview).drag(middle, middle + QPoint(10, 0));
    // Ten pixels in the overview are 10 divided by its factor in the picture: at a factor of 0.1,
    // for instance, 100, which moves the centre from 1000 to 1100. The drag is level, so 500
    // stays.
    EXPECT_EQ(editor->GetPortCenter(), QPoint(1000 + roundHalfEven(10 / overview.GetFactor()), 500));
}

TEST_F(EditorWindow, KeepsTheDarkSchemeAndTheBackground)
{
    openPicture(plainPicture(Qt::red));
    const auto lightness = [&](const QWidget& widget) {
        return widget.palette().window().color().lightness();
    };
    click(*editor, "colorScheme1");
    // The colour is queued first, because the click opens the choice and needs its answer.
    prompts.chooseColor(QColor(1, 2, 3));
    click(*editor, "backgroundColor");
    // Red is in the lowest byte and blue in the highest: 1 + 2 * 256 + 3 * 65536 = 197121, stored
    // as decimal text.
    EXPECT_EQ(ReadSetting("ImageEditor", "BackgroundColor"), QString::number(0x030201));

    reopen();
    EXPECT_LT(lightness(*editor), 60);
    EXPECT_LT(lightness(*tool("TfrmEffectControls").widget()), 60);
    // The tool windows come after the scheme's menu, and still show which effect is on.
    const auto marked = [&](const char* name) {
        // An effect that is on has its button in the highlight colour. Comparing with the editor's
        // palette at the time of the call keeps this valid in either scheme.
        return child<QToolButton>(*editor, name).palette().color(QPalette::Button) ==
               editor->palette().color(QPalette::Highlight);
    };
    EXPECT_TRUE(marked("effectNone"));
    click(*editor, "effectZoom");
    EXPECT_TRUE(marked("effectZoom"));
    EXPECT_FALSE(marked("effectNone"));
    click(*editor, "colorScheme0");
    // No reopening here: the tool windows must follow a change of scheme at once, and the chosen
    // background must outlast it.
    EXPECT_GT(lightness(*tool("TfrmEffectControls").widget()), 150);
    EXPECT_EQ(editor->views().grab().toImage().pixelColor(0, 0), QColor(1, 2, 3));
}

} // namespace
} // namespace orvand
