#pragma once
// Opens an image record in the editor. The archive, the grouping panels and the reports share this step.

#include "archive/grid/Thumbnail.h"

#include <QPoint>

#include <functional>
#include <optional>

class QDialog;

namespace orvand {

/// Makes an editor window that holds the record and is not shown yet. It ends with an EditorOutcome, and
/// gives the record of a new picture its number when it stores it.
using EditorCreator = std::function<QDialog*(std::shared_ptr<UlvImageData>)>;

enum class EditorOutcome { NotShown = 0, Saved = 1, Closed = 2, Deleted = 3 };

struct EditorOptions {
    bool modal = true;
    /// The window's corner; without one the user's setting decides.
    std::optional<QPoint> position;
};

/// The thumbnail's own record, or a new one for its file.
std::shared_ptr<UlvImageData> recordOf(const Thumbnail& item);

/// An editor that is not modal counts as closed. Failures are reported here.
EditorOutcome ShowEditor(const EditorCreator& createEditor, const std::shared_ptr<UlvImageData>& record,
                         const EditorOptions& options = {});

/// Pictures and DICOM objects go to the editor, other files to their own programs.
EditorOutcome ShowEditor(const EditorCreator& createEditor, const Thumbnail& item,
                         const EditorOptions& options = {});

} // namespace orvand
