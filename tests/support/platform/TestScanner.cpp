/*
 * Writes SANE's driver list and the test driver's settings into the folder that SANE_CONFIG_DIR
 * names, which must be set beforehand.
 */
#include "support/platform/TestScanner.h"

#include "platform/files/Files.h"

namespace orvand {

QString useTestScanner(const QByteArray& moreSettings)
{
    const QString folder = qEnvironmentVariable("SANE_CONFIG_DIR");
    replaceFile(folder + "/dll.conf", "test\n");
    // The additions follow the system's own settings.
    replaceFile(folder + "/test.conf", readFile("/etc/sane.d/test.conf") +
                                           "\ntest-picture \"Color pattern\"\n" + moreSettings + '\n');
    return "Noname frontend-tester";
}

} // namespace orvand
