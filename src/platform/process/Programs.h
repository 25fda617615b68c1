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

/// True for a picture, a video or a document whose content is what its name says: the only files
/// that the desktop is handed, so that a file planted in a shared folder is never run.
bool isDesktopDocument(const QString& path);

/// Opens a folder, or a file that isDesktopDocument allows, in the user's preferred program. False
/// for anything else and when the desktop has no handler.
bool shellOpen(const QString& path);

/// Opens an http or https address in the browser; any other scheme gives false.
bool openWebAddress(const QUrl& address);

} // namespace orvand
