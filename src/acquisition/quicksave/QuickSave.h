// "Spara bild(er) till patient": stores the active tab's red thumbnails in one go, and re-files the
// stored pictures that are marked.
#pragma once

namespace orvand {

class Archive;
struct Thumbnail;

/// Opens the window, filled in from the thumbnail that was clicked. Reports its own failures.
void quickSave(Archive& archive, const Thumbnail& clicked);

} // namespace orvand
