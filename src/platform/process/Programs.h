#pragma once
// Starting other programs and handing documents to the desktop. Programs always start from an
// argument vector, so no text from outside is ever read by a shell.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace orvand {

/// Starts the program in its own folder and leaves it running; false when it cannot be started.
bool startProgram(const QString& program, const QStringList& arguments = {});

/// Runs the program to its end and returns its exit code; 1 when it cannot be started or crashes.
/// Windows keep painting meanwhile but take no input.
int RunAndWait(const QString& program, const QStringList& arguments = {});

/// True for programs, scripts and launchers, judged by both name and content.
bool isExecutableOrLauncher(const QString& path);

/// Opens a document or folder in the user's preferred program. False for a missing file, for
/// anything that would run as a program, and when the desktop has no handler.
bool shellOpen(const QString& path);

/// Opens an http or https address in the browser; any other scheme gives false.
bool openWebAddress(const QUrl& address);

} // namespace orvand
