#pragma once
// What can be done with a list of pictures. Every command asks its own questions, reports its own
// errors, does not throw, and leaves the active patient and the host's transaction alone.

#include "output/items/OutputItem.h"

class QWidget;

namespace orvand {

struct ModuleContext;

/// What fits on a printed page and in the comparison.
inline constexpr std::size_t kMostPicturesShown = 8;

/// One page on the photo printer; more than eight pictures are refused.
void printBilder(ModuleContext& context, const OutputItems& items, QWidget* parent);
/// The same page in a modal window.
void previewBilder(ModuleContext& context, const OutputItems& items, QWidget* parent);

/// Opens the first eight in a window that lives on beside `parent`, and goes with it. The caption names
/// the patient only when all the pictures are hers.
void JamforBilder(ModuleContext& context, const OutputItems& items, QWidget* parent);
/// Modal. Only the DICOM objects are shown when there are any.
void ShowSlideShow(const OutputItems& items, QWidget* parent);

/// Asks for a folder, writes a chain of pages with the patient register's data, and opens the folder.
void ExportToHtml(ModuleContext& context, const OutputItems& items, bool anonymous);
/// Files get their categories in the name; DICOM objects are saved whole.
void SaveToFolder(ModuleContext& context, const OutputItems& items);

} // namespace orvand
