#pragma once
// Where an open DICOM object is saved, and in which transfer syntax.

#include "records/sources/ImageHandler.h"

#include <array>

namespace orvand {

class EditorDocument;
class TDicomImageManager;

struct TransferSyntaxChoice {
    TransferCode code;
    const char* caption;
};

inline constexpr std::array<TransferSyntaxChoice, 6> kTransferSyntaxChoices{
    {{TransferCode::Deflated, "Packad (ZLIB - oförstörande)"},
     {TransferCode::Jpeg2000Lossless, "JPEG2000 (oförstörande)"},
     {TransferCode::Jpeg2000, "JPEG2000 (75% lite förstörande)"},
     {TransferCode::RleLossless, "RLE (oförstörande)"},
     {TransferCode::JpegLosslessSV1, "JPEG (lite förstörande)"},
     {TransferCode::LittleEndianImplicit, "Opackad"}}};

/// The sources that accept objects.
std::vector<ImageHandler*> saveTargets(TDicomImageManager& manager);

/// The user's choice, else the site's default if that accepts objects, else the record's own source.
/// Null when there is none.
ImageHandler* saveTarget(const EditorDocument& document, TDicomImageManager& manager);

/// The target's rule for grey or for colour, whichever the saved object will be.
StorageRule storageRule(const EditorDocument& document, const ImageHandler* target);

/// The user's choice, else the rule's.
TransferCode ChosenTransferSyntax(const EditorDocument& document, const ImageHandler* target);

} // namespace orvand
