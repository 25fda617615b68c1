#pragma once
// The module's schema: stages of steps, in the order in which they run.

#include "core/schema/SchemaStep.h"

namespace orvand {

struct SchemaStage {
    enum class Subject { Module, Dicom };
    struct Version {
        QString section;
        QString key;
        int number = 0;
    };

    Subject subject;
    /// Stored when all steps have succeeded, and the stage is passed over from then on. A stage
    /// without one is tested at every start.
    std::optional<Version> version;
    QList<SchemaStep> steps;
};

QList<SchemaStage> schemaStages();

/// The first rows of DICOMTAGS, DICOMSOPCLASSES and DICOMMODALITIES, written into empty tables only.
void seedDicomTables(Connection& db);

} // namespace orvand
