#include "core/translation/StandardTexts.h"

#include "core/translation/Translation.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace orvand {

namespace {

/// Qt's own Swedish catalogue, with the module's words for the buttons and for what it lacks.
class StandardTranslator : public QTranslator {
public:
    explicit StandardTranslator(QObject* parent) : QTranslator(parent)
    {
        (void)load("qt_sv", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* comment, int n) const override
    {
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
        };
        const auto word = words.constFind(QByteArray(source).replace('&', ""));
        return word != words.constEnd() ? TranslateText(*word)
                                        : QTranslator::translate(context, source, comment, n);
    }
};

QPointer<QTranslator> installed;

} // namespace

void installStandardTexts()
{
    if (installed)
        return;
    installed = new StandardTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

void removeStandardTexts()
{
    delete installed;
}

} // namespace orvand
