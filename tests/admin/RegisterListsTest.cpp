/*
 * Exercises the register pages for lists, X-ray modules and Internet settings, in several tests as
 * two workstations that change the same rows. What a step or series dialog writes at OK stays
 * uncommitted until its window is saved, and so holds locks that a second window or connection
 * runs into. The refusals checked include rows held by another workstation, rows it has deleted
 * and rows still in use. Answers, typed texts and chosen files are queued in the fixture, in the
 * order in which they will be asked for.
 */
#include "acquisition/xray/XrayModules.h"
#include "annotations/storage/AnnotationLibrary.h"
#include "archive/groupings/editor/PostProcessingList.h"
#include "core/lookups/PickLists.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"
#include "platform/database/Transaction.h"
#include "platform/files/Files.h"
#include "support/admin/RegisterTest.h"
#include "support/output/LoopbackService.h"
#include "support/records/PictureSite.h"

#include <QComboBox>
#include <QPushButton>

#include <gmock/gmock.h>

using namespace orvand;
using testing::ElementsAre;

using RegisterLists = RegisterTest;
using RegisterInternet = RegisterTest;

namespace {

/// Presses OK in a dialog whose save is refused: it stays open, with what it says.
void expectRefusedAtOk(QDialog& dialog, const ScriptedPrompts& prompts, const QString& refusal)
{
    click(dialog, "okButton");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.lastText(), "Det gick inte att spara uppgifterna!\r\r" + refusal);
}

// Ends the refusals after which the dialog stays open with what was typed.
const QString kKept = "\rIngenting har sparats, och dina ändringar finns kvar.";

} // namespace

TEST_F(RegisterLists, NewStampsAndTemplatesAreNotLostWithoutAQuestion)
{
    const QString bitmap = scratchFolder() + "/pil.bmp";
    plainPicture(Qt::red, {10, 10}).save(bitmap);
    open("Bildobjekt");
    inDialog("templates/add", [](QDialog& dialog) { typeInto(dialog, "MALLTEXT", "Ångras"); });
    // This No answers the question raised on leaving the page, so the first template is dropped
    // and the list is empty on return.
    prompts.answer(Answer::No);
    window->showPage("Bilder");
    window->showPage("Bildobjekt");
    EXPECT_THAT(listed("templates", "MALLTEXT"), ElementsAre());

    inDialog("templates/add", [](QDialog& dialog) {
        typeInto(dialog, "MALLTEXT", "Rotlängd");
        child<RadioGroup>(dialog, "MALLTYP").setIndex(1);
    });
    inDialog("stamps/add", [&](QDialog& dialog) {
        typeInto(dialog, "NAMN", "Pil");
        prompts.choose(bitmap);
        click(dialog, "loadBitmap");
    });
    // The stamp is edited before it was first saved, so the edit must work on the unsaved copy and
    // keep its picture.
    inDialog("stamps/edit", [](QDialog& dialog) { typeInto(dialog, "STATICTEXT", "Här"); });
    // Closing the window asks as changing page does, and Yes saves both lists first.
    prompts.answer(Answer::Yes);
    window->reject();
    EXPECT_THAT(loadTextTemplates(db, TemplateType::Measurement), ElementsAre("Rotlängd"));
    const std::vector<TBitmapObject> stamps = loadBitmapObjects(db);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].StaticText, "Här");
    EXPECT_EQ(stamps[0].Bmp.pixelColor(9, 9), QColor(Qt::red));
}

TEST_F(RegisterLists, AStampWhoseTextsAloneWereChangedKeepsThePictureThatAnotherWorkstationStored)
{
    const QString bitmap = scratchFolder() + "/pil.bmp";
    plainPicture(Qt::red, {10, 10}).save(bitmap);
    open("Bildobjekt");
    inDialog("stamps/add", [&](QDialog& dialog) {
        typeInto(dialog, "NAMN", "Pil");
        prompts.choose(bitmap);
        click(dialog, "loadBitmap");
    });
    ASSERT_TRUE(window->save());
    QString stored;
    inDialog("stamps/edit", [&](QDialog& dialog) {
        // The extra zero byte changes the stored picture and its checksum while the dialog is
        // open, as a new picture from another workstation would.
        db.execute("UPDATE BITMAPOBJECTS SET BITMAPDATA = BITMAPDATA || '\\x00'::bytea");
        stored = db.text("SELECT md5(BITMAPDATA) FROM BITMAPOBJECTS");
        typeInto(dialog, "STATICTEXT", "Här");
    });
    ASSERT_TRUE(window->save());
    // Had the save written back the picture that the page had read, the checksum would differ from
    // the one taken after the update.
    EXPECT_EQ(db.text("SELECT md5(BITMAPDATA) || STATICTEXT FROM BITMAPOBJECTS"), stored + "Här");
}

