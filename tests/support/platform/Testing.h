#pragma once
// What nearly every test needs: readable Qt values in failures, and outside programs as witnesses.

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <ostream>
#include <sys/stat.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.left(200).toPercentEncoding(" ").toStdString() << " (" << bytes.size() << " bytes)";
}

namespace orvand {

/// Runs an outside program (see OutsidePrograms.h) to its end and returns its standard output. Throws
/// unless it exits with 0.
QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// Runs the event loop until the condition holds; false after a generous time-out.
[[nodiscard]] bool eventually(const std::function<bool()>& condition);

/// A new empty folder, removed when the test program ends.
QString scratchFolder();

/// The message of the Error that `work` throws, or "no error".
QString errorTold(const std::function<void()>& work);

/// A loopback TCP port that is free right now.
quint16 freePort();

/// The permission bits of a file or folder, setgid included; 0 when it is missing.
unsigned modeOf(const QString& path);

/// Lets every new file be made readable by everybody while it lives, as a careless login script
/// would, so that a test sees the modes that the program gives and not those that the umask leaves.
class PermissiveUmask {
public:
    PermissiveUmask() : old_(::umask(0)) {}
    ~PermissiveUmask() { ::umask(old_); }
    PermissiveUmask(const PermissiveUmask&) = delete;
    PermissiveUmask& operator=(const PermissiveUmask&) = delete;

private:
    mode_t old_;
};

} // namespace orvand
