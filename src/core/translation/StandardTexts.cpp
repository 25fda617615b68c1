/*
 * Puts Swedish words on the texts of Qt's own dialogs and on the option names of printer drivers,
 * and lets the site's language file change those words further. A translator added to the
 * application answers from two tables, one for driver names and one for Qt's texts, and turns to
 * Qt's Swedish catalogue for what the second table lacks. For driver names, an event filter waits
 * until the printer properties window is shown and sends its texts through the same translator
 * under a context of their own. Both objects belong to the application, so they have to be taken
 * out again before their code is unloaded.
 */
#include "core/translation/StandardTexts.h"

#include "core/translation/Translation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTranslator>

namespace orvand {

namespace {

/// The context in which a printer driver's own names are asked for.
constexpr const char* kDriverContext = "PrinterDriver";

/// The names that drivers commonly give the standard printer options and their choices. A name that a
/// driver made up for itself is not here and stays in the driver's words.
QString driverWord(const QString& name)
{
    // The keys must be spelled exactly as drivers write them, since the lookup heeds case: "Page
    // Size" is found but "page size" is not. They carry no closing colon and no outer spaces,
    // because both are taken off before the lookup. Several keys may share one word, as "Media
    // Size", "Page Size" and "Paper Size" all give "Pappersformat". Words that are the same in
    // both languages, such as "Normal", still have a row, so that the language file can give them
    // another wording.
    static const QHash<QString, QString> words{
        // Options and their groups.
        {"General", "Allmänt"},
        {"Installable Options", "Installerbara tillval"},
        {"Options Installed", "Installerade tillval"},
        {"Finishing", "Efterbehandling"},
        {"Media Size", "Pappersformat"},
        {"Page Size", "Pappersformat"},
        {"Paper Size", "Pappersformat"},
        {"Page Region", "Sidområde"},
        {"Media Type", "Papperstyp"},
        {"Paper Type", "Papperstyp"},
        {"Media Source", "Pappersfack"},
        {"Paper Source", "Pappersfack"},
        {"Input Slot", "Pappersfack"},
        {"Input Tray", "Pappersfack"},
        {"Output Bin", "Utmatningsfack"},
        {"Output Tray", "Utmatningsfack"},
        {"Resolution", "Upplösning"},
        {"Output Resolution", "Upplösning"},
        {"Print Quality", "Utskriftskvalitet"},
        {"Quality", "Kvalitet"},
        {"Color Model", "Färgmodell"},
        {"Colour Model", "Färgmodell"},
        {"Color Mode", "Färgläge"},
        {"Output Mode", "Utskriftsläge"},
        {"Printout Mode", "Utskriftsläge"},
        {"Duplex", "Dubbelsidig utskrift"},
        {"2-Sided Printing", "Dubbelsidig utskrift"},
        {"Two-Sided", "Dubbelsidig utskrift"},
        {"Double-Sided Printing", "Dubbelsidig utskrift"},
        {"Print Color as Gray", "Skriv ut färg som grått"},
        {"Toner Saving", "Tonerbesparing"},
        {"Toner Save", "Tonerbesparing"},
        {"Economy Mode", "Sparläge"},
        {"Brightness", "Ljusstyrka"},
        {"Contrast", "Kontrast"},
        {"Saturation", "Mättnad"},
        {"Density", "Svärta"},
        {"Print Density", "Svärta"},
        {"Halftoning", "Rastrering"},
        {"Staple", "Häftning"},
        {"Stapling", "Häftning"},
        {"Collate", "Sortera"},
        {"Manual Feed", "Manuell matning"},
        // Their common choices.
        {"Default", "Standard"},
        {"Printer Default", "Skrivarens standard"},
        {"Auto", "Automatiskt"},
        {"Automatic", "Automatiskt"},
        {"Auto Select", "Automatiskt"},
        {"Auto-Select", "Automatiskt"},
        {"Automatically Select", "Automatiskt"},
        {"Plain", "Vanligt papper"},
        {"Plain Paper", "Vanligt papper"},
        {"Photo", "Foto"},
        {"Photo Paper", "Fotopapper"},
        {"Glossy", "Glättat papper"},
        {"Glossy Paper", "Glättat papper"},
        {"Glossy Photo Paper", "Glättat fotopapper"},
        {"Matte Paper", "Matt papper"},
        {"Transparency", "OH-film"},
        {"Transparencies", "OH-film"},
        {"Envelope", "Kuvert"},
        {"Envelopes", "Kuvert"},
        {"Labels", "Etiketter"},
        {"Cardstock", "Kartong"},
        {"Card Stock", "Kartong"},
        {"Thick", "Tjockt papper"},
        {"Heavy", "Tjockt papper"},
        {"Thin", "Tunt papper"},
        {"Recycled", "Returpapper"},
        {"Manual", "Manuell matning"},
        {"Multipurpose Tray", "Universalfack"},
        {"Multi-Purpose Tray", "Universalfack"},
        {"Upper Tray", "Övre facket"},
        {"Lower Tray", "Nedre facket"},
        {"Middle Tray", "Mellersta facket"},
        {"Main Tray", "Huvudfacket"},
        {"Face Down", "Textsidan nedåt"},
        {"Face Up", "Textsidan uppåt"},
        {"Gray", "Gråskala"},
        {"Grayscale", "Gråskala"},
        {"Greyscale", "Gråskala"},
        {"Black and White", "Svartvitt"},
        {"Black & White", "Svartvitt"},
        {"Monochrome", "Svartvitt"},
        {"Color", "Färg"},
        {"Colour", "Färg"},
        {"RGB Color", "Färg (RGB)"},
        {"CMYK Color", "Färg (CMYK)"},
        {"Draft", "Utkast"},
        {"Normal", "Normal"},
        {"High", "Hög"},
        {"Best", "Bästa"},
        {"Fast", "Snabb"},
        {"Standard", "Standard"},
        {"Off", "Av"},
        {"On", "På"},
        {"None", "Ingen"},
        {"Long Edge (Standard)", "Vänd på långsidan"},
        {"Short Edge (Flip)", "Vänd på kortsidan"},
        {"Long Edge", "Vänd på långsidan"},
        {"Short Edge", "Vänd på kortsidan"},
        {"Installed", "Installerad"},
        {"Not Installed", "Inte installerad"},
        {"True", "Ja"},
        {"False", "Nej"},
        {"Yes", "Ja"},
        {"No", "Nej"},
        {"US Letter", "US Letter"},
        {"US Legal", "US Legal"},
    };
    // A label may carry a colon that the table leaves out. "Page Size:" is looked up as "Page
    // Size" and comes back as "Pappersformat:". An unknown name must come back as the null string
    // it was given, without the colon, or the label would be reduced to a lone ":" instead of
    // keeping the driver's name.
    if (name.endsWith(':')) {
        const QString word = driverWord(name.chopped(1));
        return word.isEmpty() ? word : word + ':';
    }
    // What goes to the language file is the Swedish word, not the driver's English one, so "Media
    // Size" and "Paper Size" share the single entry "Pappersformat". With translation turned off,
    // TranslateText hands the Swedish word straight back.
    if (const auto word = words.constFind(name.trimmed()); word != words.constEnd())
        return TranslateText(*word);
    // Resolutions read the same in Swedish.
    static const QRegularExpression resolution("^\\d+ ?(x ?\\d+ ?)?dpi$",
                                               QRegularExpression::CaseInsensitiveOption);
    // Matches forms such as "600 dpi", "600x600dpi" and "1200 x 600 DPI". They bypass
    // TranslateText, which would otherwise append an entry to the language file for each
    // resolution that some driver offers.
    if (resolution.match(name.trimmed()).hasMatch())
        return name;
    // Numbered trays, which drivers name as "Tray 2".
    static const QRegularExpression tray("^Tray ?(\\d+)$");
    // Only the word "Fack" is translated and the number is added afterwards, so "Tray 2" and "Tray
    // 3" become "Fack 2" and "Fack 3" with one entry in the language file. The pattern takes
    // digits alone after the word: "Tray 2 (optional)" does not match and stays as the driver
    // wrote it.
    if (const auto match = tray.match(name.trimmed()); match.hasMatch())
        return TranslateText("Fack") + ' ' + match.captured(1);
    // A null string, not the name, means that no word was found. QCoreApplication::translate takes
    // null as "ask the next translator" and, when none of them answers, returns the source text,
    // which is how an unknown name keeps the driver's wording.
    return {};
}

/// The properties window of a print queue shows its driver's options under names that the driver
/// gives, in English for most drivers: those that are standard are shown in Swedish.
class DriverOptionNames : public QObject {
public:
    using QObject::QObject;