TEST_F(RegisterLists, ASeriesGetsOrderedStepsAndAStepGoesWithItsCategoriesOrNotAtAll)
{
    QString spoken;
    RegisterHooks hooks;
    hooks.say = [&](const QString& text) { spoken = text; };
    open("bildserier", hooks);
    inDialog("series/add", [&](QDialog& dialog) {
        // OK with an empty name leaves the dialog open, so the same handler can go on to fill it
        // in before inDialog accepts it.
        click(dialog, "okButton");
        EXPECT_EQ(prompts.lastText(), "Namn måste anges!");
        EXPECT_TRUE(dialog.isVisible());
        typeInto(dialog, "NAMN", "Status");
        child<RadioGroup>(dialog, "BILDFORMAT").setIndex(5);
    });
    inDialog("steps/add", [](QDialog&) {});
    inDialog("steps/add", [&](QDialog& dialog) {
        child<QComboBox>(dialog, "BILDKAT").setCurrentIndex(1);
        click(dialog, "listen");
        EXPECT_EQ(spoken, child<QComboBox>(dialog, "BILDKAT").currentText());
        child<QComboBox>(dialog, "BILDFLIK").setCurrentIndex(1);
        child<QListWidget>(dialog, "furtherCategories").item(3)->setCheckState(Qt::Checked);
        child<PostProcessingList>(dialog, "postProcessing").item(2)->setCheckState(Qt::Checked);
        auto& modality = child<QComboBox>(dialog, "MODALITY");
        // Qt sends textActivated for a user's choice and not for one made in code, so it is
        // emitted by hand to make the SOP class follow the modality.
        Q_EMIT modality.textActivated("IO");
        EXPECT_EQ(child<QComboBox>(dialog, "SOPCLASS").currentText(), GetDefaultSOPClassName(db, "IO"));
    });
    // The step just added is selected and moves above the first. It is stored with BILDKAT 2,
    // ANTAL 9 from the ticked post-processing line, and BILDFLIK 0. The step added with the
    // dialog's defaults has 1, 1 and an empty BILDFLIK, so no choice is kept apart from 0.
    click(page(), "steps/up");
    EXPECT_THAT(saved("BILDKAT, ANTAL, BILDFLIK", "BILDSERIEHUVUDKAT ORDER BY INDEXNR"),
                ElementsAre("2|9|0", "1|1|"));

    // The series still has steps, so the deletion is turned down without a question and no answer
    // is queued.
    click(page(), "series/delete");
    EXPECT_EQ(prompts.lastText(), "Alla Ingående bildkategorier måste raderas först!");
    press("steps/delete", Answer::Yes);
    // Undo must leave the step with its further category 4, which lies in a table of its own.
    // Deleting the step again and saving must then remove both.
    window->undo();
    EXPECT_THAT(saved("BILDKAT", "BILDSERIEUNDERKAT"), ElementsAre("4"));
    select("steps", listed("steps", "LOPNR").first().toInt());
    press("steps/delete", Answer::Yes);
    window->save();
    EXPECT_THAT(saved("BILDKAT", "BILDSERIEUNDERKAT"), ElementsAre());
    EXPECT_THAT(listed("steps", "BILDKAT"), ElementsAre("1"));
}

