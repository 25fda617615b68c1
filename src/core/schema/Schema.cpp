#include "core/schema/Schema.h"

#include "core/prompts/Guarded.h"
#include "core/schema/SchemaSteps.h"
#include "core/site/FieldCounters.h"
#include "core/translation/Translation.h"
#include "platform/database/Transaction.h"

namespace orvand {
namespace {

/// The message of the first step that fails.
std::optional<QString> runSteps(Connection& db, const QList<SchemaStep>& steps)
{
    for (const SchemaStep& step : steps) {
        try {
            if (step.isNeeded(db))
                step.apply(db);
        } catch (const Error& error) {
            return step.failureText() + "\r\r" + error.message();
        }
    }
    return {};
}

/// The steps before a failed one are kept, but the version stays as it was.
std::optional<QString> runStage(Connection& db, const SchemaStage& stage)
{
    try {
        Transaction transaction(db);
        takeSchemaTurn(db);
        const auto& version = stage.version;
        std::optional<QString> problem;
        if (!version || GetFieldCounter(db, version->section, version->key) < version->number) {
            problem = runSteps(db, stage.steps);
            if (version && !problem)
                SetFieldCounter(db, version->section, version->key, version->number);
        }
        transaction.commit();
        return problem;
    } catch (const Error& error) {
        return failureText("Följande DATABASFEL har uppstått: ", error);
    }
}

} // namespace

SchemaResult upgradeSchema(Connection& db)
{
    SchemaResult result;
    for (const SchemaStage& stage : schemaStages()) {
        const bool dicom = stage.subject == SchemaStage::Subject::Dicom;
        if (!result.usable || (dicom && !result.dicomAvailable))
            continue;
        const std::optional<QString> problem = runStage(db, stage);
        if (!problem)
            continue;
        if (dicom) {
            result.dicomAvailable = false;
            result.problems << TranslateText("Det gick inte att skapa DICOM-tabellerna i databasen!\r"
                                             "Kontakta Ulvenor AB!") +
                                   "\r\r" + *problem;
        } else {
            result.usable = !stage.version;
            result.problems << *problem;
        }
    }
    return result;
}

void seedArchiveTabs(Connection& db, const QStringList& captions)
{
    Transaction transaction(db);
    takeSchemaTurn(db);
    if (!db.exists("SELECT 1 FROM FIELDCOUNTERS WHERE TABLENAME = 'ARKIVFLIKAR'")) {
        for (int index = 0; index < captions.size(); ++index)
            db.insert("FIELDCOUNTERS",
                      {{"TABLENAME", "ARKIVFLIKAR"}, {"FIELDNAME", captions[index]}, {"COUNTER", index}});
    }
    transaction.commit();
}

} // namespace orvand
