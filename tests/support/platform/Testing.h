#pragma once
// What nearly every test needs: readable Qt values in failures, and outside programs as witnesses.

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <ostream>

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

/// A loopback TCP port that is free right now.
quint16 freePort();

} // namespace orvand