TEST_F(RegisterLists, AStepWritesOnlyTheCategoriesItsUserChangedAndNoneThatWasDeletedMeanwhile)
{
    open("bildserier");
    inDialog("series/add", [](QDialog& dialog) { typeInto(dialog, "NAMN", "Status"); });
    // A line is a position in the list, while the SQL below needs the category's key, which the
    // item carries in Qt::UserRole.
    const auto categoryAt = [](QDialog& dialog, int line) {
        return child<QListWidget>(dialog, "furtherCategories").item(line);
    };
    int mine = 0;
    int theirs = 0;
    int gone = 0;
    inDialog("steps/add", [&](QDialog& dialog) {
        categoryAt(dialog, 3)->setCheckState(Qt::Checked);
        mine = categoryAt(dialog, 3)->data(Qt::UserRole).toInt();
        theirs = categoryAt(dialog, 1)->data(Qt::UserRole).toInt();
        gone = categoryAt(dialog, 4)->data(Qt::UserRole).toInt();
    });
    ASSERT_TRUE(window->save());
    const QString links = "U.BILDKAT, H.ANTAL";
    const QString step =
        "BILDSERIEUNDERKAT U JOIN BILDSERIEHUVUDKAT H ON H.LOPNR = U.BILDHUVUDKAT ORDER BY 1";

    // Another workstation takes one category off and puts another on while this one changes "Antal".
    inDialog("steps/edit", [&](QDialog& dialog) {
        db.execute("UPDATE BILDSERIEUNDERKAT SET BILDKAT = :theirs", {{"theirs", theirs}});
        child<PostProcessingList>(dialog, "postProcessing").item(2)->setCheckState(Qt::Checked);
    });
    ASSERT_TRUE(window->save());
    EXPECT_THAT(saved(links, step), ElementsAre(QString::number(theirs) + "|9"));

    const OnNextDialog next([&](QDialog& dialog) {
        categoryAt(dialog, 4)->setCheckState(Qt::Checked);
        categoryAt(dialog, 1)->setCheckState(Qt::Unchecked);
        db.execute("DELETE FROM PATBILDKATEGORI WHERE KATNR = :gone", {{"gone", gone}});
        expectRefusedAtOk(dialog, prompts,
                          "En vald kategori finns inte längre! Den kan ha raderats från en annan "
                          "arbetsstation." +
                              kKept);
        EXPECT_EQ(categoryAt(dialog, 1)->checkState(), Qt::Unchecked) << "the user's work is kept";
        categoryAt(dialog, 4)->setCheckState(Qt::Unchecked);
        click(dialog, "okButton");
        EXPECT_FALSE(dialog.isVisible());
    });
    click(page(), "steps/edit");
    ASSERT_TRUE(window->save());
    // The join gives no rows because the step has lost its last further category; the step itself
    // was not deleted.
    EXPECT_THAT(saved(links, step), ElementsAre());

    // A new step of a series that another workstation deleted meanwhile.
    const OnNextDialog nextStep([&](QDialog& dialog) {
        // The series disappears while the dialog for its new step is open, so OK has nothing to
        // attach the step to.
        db.execute("DELETE FROM BILDSERIEHUVUDKAT");
        db.execute("DELETE FROM BILDSERIER");
        expectRefusedAtOk(dialog, prompts, "Uppgifterna har raderats från en annan arbetsstation!" + kKept);
        dialog.reject();
    });
    click(page(), "steps/add");
    EXPECT_TRUE(saved("LOPNR", "BILDSERIEHUVUDKAT").isEmpty());
}

