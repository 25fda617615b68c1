/*
 * Drives the register window page by page, as a user would, and compares what ends up in the
 * database, the registry file and the audit log. Tests reach a widget by its name, click it or
 * type into it, and read the stored value back. Questions and choosers are answered from queues on
 * prompts, so answers have to be queued before the click that needs them. The three suite names
 * are aliases of one fixture and share its set-up.
 */
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "platform/database/Transaction.h"
#include "platform/files/Files.h"
#include "support/admin/RegisterTest.h"

#include <QButtonGroup>

using namespace orvand;

using RegisterFrame = RegisterTest;
using RegisterSettings = RegisterTest;
using PostCodes = RegisterTest;

TEST_F(RegisterFrame, LookingAtEveryPageWritesNothing)
{
    // Casting the row alias to text takes in the whole row, so a change in any column of
    // FIELDCOUNTERS shows, and sorting keeps the row order out of the comparison. A registry file
    // that does not exist counts as an empty text.
    const auto state = [&] {
        const QString file = registryFile(RegistryRoot::CurrentUser);
        return db.texts("SELECT CAST(F AS TEXT) FROM FIELDCOUNTERS F ORDER BY 1") + auditLog()
               << (QFile::exists(file) ? readFile(file) : "");
    };
    WriteSetting("Text2Speech", "UseSAPI5", "1");
    const QStringList before = state();
    bool speechStarted = false;
    open("Vardgivare", {.voices = [&] {
             speechStarted = true;
             return QStringList{"Alva", "Nils"};
         }});
    EXPECT_FALSE(speechStarted) << "only the speech page may wait for the service";
    ASSERT_TRUE(window->pageNames().contains("tsSpeech"));
    for (const QString& name : window->pageNames())
        EXPECT_TRUE(window->showPage(name) && window->save()) << name.toStdString();
    window->reject();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(prompts.texts(), QStringList());
}

TEST_F(RegisterFrame, AnOrdinaryUserSeesOnlyTheirOwnParts)
{
    db.insert("VARDGIVARE", {{"VARDGIVARENR", 50}, {"VARDGIVARE", "Bo Berg"}});
    context.user.CurrentUserType = TUserTypes::utOrdinary;
    const auto visible = [&](const QString& name) {
        return child<QWidget>(page(), name).isVisibleTo(&page());
    };
    open("Vardgivare");
    EXPECT_EQ(listed("caregivers", "VARDGIVARE"), QStringList{userFullName});
    EXPECT_TRUE(visible("caregivers/grid") && visible("caregivers/edit"));
    EXPECT_FALSE(visible("caregivers/add") || visible("caregivers/delete") || visible("searchEdit"));

    for (const char* name : {"Anvandare", "tsActivityLogg", "POSTNR", "GlobalSok"})
        EXPECT_FALSE(window->showPage(name)) << name;
    ASSERT_TRUE(window->showPage("ovrigt"));
    EXPECT_TRUE(visible("Miscellaneous/StartMaximized") && visible("searchText"));
    EXPECT_FALSE(visible("LOGG/ONOFF") || visible("PersonnummerMask"));
}

TEST_F(RegisterFrame, ASecurityUserOrAFailedCheckHidesUsersAndLog)
{
    // A new TSystReg is built for each count, so the check for security users runs against the
    // database as it is at that moment. The two bools add up to 0, 1 or 2.
    const auto offered = [&] {
        const QStringList names = TSystReg(context).pageNames();
        return names.contains("Anvandare") + names.contains("tsActivityLogg");
    };
    EXPECT_EQ(offered(), 2);
    db.insert("USERS", {{"LOPNR", 50}, {"USNAME", "vakten"}, {"USERTYPE", "SÄKERHET"}});
    EXPECT_EQ(offered(), 0);
    context.user.CurrentUserType = TUserTypes::utSecurity;
    EXPECT_EQ(offered(), 2);

    context.user.CurrentUserType = TUserTypes::utSystem;
    // Without the column the check itself fails, which must hide both pages too. The row for
    // vakten would already give 0 here, so it is the message that shows the failure.
    db.execute("ALTER TABLE USERS DROP COLUMN USERTYPE");
    EXPECT_EQ(offered(), 0);
    EXPECT_TRUE(prompts.shown("Det gick inte att kontrollera säkerhetsanvändaren!"));
}

TEST_F(RegisterFrame, LeavingAChangedPageAsksWhetherToSave)
{
    // No has to come first: the setting is then still missing and reads as the default INGEN.
    // After a round with Yes the stored #### would hide whether No had kept it out.
    for (const auto& [answer, stored] : {std::pair{Answer::No, "INGEN"}, std::pair{Answer::Yes, "####"}}) {
        typeInto(open("ovrigt"), "PersonnummerMask", "####");
        prompts.answer(answer);
        EXPECT_TRUE(window->showPage("POSTNR"));
        EXPECT_EQ(GetTableSetting("PersonnummerMask", "INGEN"), stored);
    }
    EXPECT_EQ(context.startup.personalNumberMask, "####");
}

