/*
 * Turns the command line into a HostOptions, or ends the process with a message when the arguments
 * make no sense. fromCommandLine does the full parsing; asksOnlyForText looks at the raw
 * arguments, so it can be asked before there is an application object.
 */
#include "host/app/HostOptions.h"

#include "host/demo/DemoPatients.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace orvand {

namespace {

[[noreturn]] void refuse(const QString& reason)
{
    std::fprintf(stderr, "orvand: %s\n", qPrintable(reason));
    std::exit(2);
}

// Gives 0 for an option that is not there. Text that is no number also converts to 0, so
// "--patient abc" is refused just like "--patient 0".
int numberOf(const QCommandLineParser& parser, const QString& option)
{
    const int number = parser.value(option).toInt();
    if (parser.isSet(option) && number <= 0)
        refuse("--" + option + " takes a positive number");
    return number;
}

} // namespace

QString standardDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orvand";
}

HostOptions HostOptions::fromCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Orvand: the pictures of a dental practice.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {"demo", "Open a throw-away site with invented patients."},
        {"data-dir", "Keep the site's database and pictures in <folder>.", "folder", standardDataFolder()},
        {"patient", "Open the patient with this <number> after the log-in.", "number"},
        {"picture", "Also open the patient's picture with this <number>.", "number"},
    });
    parser.process(arguments);
    // A picture number is only looked up together with a patient, and the demo's own patient does
    // not count as one named here.
    if (parser.isSet("picture") && !parser.isSet("patient"))
        refuse("--picture needs --patient");
    const bool demo = parser.isSet("demo");
    const int patient = numberOf(parser, "patient");
    // A relative folder is resolved against the current directory now, so later changes of
    // directory do not move the site.
    return {.demo = demo,
            .dataFolder = QDir(parser.value("data-dir")).absolutePath(),
            .patient = patient == 0 && demo ? kDemoPatient : patient,
            .picture = numberOf(parser, "picture")};
}

bool HostOptions::asksOnlyForText(int argc, const char* const* argv)
{
    static const QStringList texts{"-h", "-?", "--help", "--help-all", "-v", "--version"};
    for (int i = 1; i < argc; ++i) {
        if (texts.contains(QString::fromLocal8Bit(argv[i])))
            return true;
    }
    return false;
}

} // namespace orvand