// Two register windows, each on its own connection, are two workstations.
TEST_F(RegisterLists, ASeriesOrACategoryIsNotDeletedUnderAStepThatAnotherWorkstationSaves)
{
    const QString locked = "Uppgifterna ändras just nu på en annan arbetsstation och kan sparas först när de "
                           "har sparats där.";
    open("bildserier");
    inDialog("series/add", [](QDialog& dialog) { typeInto(dialog, "NAMN", "Status"); });
    ASSERT_TRUE(window->save());
    const int series = listed("series", "LOPNR").first().toInt();
    TSystReg other(context);
    ASSERT_TRUE(other.showPage("bildserier"));
    RegisterPage& theirs = *other.currentPage();
    ASSERT_TRUE(child<ListPage>(theirs, "series").select(series));
    int category = 0;
    // Adds a step in the other window and runs check right after OK, when the dialog is either
    // closed or refused. The final reject closes a refused one, since the click does not return
    // while it is open. The chosen category's key is kept for the deletions further down.
    const auto addStepThere = [&](const std::function<void(QDialog&)>& check) {
        const OnNextDialog next([&](QDialog& dialog) {
            auto& chosen = child<QComboBox>(dialog, "BILDKAT");
            chosen.setCurrentIndex(2);
            category = chosen.currentData().toInt();
            click(dialog, "okButton");
            check(dialog);
            dialog.reject();
        });
        click(theirs, "steps/add");
    };

    // The other's new step, not yet saved there, holds the series: it is not deleted here meanwhile.
    addStepThere([](QDialog& dialog) { EXPECT_FALSE(dialog.isVisible()); });
    select("series", series);
    press("series/delete", Answer::Yes);
    EXPECT_TRUE(prompts.lastText().contains(locked)) << prompts.lastText().toStdString();
    ASSERT_TRUE(window->save());
    // Saving there releases the lock but leaves a stored step, so the same deletion is now refused
    // for another reason and without a question.
    ASSERT_TRUE(other.save());
    click(page(), "series/delete");
    EXPECT_EQ(prompts.lastText(), "Alla Ingående bildkategorier måste raderas först!");
    EXPECT_THAT(saved("BILDSERIE", "BILDSERIEHUVUDKAT"), ElementsAre(QString::number(series)));

    // Nor is the step's category, while the step or a later one asks for it.
    window->showPage("Bilder");
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves just this lambda,
    // not the test.
    const auto deleteCategory = [&] {
        ASSERT_TRUE(child<ListPage>(page(), "categories").select(category));
        press("categories/delete", Answer::Yes);
    };
    deleteCategory();
    EXPECT_EQ(prompts.lastText(),
              "Det går inte att radera kategorin " +
                  db.text("SELECT KATEGORI FROM PATBILDKATEGORI WHERE KATNR = :nr", {{"nr", category}}) +
                  "\r\rDet finns bildserier kopplade till den.");
    // With the stored steps gone, no committed row uses the category. The other window's new step
    // is uncommitted, so the deletion meets its lock instead of the message about linked series.
    db.execute("DELETE FROM BILDSERIEHUVUDKAT");
    addStepThere([](QDialog& dialog) { EXPECT_FALSE(dialog.isVisible()); });
    deleteCategory();
    EXPECT_TRUE(prompts.lastText().contains(locked)) << prompts.lastText().toStdString();
    EXPECT_TRUE(db.exists("SELECT 1 FROM PATBILDKATEGORI WHERE KATNR = :nr", {{"nr", category}}));
    // Gives up the other window's step and the lock that came with it before the roles are
    // reversed.
    other.undo();

    // A series deleted here, not yet saved, holds up a step there, and once saved refuses it.
    window->showPage("bildserier");
    db.execute("DELETE FROM BILDSERIEHUVUDKAT");
    select("series", series);
    press("series/delete", Answer::Yes);
    // The deletion here is not saved and could still be undone, so OK there reports a row being
    // changed. After the save below the series is gone for good, and the same attempt reports it
    // as deleted.
    addStepThere([&](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(prompts.lastText().contains(locked)) << prompts.lastText().toStdString();
    });
    ASSERT_TRUE(window->save());
    addStepThere([&](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(
            prompts.lastText(),
            "Det gick inte att spara uppgifterna!\r\rUppgifterna har raderats från en annan arbetsstation!" +
                kKept);
    });
    ASSERT_TRUE(other.save());
    EXPECT_FALSE(db.exists("SELECT 1 FROM BILDSERIER UNION ALL SELECT 1 FROM BILDSERIEHUVUDKAT"));
}

