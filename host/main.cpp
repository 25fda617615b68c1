/*
 * Starts the host along one of two paths: options that ask for text are answered and the program
 * ends; otherwise the application, the options and HostProgram are built and the event loop runs.
 */
#include "host/app/DemoFolder.h"
#include "host/app/HostApplication.h"
#include "host/app/HostOptions.h"
#include "host/app/HostProgram.h"

#include "platform/Error.h"

#include <QTimer>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    // These only print, and must work where there is no display.
    if (orvand::HostOptions::asksOnlyForText(argc, argv)) {
        const QCoreApplication application(argc, argv);
        orvand::HostApplication::describe();
        orvand::HostOptions::fromCommandLine(application.arguments());
        return 0;
    }
    // Declared before the application and the program, so the demo folder is destroyed after both.
    std::optional<orvand::DemoFolder> demo;
    if (orvand::DemoFolder::wanted(argc, argv)) {
        try {
            demo.emplace();
        } catch (const orvand::Error& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    const orvand::HostApplication application(argc, argv);
    orvand::HostOptions options = orvand::HostOptions::fromCommandLine(application.arguments());
    if (demo)
        options.dataFolder = demo->path();
    orvand::HostProgram program(std::move(options));
    // Runs once exec() has started the event loop.
    QTimer::singleShot(0, &program, &orvand::HostProgram::start);
    return application.exec();
}
