#pragma once
// The operating system's error texts as the user reads them. Every text that tells an errno comes from
// here, so that a read-only folder is told in the same language as a full disk, whatever the locale.

#include <QString>

class QProcess;

namespace orvand {

/// The Swedish text for an errno.
QString systemErrorText(int code);

/// The Swedish text for what Qt made of an errno, such as a file's errorString(); any other text is
/// returned as it is.
QString systemErrorText(const QString& qtText);

/// The Swedish text for the errno whose text a longer message carries, such as a library's message
/// that quotes it; empty when it carries none.
QString systemErrorWithin(const QString& message);

/// Why `process` did not start, such as a program that is missing or may not be run, in Swedish.
QString startFailureText(const QProcess& process);

} // namespace orvand
