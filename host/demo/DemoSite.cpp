/*
 * Builds the demonstration site on two connections: tables and first user go through one, the
 * invented content through a ModuleContext that holds both. createDemoSite() needs an empty
 * database and calls fillDemoSite() once the clinic and the user are in place.
 */
#include "host/demo/DemoSite.h"

#include "core/context/ModuleContext.h"
#include "core/site/FieldCounters.h"
#include "core/site/SiteSettings.h"
#include "host/demo/DemoAnnotations.h"
#include "host/demo/DemoArchives.h"
#include "host/demo/DemoDicom.h"
#include "host/demo/DemoGroupings.h"
#include "host/demo/DemoPatients.h"
#include "host/site/Site.h"
#include "platform/database/Connection.h"

#include <QScopeGuard>

namespace orvand {

void createDemoSite(const QString& connectionString, const QString& dataFolder)
{
    const auto settings = ConnectionSettings::fromString(connectionString);
    Connection standing(settings, Connection::Mode::Standing);
    Connection own(settings);
    standing.open();
    own.open();
    createSuiteTables(standing);
    seedNewSite(standing, {.userName = DemoUser::name,
                           .password = DemoUser::password,
                           .signatureCode = DemoUser::signatureCode,
                           .fullName = DemoUser::fullName,
                           .clinicName = "Demokliniken",
                           .dataFolder = dataFolder});

    ModuleContext context(standing, own);
    // The clinic number is the one that seedNewSite() gives its clinic, so the two must change
    // together.
    context.user = {.CurrentUserType = TUserTypes::utSystem,
                    .currentUser = 1,
                    .currentUserName = DemoUser::fullName,
                    .UserHasSignRights = true,
                    .CurrentKlinikNr = 1};
    setSiteConnection(&own);
    // Declared after `own`, so it runs before that connection is destroyed, also when filling
    // throws, and the site is not left pointing at a dead connection.
    const auto release = qScopeGuard([] { setSiteConnection(nullptr); });
    fillDemoSite(context);
    standing.commit();
}

void fillDemoSite(ModuleContext& context)
{
    SetFieldCounter(context.ownConnection, "PATLOCKABLE", "ONOFF", 1);
    addDemoPatients(context.ownConnection);
    addDemoArchives(context);
    addDemoDicomObjects(context);
    addDemoAnnotationLibrary(context.ownConnection);
    addDemoGroupings(context);
}

} // namespace orvand