TEST_F(RegisterFrame, ASaveThatWaitsInVainForAnotherWorkstationSaysSoInSwedishAndKeepsTheEdit)
{
    SetTableSetting("PersonnummerMask", "######");
    typeInto(open("ovrigt"), "PersonnummerMask", "####");
    // Another workstation stores the same setting and has not finished.
    Connection other(database.settings());
    other.open();
    Transaction held(other);
    // Setting the column to itself changes no value but locks the row, which has to exist for
    // that, until held goes out of scope at the end of the test. The save runs into the lock,
    // while the read at the end still gets the committed ######.
    other.execute("UPDATE FIELDCOUNTERS SET COUNTER = COUNTER WHERE TABLENAME = 'PersonnummerMask'");
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(
        prompts.lastText().endsWith("\r\rUppgifterna ändras just nu på en annan arbetsstation och kan "
                                    "sparas först när de har sparats där."))
        << prompts.lastText().toStdString();
    EXPECT_EQ(child<QLineEdit>(page(), "PersonnummerMask").text(), "####");
    EXPECT_EQ(GetTableSetting("PersonnummerMask", "INGEN"), "######");
}

TEST_F(RegisterSettings, TakeEffectAtOnce)
{
    open("ovrigt");
    click(page(), "GRATTISRUTA/SHOW");
    EXPECT_EQ(GetCounterSetting("GRATTISRUTA", "SHOW"), 0);
    EXPECT_FALSE(context.startup.ShowGrattisRuta);
    child<QButtonGroup>(page(), "Miscellaneous/SearchStart").button(2)->click();
    EXPECT_EQ(ReadSetting("Miscellaneous", "SearchStart"), "2");
    // chopped(1) drops the closing separator of the folder, and the stored path must have it back.
    prompts.choose(dataFolder.chopped(1));
    click(page(), "Labels/PathToLabels/choose");
    EXPECT_EQ(ReadSetting("Labels", "PathToLabels"), dataFolder);
    typeInto(page(), "searchText", "19");

    window->showPage("GlobalSok");
    EXPECT_EQ(ReadSetting("Miscellaneous", "SearchAutoText"), "19");
    child<QGroupBox>(page(), "GlobalSeekSettings/UseGlobal").setChecked(true);
    click(page(), "GlobalSeekSettings/UseEnter");
    EXPECT_TRUE(context.startup.searchWithEnter);
    window->showPage("ovrigt");
    EXPECT_FALSE(child<QWidget>(page(), "Miscellaneous/SearchWithEnter").isEnabled());
}

TEST_F(RegisterSettings, SwitchingTheLogOffAndOnIsItselfLogged)
{
    SetCounterSetting("LOGG", "ONOFF", 1);
    click(open("ovrigt"), "LOGG/ONOFF");
    EXPECT_EQ(GetCounterSetting("LOGG", "ONOFF"), 0);
    click(page(), "LOGG/ONOFF");
    // Set to off whatever it was before, which may or may not write an entry. Counting afterwards
    // leaves just the entry from the click, which turns the box on.
    child<QCheckBox>(open("tsActivityLogg"), "PATLOCKABLE/ONOFF").setChecked(false);
    const qsizetype entries = auditLog().size();
    click(page(), "PATLOCKABLE/ONOFF");
    EXPECT_EQ(auditLog().first(2), (QStringList{"STOPPLOGG|0|SYSTREG", "STARTLOGG|0|SYSTREG"}));
    EXPECT_EQ(auditLog().mid(entries), QStringList{"PATLOCKABL|0|ON"}) << "cut to the column's width";
}

TEST_F(RegisterSettings, ChoosingANumberFormCompletesOnlyWhatPatientsLack)
{
    addPatient("Barn", "Ett", "150304-1234");
    addPatient("Kort", "Två", "150304");
    addPatient("Känd", "Tre", "19500102-1234");
    // CASE without ELSE gives NULL, so only Tre has a sex, K, and nobody has a birth date. From
    // 150304-1234 follow 2015-03-04 and M, as the next to last digit, 3, is odd. Tre's number
    // would give M as well, but the stored K stays. 150304 lacks the last four digits and leaves
    // both fields empty.
    db.execute("UPDATE KUNDER SET FODELSEDAG = NULL, KON = CASE EFTERNAMN WHEN 'Tre' THEN 'K' END");
    auto& form = child<QComboBox>(open("ovrigt"), "Personnummer/Mask");
    // The signal is sent by hand because QComboBox emits activated for a user's choice, not when
    // code sets the index.
    Q_EMIT form.activated(2);
    EXPECT_TRUE(prompts.shown("inte kan räkna ut"));
    prompts.answer(Answer::Yes);
    Q_EMIT form.activated(0);
    EXPECT_EQ(db.texts("SELECT CONCAT(FODELSEDAG, KON) FROM KUNDER ORDER BY PATIENTNR"),
              (QStringList{"2015-03-04M", "", "1950-01-02K"}));
}