    // The filter sits on the application object, so it is called for the events of every object in
    // the user-interface thread. That is why the cheap comparison of the event type comes before
    // the class name is looked at.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The class is private to Qt and has no public header, so it is recognised by name through
        // the meta-object system. A match also proves that the object is a widget, which the
        // static cast depends on. The filter runs before the window handles its Show event, so the
        // words are exchanged before the user sees the options.
        if (event->type() == QEvent::Show && watched->inherits("QPrintPropertiesDialog"))
            translateOptions(*static_cast<QWidget*>(watched));
        // False lets the event go on to its receiver. True would swallow it, and as the filter
        // sees the whole application's events, that would stop windows from working.
        return false;
    }

private:
    // Goes through QCoreApplication instead of calling driverWord directly, because that call
    // turns a null answer back into the original text. "Duplex" gives "Dubbelsidig utskrift",
    // while a name that the driver invented comes back unchanged.
    static QString translated(const QString& text)
    {
        // The UTF-8 bytes are a temporary that lives until the end of this expression, which is
        // long enough, since the result is a string of its own. StandardTranslator::translate
        // decodes them as UTF-8 again, so names with accented letters survive the round trip.
        return QCoreApplication::translate(kDriverContext, text.toUtf8().constData());
    }

    /// The options stand in a scrolled page of their own, as label and choice rows in a box per group.
    static void translateOptions(QWidget& window)
    {
        // The search goes through all levels below the window, and only what lies inside a scroll
        // area is touched. Texts elsewhere in the window are Qt's own and are translated by the
        // ordinary lookups.
        for (const QScrollArea* area : window.findChildren<QScrollArea*>()) {
            QWidget* page = area->widget();
            if (!page || page->property(kDone).toBool())
                continue;
            // A window can be shown more than once, and each time brings a new Show event. Without
            // the mark, words already exchanged would be looked up again as if the driver had
            // given them. The mark is on the page and not on the window, so a page that is
            // replaced is still translated at the next showing.
            page->setProperty(kDone, true);
            for (QGroupBox* group : page->findChildren<QGroupBox*>())
                group->setTitle(translated(group->title()));
            for (QLabel* label : page->findChildren<QLabel*>())
                label->setText(translated(label->text()));
            // Only the visible text of each choice is replaced. Its position and the data stored
            // with it stay as they were, so code that reads those still finds the driver's choice
            // behind the Swedish word.
            for (QComboBox* choices : page->findChildren<QComboBox*>())
                for (int i = 0; i < choices->count(); ++i)
                    choices->setItemText(i, translated(choices->itemText(i)));
        }
    }

