#pragma once
// Every outside program that a test starts is found here, by the Debian package that provides it. A
// program whose package scripts/packages.txt does not list for running or testing fails the test at once,
// naming that package: a machine that has only what the list installs would not have it, however
// complete this one is.

#include <QList>
#include <QString>

#include <stdexcept>

namespace orvand {

/// Thrown for a program that the tests may not rely on. Not an orvand::Error, so that no test that
/// expects the program under test to fail takes it for that failure.
class UnlistedProgram : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The path that the Debian package installs the program as, so that no other program of that name
/// earlier on the search path stands in for it. Throws UnlistedProgram.
QString outsideProgram(const QString& name);
/// The same against another package list.
QString outsideProgram(const QString& name, const QString& packageList);

/// Every program that tests may start, each with the package that provides it.
QList<std::pair<QString, QString>> outsidePrograms();

} // namespace orvand
