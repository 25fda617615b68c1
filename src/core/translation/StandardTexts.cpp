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
