#include "host/app/HostApplication.h"
#include "host/app/HostOptions.h"
#include "host/app/HostProgram.h"

#include <QTimer>

int main(int argc, char** argv)
{
    const orvand::HostApplication application(argc, argv);
    orvand::HostProgram program(orvand::HostOptions::fromCommandLine(application.arguments()));
    QTimer::singleShot(0, &program, &orvand::HostProgram::start);
    return application.exec();
}