TEST_F(RegisterLists, ARowThatAnotherWorkstationsPageHoldsUntilItsSaveIsRefusedInSwedishAndTheDialogStays)
{
    open("bildserier");
    inDialog("series/add", [](QDialog& dialog) { typeInto(dialog, "NAMN", "Status"); });
    ASSERT_TRUE(window->save());

    // What the other workstation's page holds after its dialog's OK, until its "Spara".
    Connection other(database.settings());
    other.open();
    // The optional lets the handler end the transaction while the dialog is open. Setting the
    // column to its own value changes nothing, but PostgreSQL keeps the row locked until the
    // transaction ends.
    auto held = std::make_optional<Transaction>(other);
    other.execute("UPDATE BILDSERIER SET BILDFORMAT = BILDFORMAT");
    const OnNextDialog next([&](QDialog& dialog) {
        typeInto(dialog, "NAMN", "Status 2");
        expectRefusedAtOk(dialog, prompts,
                          "Uppgifterna ändras just nu på en annan arbetsstation och kan sparas först när "
                          "de har sparats där." +
                              kKept);
        // Frees the row, after which the same dialog is accepted without typing the name again.
        held.reset();
        click(dialog, "okButton");
        EXPECT_FALSE(dialog.isVisible());
    });
    click(page(), "series/edit");
    ASSERT_TRUE(window->save());
    EXPECT_THAT(saved("NAMN", "BILDSERIER"), ElementsAre("Status 2"));
}

