#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/panels/PanelIntake.h"
#include "acquisition/xray/XrayCapture.h"
#include "admin/register/RegisterHooks.h"
#include "archive/Archive.h"
#include "archive/groupings/tab/GroupingMenus.h"
#include "archive/groupings/tab/GroupingTabs.h"
#include "core/prompts/Guarded.h"
#include "core/translation/Translation.h"
#include "output/groups/GroupOutputMenus.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

#include <QMenu>

namespace orvand {

namespace {

GroupPictures picturesOf(const QPointer<GroupingView>& page, const QPointer<GroupPanelView>& panel)
{
    return {.thisGroup = [panel] { return panel ? panel->pictures() : std::vector<Thumbnail>(); },
            .allVisible = [page] { return page ? page->shownPictures() : std::vector<Thumbnail>(); }};
}

void addXrayMenu(QMenu& menu, const PanelTarget& target, Module& module)
{
    auto& xray = module.feature<XrayCapture>();
    auto& intake = module.feature<PanelIntake>();
    QMenu* programs = menu.addMenu(TranslateText("Lägg till röntgenbild"));
    programs->setObjectName("panelXrayMenu");
    programs->setToolTipsVisible(true);
    for (const XrayModule& program : xrayModules()) {
        const auto run = [&module, &xray, &intake, target, program] {
            // An exposure is not to be made for a panel that cannot take it.
            if (target.patient == module.archive().patientNr() && intake.mayStore(target))
                xray.RunXRayModule(
                    program, target.panel.Modality, target.panel.SopKlass,
                    [&](const QString& path) { intake.SaveFileToBildGrupp(target, path, true); });
        };
        QAction* entry = programs->addAction(QString(program.name).replace('&', "&&"));
        entry->setToolTip(program.path);
        // Queued, since the menu may be gone before the program ends.
        QObject::connect(
            entry, &QAction::triggered, &xray, [run] { guarded("Följande fel har uppstått: ", run); },
            Qt::QueuedConnection);
    }
    programs->setEnabled(!programs->isEmpty());
}

} // namespace

void wireGroupings(Module& module)
{
    Archive& archive = module.archive();
    auto& dicom = module.feature<DicomIntake>();
    auto& intake = module.add<PanelIntake>(archive, dicom);

    auto& menus = module.add<GroupingMenus>(archive);
    menus.addFiles = std::bind_front(&PanelIntake::chooseAndStoreFiles, &intake);
    menus.addIntakeCommands = [&module](QMenu& menu, const PanelTarget& target) {
        addXrayMenu(menu, target, module);
    };
    menus.addOutputCommands = [&module](QMenu& menu, GroupingView& page, const PanelTarget& target) {
        addGroupOutputMenus(menu, module.context(), target.patient, picturesOf(&page, target.view),
                            &module.window());
    };

    archive.setGroupingTabs(std::make_unique<GroupingTabs>(
        archive, module.feature<TDicomImageManager>().shared_from_this(), menus,
        GroupingHooks{.storeFiles = std::bind_front(&PanelIntake::storeFiles, &intake),
                      .storeThumbnail = std::bind_front(&PanelIntake::GruppImageDragDrop, &intake),
                      .beginDicomSeries = std::bind_front(&DicomIntake::beginSeries, &dicom)}));
    module.feature<RegisterHooks>().archiveArea = std::bind_front(&Archive::tabArea, &archive);
}

} // namespace orvand