    // Name of the dynamic property that marks a finished page. A page without it yields an invalid
    // QVariant, which toBool() reads as false.
    static constexpr const char* kDone = "orvandTranslated";
};

/// Qt's own Swedish catalogue, with the module's words for the buttons and for what it lacks.
class StandardTranslator : public QTranslator {
public:
    // The result of loading is dropped on purpose: the tables work without the catalogue. When it
    // is missing, a text that the tables lack simply finds no answer here and stays in Qt's
    // English.
    explicit StandardTranslator(QObject* parent) : QTranslator(parent)
    {
        (void)load("qt_sv", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    // The base class calls itself empty when no catalogue was loaded, and installTranslator() then
    // sends no LanguageChange event, so windows already open would not be told to fetch their
    // texts anew. The tables always have something to offer, hence false in every case.
    bool isEmpty() const override { return false; }

    // Called by Qt for each text it looks up, whatever part of the program asks. The table below
    // is searched by source text alone: `context`, `comment` and `n` count only for driver names
    // and for the catalogue. One English text therefore gets one Swedish word in all of Qt's
    // dialogs, and a new row affects each place that uses the same text.
    QString translate(const char* context, const char* source, const char* comment, int n) const override
    {
        // Driver names are settled here and never reach the table below, as the same English word
        // can need another form there: "None" is "Ingen" as a driver's choice but "Inget" among
        // the banner pages. The comparison is by content, since the caller's context may be
        // another pointer to equal characters.
        if (qstrcmp(context, kDriverContext) == 0)
            return driverWord(QString::fromUtf8(source));
        // Keys are Qt's source texts, character for character, with line feeds and closing spaces
        // such as the one in "Show ", but without any '&'. Placeholders like %1 must appear in the
        // Swedish text too, because the caller fills them in after the lookup. For the same reason
        // the language file receives "%1 finns redan." with its placeholder and not the name of
        // the user's file.
        static const QHash<QByteArray, QString> words{
            {"OK", "OK"},
            {"Cancel", "Avbryt"},
            {"Yes", "Ja"},
            {"No", "Nej"},
            {"Close", "Stäng"},
            {"Open", "Öppna"},
            {"Save", "Spara"},
            {"Choose", "Välj"},
            {"Undo", "Ångra"},
            {"Redo", "Gör om"},
            {"Cut", "Klipp ut"},
            {"Copy", "Kopiera"},
            {"Paste", "Klistra in"},
            {"Delete", "Radera"},
            {"Select All", "Markera allt"},
            {"Computer", "Dator"},
            {"Name", "Namn"},
            {"Folder", "Katalog"},
            {"Size", "Storlek"},
            {"Type", "Typ"},
            {"Date Modified", "Ändrad"},
            {"Directory:", "Katalog:"},
            {"Files of type:", "Filtyp:"},
            {"All Files (*)", "Alla filer (*)"},
            {"Look in:", "Leta i:"},
            {"Select Color", "Välj färg"},
            {"Pick Screen Color", "Hämta färg från skärmen"},
            // The print and page set-up dialogs.
            {"Print", "Skriv ut"},
            {"Name:", "Namn:"},
            {"Properties", "Egenskaper"},
            {"Location:", "Plats:"},
            {"Type:", "Typ:"},
            {"Output file:", "Fil:"},
            {"Print to File (PDF)", "Skriv till fil (PDF)"},
            {"Local file", "Lokal fil"},
            {"Write PDF file", "PDF-fil"},
            {"Options >>", "Alternativ >>"},
            {"Options <<", "Alternativ <<"},
            {"Options", "Alternativ"},
            {"Copies", "Kopior"},
            {"Copies:", "Antal:"},
            {"Print range", "Intervall"},
            {"Print all", "Alla sidor"},
            {"Pages from", "Från sida"},
            {"Pages", "Sidor"},
            {"to", "till"},
            {"Page Set:", "Urval:"},
            {"All Pages", "Alla sidor"},
            {"Odd Pages", "Udda sidor"},
            {"Even Pages", "Jämna sidor"},
            {"Output Settings", "Utmatning"},
            {"Collate", "Sortera"},
            {"Reverse", "Omvänd ordning"},
            {"Color Mode", "Färgläge"},
            {"Color", "Färg"},
            {"Grayscale", "Gråskala"},
            {"Double Sided Printing", "Dubbelsidigt"},
            {"Off", "Av"},
            {"Long side binding", "Vänd på långsidan"},
            {"Short side binding", "Vänd på kortsidan"},
            {"Printer Properties", "Skrivarens egenskaper"},
            {"Page Setup", "Utskriftsformat"},
            {"Page", "Sida"},
            {"Paper", "Papper"},
            {"Page size:", "Format:"},
            {"Width:", "Bredd:"},
            {"Height:", "Höjd:"},
            {"Paper source:", "Fack:"},
            {"Orientation", "Orientering"},
            {"Portrait", "Stående"},
            {"Landscape", "Liggande"},
            {"Margins", "Marginaler"},
            {"Millimeters (mm)", "Millimeter (mm)"},
            {"Inches (in)", "Tum (in)"},
            {"Page Layout", "Sidlayout"},
            {"Pages per sheet:", "Sidor per ark:"},
            {"Left to Right, Top to Bottom", "Radvis från vänster"},
            {"Page order:", "Sidordning:"},
            {"Left to Right, Bottom to Top", "Radvis från vänster, nedifrån"},
            {"Right to Left, Top to Bottom", "Radvis från höger"},
            {"Right to Left, Bottom to Top", "Radvis från höger, nedifrån"},
            {"Top to Bottom, Left to Right", "Kolumnvis från vänster"},
            {"Top to Bottom, Right to Left", "Kolumnvis från höger"},
            {"Bottom to Top, Left to Right", "Kolumnvis från vänster, nedifrån"},
            {"Bottom to Top, Right to Left", "Kolumnvis från höger, nedifrån"},
            // Numbers and units that read the same in Swedish.
            {"1 (1x1)", "1 (1x1)"},
            {"2 (2x1)", "2 (2x1)"},
            {"4 (2x2)", "4 (2x2)"},
            {"6 (2x3)", "6 (2x3)"},
            {"9 (3x3)", "9 (3x3)"},
            {"16 (4x4)", "16 (4x4)"},
            {"A4", "A4"},
            {"mm", "mm"},
            {"...", "..."},
            {"Current Page", "Aktuell sida"},
            {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by "
             "a "
             "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             "Ange sidor eller intervall åtskilda med kommatecken. Ett intervall anges med två tal och ett "
             "bindestreck mellan dem. Till exempel skriver 3,5-7,9 ut sidorna 3, 5, 6, 7 och 9."},
            {"Preview", "Förhandsgranskning"},
            {"Form", "Formulär"},
            {"Reverse landscape", "Omvänt liggande"},
            {"Reverse portrait", "Omvänt stående"},
            {"Points (pt)", "Punkter (pt)"},
            {"Pica (P̸)", "Pica (P̸)"},
            {"Didot (DD)", "Didot (DD)"},
            {"Cicero (CC)", "Cicero (CC)"},
            {"Custom", "Anpassad"},
            {"Custom (%1mm x %2mm)", "Anpassad (%1 mm x %2 mm)"},
            {"left margin", "vänstermarginal"},
            {"right margin", "högermarginal"},
            {"top margin", "övre marginal"},
            {"bottom margin", "nedre marginal"},
            // What the print and page set-up windows say when they refuse what was entered.
            {"Invalid Pages Definition", "Felaktigt sidintervall"},
            {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
             "define ranges and make sure ranges do not intersect with each other.",
             "%1 är inte rätt skrivet. Skilj sidor och intervall åt med ',', ange ett intervall med '-' och "
             "se "
             "till att intervallen inte överlappar varandra."},
            {"Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those "
             "options off.",
             "Alternativen 'Sidor per ark' och 'Urval' kan inte användas samtidigt.\nStäng av ett av dem."},
            {"Duplex Settings Conflicts", "Motstridiga inställningar för dubbelsidig utskrift"},
            {"There are conflicts in duplex settings. Do you want to fix them?",
             "Inställningarna för dubbelsidig utskrift motsäger varandra. Vill du rätta dem?"},
            {"Advanced Option Conflicts", "Motstridiga avancerade alternativ"},
            {"There are conflicts in some advanced options. Do you want to fix them?",
             "Några av de avancerade alternativen motsäger varandra. Vill du rätta dem?"},
            {"Page Setup Conflicts", "Motstridiga inställningar för utskriftsformat"},
            {"There are conflicts in page setup options. Do you want to fix them?",
             "Inställningarna för utskriftsformat motsäger varandra. Vill du rätta dem?"},
            {"%1 is a directory.\nPlease choose a different file name.",
             "%1 är en katalog.\nVälj ett annat filnamn."},
            // The print system's own properties.
            {"Job Options", "Jobbalternativ"},
            {"Advanced", "Avancerat"},
            {"There are conflicts in some options. Please fix them.",
             "Några av alternativen motsäger varandra. Rätta dem."},
            {"Job", "Jobb"},
            {"Job Control", "Jobbstyrning"},
            {"Scheduled printing:", "Schemalagd utskrift:"},
            {"Print Immediately", "Skriv ut genast"},
            {"Hold Indefinitely", "Vänta tills vidare"},
            {"Day (06:00 to 17:59)", "Dag (06:00 till 17:59)"},
            {"Night (18:00 to 05:59)", "Natt (18:00 till 05:59)"},
            {"Second Shift (16:00 to 23:59)", "Andra skiftet (16:00 till 23:59)"},
            {"Third Shift (00:00 to 07:59)", "Tredje skiftet (00:00 till 07:59)"},
            {"Weekend (Saturday to Sunday)", "Helg (lördag till söndag)"},
            {"Specific Time", "Viss tid"},
            {"Billing information:", "Debiteringsuppgifter:"},
            {"Job priority:", "Jobbets prioritet:"},
            {"Banner Pages", "Försättsblad"},
            {"Start:", "Före:"},
            {"End:", "Efter:"},
            {"None", "Inget"},
            {"Standard", "Standard"},
            {"Unclassified", "Ej sekretessklassad"},
            {"Confidential", "Konfidentiell"},
            {"Classified", "Sekretessklassad"},
            {"Secret", "Hemlig"},
            {"Top Secret", "Kvalificerat hemlig"},
            // The file dialog's buttons, tips and columns.
            {"New Folder", "Ny katalog"},
            {"Create New Folder", "Skapa ny katalog"},
            {"Create a New Folder", "Skapa ny katalog"},
            {"Change to detail view mode", "Visa detaljer"},
            {"Change to list view mode", "Visa som lista"},
            {"Go back", "Tillbaka"},
            {"Go forward", "Framåt"},
            {"Go to the parent directory", "Till katalogen ovanför"},
            {"List of places and bookmarks", "Platser och bokmärken"},
            {"Sidebar", "Sidopanel"},
            {"Files", "Filer"},
            {"Show ", "Visa "},
            {"Drive", "Enhet"},
            {"HTML:", "HTML:"},
            // What the file window asks and says when something is done in it.
            {"Are you sure you want to delete '%1'?", "Vill du verkligen radera '%1'?"},
            {"'%1' is write protected.\nDo you want to delete it anyway?",
             "'%1' är skrivskyddad.\nVill du radera den ändå?"},
            {"Could not delete directory.", "Katalogen kunde inte raderas."},
            {"%1 already exists.\nDo you want to replace it?", "%1 finns redan.\nVill du ersätta den?"},
            {"%1\nFile not found.\nPlease verify the correct file name was given.",
             "%1\nFilen hittades inte.\nKontrollera att rätt filnamn angavs."},
            {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
             "%1\nKatalogen hittades inte.\nKontrollera att rätt katalognamn angavs."},
            {"Recent Places", "Senaste platser"},
            // Buttons that the program's windows may carry.
            {"Apply", "Verkställ"},
            {"Reset", "Återställ"},
            {"Restore Defaults", "Återställ standardvärden"},
            {"Help", "Hjälp"},
            {"Discard", "Kasta"},
            {"Save All", "Spara alla"},
            {"Abort", "Avbryt"},
            {"Retry", "Försök igen"},
            {"Ignore", "Ignorera"},
            {"Yes to All", "Ja till alla"},
            {"No to All", "Nej till alla"},
            // The font dialog's styles and writing systems.
            {"Normal", "Normal"},
            {"Italic", "Kursiv"},
            {"Oblique", "Lutande"},
            {"Any", "Alla"},
            {"Latin", "Latinsk"},
            {"Greek", "Grekisk"},
            {"Cyrillic", "Kyrillisk"},
            {"Armenian", "Armenisk"},
            {"Hebrew", "Hebreisk"},
            {"Arabic", "Arabisk"},
            {"Syriac", "Syrisk"},
            {"Thaana", "Thaana"},
            {"Devanagari", "Devanagari"},
            {"Bengali", "Bengali"},
            {"Gurmukhi", "Gurmukhi"},
            {"Gujarati", "Gujarati"},
            {"Oriya", "Oriya"},
            {"Tamil", "Tamil"},
            {"Telugu", "Telugu"},
            {"Kannada", "Kannada"},
            {"Malayalam", "Malayalam"},
            {"Sinhala", "Singalesisk"},
            {"Thai", "Thailändsk"},
            {"Lao", "Laotisk"},
            {"Tibetan", "Tibetansk"},
            {"Myanmar", "Burmesisk"},
            {"Georgian", "Georgisk"},
            {"Khmer", "Khmer"},
            {"Simplified Chinese", "Förenklad kinesiska"},
            {"Traditional Chinese", "Traditionell kinesiska"},
            {"Japanese", "Japanska"},
            {"Korean", "Koreanska"},
            {"Vietnamese", "Vietnamesiska"},
            {"Symbol", "Symboler"},
            {"Ogham", "Ogham"},
            {"Runic", "Runor"},
            {"N'Ko", "N'Ko"},
        };
        // The '&' that marks a shortcut letter is removed before the lookup, so "&Save" and "Save"
        // both find "Spara", which then has no shortcut letter. A key written with an '&' could
        // never be found. The search is for the whole text and heeds case.
        const auto word = words.constFind(QByteArray(source).replace('&', ""));
        // The catalogue is asked with the untouched source, because its own keys contain the '&'.
        // Its answer does not go through TranslateText, so only words from the tables end up in
        // the language file. A null answer from the catalogue leaves the text to the next
        // translator.
        return word != words.constEnd() ? TranslateText(*word)
                                        : QTranslator::translate(context, source, comment, n);
    }
};

// Both objects are children of the application, which deletes them if it ends first. QPointer then
// turns null by itself, so neither the check at installation nor a later deletion meets a dangling
// pointer.
QPointer<QTranslator> installed;
QPointer<QObject> driverNames;

} // namespace

// The application object must exist already, since it becomes the parent of both helpers and the
// event filter is installed on it.
void installStandardTexts()
{
    // A second translator would take over the pointer, and removeStandardTexts could then no
    // longer reach the first one.
    if (installed)
        return;
    installed = new StandardTranslator(QCoreApplication::instance());
    // Qt asks the translator installed last first, so these words go before those of translators
    // that were already there.
    QCoreApplication::installTranslator(installed);
    // Comes after the translator, as the filter has no words of its own and relies on the
    // translator to answer in the driver context.
    driverNames = new DriverOptionNames(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(driverNames);
}

// The application would otherwise keep calling virtual functions whose code has gone with the
// module. May be called without an earlier installation, as deleting a null pointer does nothing,
// and installStandardTexts can be called again afterwards because both pointers are null by then.
void removeStandardTexts()
{
    // The destructor of QTranslator takes it off the application's list, and Qt likewise drops an
    // event filter that is destroyed, so neither needs an explicit removal first.
    delete installed;
    delete driverNames;
}

} // namespace orvand