TEST_F(RegisterLists, DropDownValuesAreUniqueAndGoWithTheirGroup)
{
    open("Flervalsdata");
    inDialog("groups/add", [](QDialog& dialog) { typeInto(dialog, "GRUPPNAMN", "Sida"); });
    // Four texts are queued for two clicks. The first click takes Höger. The second is asked again
    // after HÖGER, which differs just in case, and after the blank, and ends with Vänster.
    for (const char* typed : {"Höger", "HÖGER", " ", "Vänster"})
        prompts.type(typed);
    click(page(), "values/add");
    click(page(), "values/add");
    EXPECT_TRUE(prompts.shown("Värdet HÖGER finns redan!"));
    click(page(), "values/standard");
    window->save();
    EXPECT_EQ(GetDropDownDefault(db, listed("groups", "LOPNR").first().toInt()), "Vänster");

    // Another workstation renames the value: the user's own text is offered again after the refusal.
    db.execute("UPDATE DROPDOWNVALUES SET DROPDOWNTEXT = 'Mitten' WHERE DROPDOWNTEXT = 'Vänster'");
    // Queued twice because the first attempt is refused: the stored value is now Mitten. The
    // second goes through, since the user has been shown that value.
    prompts.type("Vänster sida");
    prompts.type("Vänster sida");
    click(page(), "values/edit");
    EXPECT_TRUE(prompts.shown("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_TRUE(prompts.lastText().endsWith("\r\rSparat nu: Mitten")) << "seen before it is typed over";
    EXPECT_EQ(prompts.inputs.last().value, "Vänster sida");
    EXPECT_THAT(saved("DROPDOWNTEXT", "DROPDOWNVALUES ORDER BY 1"), ElementsAre("Höger", "Vänster sida"));

    press("values/inactivate", Answer::Yes);
    EXPECT_THAT(listed("values", "DROPDOWNTEXT"), ElementsAre("Höger"));
    // Deleting the group must also remove its values, including the inactivated one that the list
    // no longer shows.
    press("groups/delete", Answer::Yes);
    window->save();
    EXPECT_FALSE(db.exists("SELECT 1 FROM DROPDOWNVALUES"));
}

TEST_F(RegisterLists, UnsavedToolButtonsGetNumbersOfTheirOwn)
{
    open("Verktygsknappar");
    for (const char* program : {"/bin/a", "/bin/b"}) {
        inDialog("tools/add", [&](QDialog& dialog) {
            typeInto(dialog, "APPLICATIONPATH", program);
            click(dialog, "addPlaceholder");
        });
    }
    // Neither tool is in the table yet. A number worked out from the table alone would be 1 both
    // times, so the second has to take the unsaved first into account.
    EXPECT_FALSE(db.exists("SELECT 1 FROM TOOLS"));
    window->save();
    EXPECT_THAT(saved("LOPNR, APPLICATIONPATH, PARAMETERS", "TOOLS ORDER BY LOPNR"),
                ElementsAre("1|/bin/a| %pnr%", "2|/bin/b| %pnr%"));
}

TEST_F(RegisterLists, XrayModulesAreRenumberedAndTheirDefaultsWrittenOnlyAtOk)
{
    open("Bilder");
    for (const QString name : {"Rum 1", "Rum|2", "Rum 3"}) {
        inDialog("xrayModules/add", [&](QDialog& dialog) {
            typeInto(dialog, "DPI", "300");
            typeInto(dialog, "name", name);
            typeInto(dialog, "path", "/opt/ULV_RTG");
        });
    }
    // Modules are numbered from 0, so deleting number 0 moves Rum|2 down into its place. The edit
    // that follows is cancelled and must leave DPI at 300. No save() is called, because these
    // dialogs store at OK.
    select("xrayModules", 0);
    press("xrayModules/delete", Answer::Yes);
    const OnNextDialog cancelled([](QDialog& dialog) { typeInto(dialog, "DPI", "1"); });
    click(page(), "xrayModules/edit");

    ASSERT_EQ(xrayModules().size(), 2);
    EXPECT_EQ(xrayModules()[0].name, "Rum|2");
    EXPECT_THAT(xrayArguments(xrayModules()[0], 1, 0), testing::Contains("DPI=300"));
    // The section name without a module number must stay empty, so the defaults shown in a dialog
    // may not be written there.
    EXPECT_EQ(ReadSetting("XRayModule_", "DPI"), missingSetting);
}

TEST_F(RegisterInternet, TheProxyPasswordIsProtectedAndAConnectionModeSwitchesTheProxyOff)
{
    open("tsInternet");
    child<QGroupBox>(page(), "Internet/UseProxy").setChecked(true);
    // Switching the proxy on stores port 80 at once, before a port has been typed.
    EXPECT_EQ(ReadSetting("Internet", "ProxyPort"), "80");
    click(page(), "ProxySettings/AuthRequired");
    typeInto(page(), "ProxySettings/Password", "sesam");
    // The password is readable through the protected reader, but its plain text must not occur in
    // the file behind the registry.
    EXPECT_EQ(readProtectedSetting("ProxySettings", "Password"), "sesam");
    EXPECT_FALSE(readFile(registryFile(RegistryRoot::CurrentUser)).contains("sesam"));
    child<RadioGroup>(page(), "connectionMode").buttons()->button(0)->click();
    EXPECT_EQ(ReadSetting("Internet", "UseProxy"), "0");
}

TEST_F(RegisterInternet, TheLanguageFileIsSentOnceAndReplacedOnlyByANewerOne)
{
    const QString folder = scratchFolder() + '/';
    replaceFile(folder + "dk.lng", "\r\nLangFileVersion;4\r\n");
    // Version 4 of the loaded file is what the upload records and the downloads are compared with.
    // The guard switches translation off again however the test ends, as the switch is not part of
    // the fixture.
    setTranslationEnabled(LoadLanguageFile(folder + "dk.lng"));
    const auto restore = qScopeGuard([] { setTranslationEnabled(false); });
    LoopbackService service;
    WriteSetting("ConnectToInternet", "HTTPSERVER", service.endpoint());
    // The å, the space and the question mark show whether the address is encoded: a bare ? would
    // start its query part.
    db.execute("UPDATE TRKLINIK SET ORT = 'Umeå ?'");

    open("tsInternet");
    click(page(), "testConnection");
    EXPECT_EQ(prompts.lastText(), "Anslutning till Internet fungerar");
    press("uploadLanguage", Answer::Yes);
    EXPECT_EQ(GetCounterSetting("Internet", "LangFileUploaded"), 4);
    EXPECT_FALSE(child<QPushButton>(open("tsInternet"), "uploadLanguage").isEnabled());

    const QByteArray version =
        LoopbackService::marker + QByteArray("\r\n[Programversion]\r\nversionsnummer=");
    // Answering with the same version 4 downloads nothing. Version 5 is newer, so after the Yes it
    // replaces the file.
    service.answer = version + '4';
    click(page(), "downloadLanguage");
    EXPECT_EQ(prompts.lastText(), "Du har redan den senaste versionen av språkfilen!");
    service.answer = version + '5';
    press("downloadLanguage", Answer::Yes);
    // %C2%A3 and %C2%A4 are the UTF-8 bytes of £ and ¤, which stand between file name and town. In
    // the town å becomes %C3%A5, the space %20 and the question mark %3F.
    EXPECT_TRUE(service.requests.last().head.startsWith("GET /dk.lng%C2%A3%C2%A4Ume%C3%A5%20%3F "));
    EXPECT_TRUE(readFile(folder + "dk.lng").startsWith(service.answer));
}
