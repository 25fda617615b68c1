/*
 * Takes the database through the stages from schemaStages() in order and sums up the result as
 * flags and messages. Each stage runs in its own transaction and under a lock shared by the
 * workstations; inside it, steps that are needed are applied one by one. A stage with a version is
 * skipped once its counter has reached that number. Database errors become text in the result
 * instead of leaving upgradeSchema.
 */
#include "core/schema/Schema.h"

#include "core/prompts/Guarded.h"
#include "core/schema/SchemaSteps.h"
#include "core/site/FieldCounters.h"
#include "core/translation/Translation.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

struct StageOutcome {
    /// Translated, one per failed step.
    QStringList problems;
    /// An essential step failed, and the steps after it were not tried.
    bool broken = false;
};

StageOutcome runSteps(Connection& db, const QList<SchemaStep>& steps)
{
    StageOutcome outcome;
    for (const SchemaStep& step : steps) {
        try {
            if (step.isNeeded(db))
                step.apply(db);
        } catch (const Error& error) {
            // A tolerated step also leaves its message here but lets the loop go on.
            outcome.problems << step.failureText() + "\r\r" + error.message();
            if (step.essential) {
                outcome.broken = true;
                break;
            }
        }
    }
    return outcome;
}

/// The steps before a failed one are kept, but the version stays as it was.
StageOutcome runStage(Connection& db, const SchemaStage& stage)
{
    try {
        Transaction transaction(db);
        // Before the version is read: a workstation that has waited for another then sees the
        // counter the other one committed and skips the stage.
        takeSchemaTurn(db);
        const auto& version = stage.version;
        StageOutcome outcome;
        if (!version || GetFieldCounter(db, version->section, version->key) < version->number) {
            outcome = runSteps(db, stage.steps);
            // A tolerated failure holds the version back too, which is what makes the stage run
            // again at the next start.
            if (version && outcome.problems.isEmpty())
                SetFieldCounter(db, version->section, version->key, version->number);
        }
        transaction.commit();
        return outcome;
    } catch (const Error& error) {
        // Reached when the turn, the counters or the commit fail, as runSteps catches the errors
        // of the steps themselves.
        return {{failureText("Följande DATABASFEL har uppstått: ", error)}, true};
    }
}

} // namespace

SchemaResult upgradeSchema(Connection& db)
{
    SchemaResult result;
    for (const SchemaStage& stage : schemaStages()) {
        const bool dicom = stage.subject == SchemaStage::Subject::Dicom;
        // Not a break, because a DICOM failure skips the later DICOM stages while the module's own
        // still run.
        if (!result.usable || (dicom && !result.dicomAvailable))
            continue;
        const StageOutcome outcome = runStage(db, stage);
        if (outcome.problems.isEmpty())
            continue;
        if (dicom) {
            result.dicomAvailable = false;
            result.problems << TranslateText("Det gick inte att skapa DICOM-tabellerna i databasen!\r"
                                             "Kontakta Ulvenor AB!") +
                                   "\r\r" + outcome.problems.join("\r\r");
        } else {
            // Cannot turn a false back to true, since stages are skipped once it is false. A
            // broken stage without a version leaves the module usable.
            result.usable = !(outcome.broken && stage.version);
            result.problems << outcome.problems;
        }
    }
    return result;
}

void seedArchiveTabs(Connection& db, const QStringList& captions)
{
    Transaction transaction(db);
    takeSchemaTurn(db);
    // Checked within the turn, so two workstations cannot both find the list missing. The captions
    // get COUNTER 0, 1, 2 and so on in the order given.
    if (!db.exists("SELECT 1 FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR'")) {
        for (int index = 0; index < captions.size(); ++index)
            db.insert("FIELDCOUNTERS",
                      {{"TABLENAME", "ARKIVFLIKAR"}, {"FIELDNAME", captions[index]}, {"COUNTER", index}});
    }
    transaction.commit();
}

} // namespace orvand
