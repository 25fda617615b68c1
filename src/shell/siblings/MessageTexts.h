// The texts that travel with the suite's messages: tagged items, and a program's command line.
#pragma once

#include "core/context/SiblingPrograms.h"

#include <QString>

namespace orvand {

/// The text between the first start tag and the next end tag; empty when either is missing.
QString ExtractTaggedValue(const QString& startTag, const QString& endTag, const QString& text);

/// The value of the item "tag>value<tag".
QString taggedValue(const QString& tag, const QString& text);

/// A value can neither end its own item nor begin another: its angle brackets become ‹ and ›.
QString taggedText(const TaggedItems& items);

/// What a command line asks for.
struct CommandLineRequest {
    int patientNr = 0;
    int pictureNr = 0;
    QString personNr;
    QString patientFile;

    /// The first word names the program and is skipped.
    static CommandLineRequest parse(const QString& commandLine);
};

} // namespace orvand