TEST_F(PostCodes, DuplicatesAreRefusedEvenWhenTheSearchHidesThem)
{
    db.execute("INSERT INTO POS VALUES ('111 11', 'Ek'), ('222 22', 'Al'), ('222 22', 'Bok')");
    typeInto(open("POSTNR"), "searchEdit", "22");
    EXPECT_EQ(listed("postCodes", "POAD"), (QStringList{"Al", "Bok"}));
    // One click uses up all four texts. 111 11 is stored but hidden by the search for 22, so the
    // check has to ask the table and not the list; after the refusal the questions go on until 223
    // 33 Åby is stored.
    for (const char* typed : {"111 11", " ", "223 33", "Åby"})
        prompts.type(typed);
    click(page(), "postCodes/add");
    EXPECT_EQ(prompts.texts(), QStringList{"Postnumret 111 11 finns redan!"});

    // Two rows share the code 222 22, so going by the code alone would change or delete both. Only
    // Al becomes Alm and is then deleted; Bok must be left.
    child<ListPage>(page(), "postCodes").select("222 22");
    prompts.type("222 22");
    prompts.type("Alm");
    click(page(), "postCodes/edit");
    EXPECT_EQ(db.texts("SELECT POAD FROM POS ORDER BY PONR, POAD"), (QStringList{"Ek", "Alm", "Bok", "Åby"}));
    prompts.answer(Answer::Yes);
    click(page(), "postCodes/delete");
    EXPECT_EQ(db.texts("SELECT POAD FROM POS ORDER BY PONR, POAD"), (QStringList{"Ek", "Bok", "Åby"}));
}

TEST_F(PostCodes, ACodeThatAnotherWorkstationHasChangedMeanwhileIsNotChangedOverItAndTheTypedTextStays)
{
    db.execute("INSERT INTO POS VALUES ('111 11', 'Ek')");
    open("POSTNR");
    db.execute("UPDATE POS SET POAD = 'Alm'");
    const auto typeTwice = [&](const char* code, const char* town) {
        for (int times = 0; times < 2; ++times) {
            prompts.type(code);
            prompts.type(town);
        }
    };
    typeTwice("111 12", "Bok");
    click(page(), "postCodes/edit");
    EXPECT_TRUE(prompts.shown("Uppgifterna kan ha ändrats av en annan användare."));
    EXPECT_TRUE(prompts.lastText().endsWith("\r\rSparat nu: 111 11 Alm"));
    // Asked again, against the code's row as it is now, with what the user typed.
    ASSERT_EQ(prompts.inputs.size(), 4);
    EXPECT_EQ(prompts.inputs[2].caption, "Redigera Postnummer");
    EXPECT_EQ(prompts.inputs[2].value, "111 12");
    EXPECT_EQ(prompts.inputs[3].value, "Bok");
    EXPECT_EQ(db.texts("SELECT PONR || ' ' || POAD FROM POS"), QStringList{"111 12 Bok"});

    // A code that another workstation has changed is offered as a new one, with the typed text.
    db.execute("UPDATE POS SET PONR = '111 13'");
    typeTwice("111 14", "Ask");
    click(page(), "postCodes/edit");
    EXPECT_FALSE(prompts.lastText().contains("Sparat nu"));
    // Inputs 4 and 5 belong to the first attempt of this edit, so 6 is the code asked for again.
    EXPECT_EQ(prompts.inputs[6].caption, "Nytt Postnummer");
    EXPECT_EQ(prompts.inputs[6].value, "111 14");
    EXPECT_EQ(db.texts("SELECT PONR || ' ' || POAD FROM POS ORDER BY 1"),
              (QStringList{"111 13 Bok", "111 14 Ask"}));
}

TEST_F(PostCodes, AnImportAddsWhatIsNewOrNothingAtAll)
{
    open("POSTNR");
    const auto import = [&](const QByteArray& lines) {
        replaceFile(dataFolder + "codes.txt", lines);
        prompts.answer(Answer::Yes);
        prompts.choose(dataFolder + "codes.txt");
        click(page(), "postCodes/import");
        return db.texts("SELECT CONCAT(PONR, '|', POAD) FROM POS ORDER BY PONR, POAD");
    };
    const QStringList expected{"211 20|Malmö", "211 20|Ö, \"vre\""};
    // The first five characters are the code and the rest of the line is the town, comma and
    // quotes included. The empty line is passed over, and MALMÖ counts as Malmö. The bytes F6 and
    // D6 are ö and Ö in Latin-1, while the next file has its ö in UTF-8; both must be understood.
    EXPECT_EQ(import("21120Malm\xF6\r\n\r\n21120\xD6, \"vre\"\r\n21120MALM\xD6"), expected);
    EXPECT_EQ(import("21120malmö\n"), expected);
    EXPECT_EQ(prompts.errors(), QStringList());
    QByteArray longList;
    for (int code = 30000; code < 31234; ++code)
        longList += QByteArray::number(code) + "Ny\n";
    // The line with 200 letters comes last, after 1234 good ones, so the failed import must take
    // all of these back. The list is then sent twice in one file and still adds each code once: 2
    // + 1234 rows.
    EXPECT_EQ(import(longList + "44444" + QByteArray(200, 'x')), expected);
    EXPECT_EQ(prompts.errors().size(), 1);
    EXPECT_EQ(import(longList + longList).size(), expected.size() + 1234);
    EXPECT_FALSE(page().isChanged());
}
