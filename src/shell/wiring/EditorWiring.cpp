#include "acquisition/dicom/DicomIntake.h"
#include "archive/Archive.h"
#include "editor/window/TBildEditorForm3.h"
#include "records/manager/TDicomImageManager.h"
#include "shell/module/Module.h"
#include "shell/wiring/Wiring.h"

namespace orvand {

void wireEditor(Module& module)
{
    auto& manager = module.feature<TDicomImageManager>();
    auto& intake = module.feature<DicomIntake>();
    manager.editorCreator = [&manager, &intake] {
        return new TBildEditorForm3(manager, std::bind_front(&DicomIntake::renumber, &intake));
    };
    module.archive().hooks().createEditor = [&manager](std::shared_ptr<UlvImageData> record) {
        TBildEditorForm* editor = manager.CreateBildEditor();
        editor->SetImage(std::move(record));
        return editor;
    };
}

} // namespace orvand
