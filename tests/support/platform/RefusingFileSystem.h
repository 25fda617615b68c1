#pragma once
// Tests of files that must also hold where the file system refuses unnamed files, as a network share
// does, or links of a descriptor itself, as the system does for a user without privilege. Such tests run
// once more, in a process of their own, with those calls refused.

#include <QStringList>

namespace orvand {

/// What the file system refuses in this run: "links", "share" (unnamed files, and writing a locked file,
/// as a Windows share does), or nothing.
QString refusedByFileSystem();

/// Runs this test program's tests that match `filter` anew under each refusal, and expects them to pass.
void expectToPassWhereTheFileSystemRefuses(const QString& filter,
                                           const QStringList& refusals = {"links", "share"});

/// The folder's file names, hidden ones included, where a draft's hidden name reads "(draft)".
QStringList namesIn(const QString& folder);

/// What a folder shows of a draft that is being written: nothing, where there are unnamed files.
QStringList draftsSeen();

} // namespace orvand
