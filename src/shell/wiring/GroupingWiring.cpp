#include "acquisition/dicom/DicomIntake.h"
#include "acquisition/panels/PanelIntake.h"
#include "admin/register/RegisterHooks.h"
#include "archive/Archive.h"
#include "archive/groupings/tab/GroupingMenus.h"
#include "archive/groupings/tab/GroupingTabs.h"
#include "output/groups/GroupOutputMenus.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

namespace {

GroupPictures picturesOf(const QPointer<GroupingView>& page, const QPointer<GroupPanelView>& panel)
{
    return {.thisGroup = [panel] { return panel ? panel->pictures() : std::vector<Thumbnail>(); },
            .allVisible = [page] { return page ? page->shownPictures() : std::vector<Thumbnail>(); }};
}

} // namespace

void wireGroupings(Module& module)
{
    Archive& archive = module.archive();
    auto& dicom = module.feature<DicomIntake>();
    auto& intake = module.add<PanelIntake>(archive, dicom);

    auto& menus = module.add<GroupingMenus>(archive);
    menus.addFiles = std::bind_front(&PanelIntake::chooseAndStoreFiles, &intake);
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
