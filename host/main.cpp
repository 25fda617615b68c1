#include "host/app/HostApplication.h"
#include "host/app/HostOptions.h"
#include "host/app/HostProgram.h"

#include <QTimer>

int main(int argc, char** argv)
{
    // These only print, and must work where there is no display.
    if (orvand::HostOptions::asksOnlyForText(argc, argv)) {
        const QCoreApplication application(argc, argv);
        orvand::HostApplication::describe();
        orvand::HostOptions::fromCommandLine(application.arguments());
        return 0;
    }
    const orvand::HostApplication application(argc, argv);
    orvand::HostProgram program(orvand::HostOptions::fromCommandLine(application.arguments()));
    QTimer::singleShot(0, &program, &orvand::HostProgram::start);
    return application.exec();
}
