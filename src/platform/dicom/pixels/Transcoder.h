#pragma once
// Private to the adapter: changes the compression of an object's pixel data, with DCMTK's codecs
// and with our own for JPEG 2000.

class DcmDataset;

namespace orvand::toolkit {

struct Jpeg2000Settings {
    int ratePercent = 0;
    bool colourConversion = true;
};

/// Brings the data set into `syntax` (an E_TransferSyntax) or, where these pixels cannot be coded
/// that way, into explicit little endian. Its getCurrentXfer() then tells which.
void transcode(DcmDataset& dataset, int syntax, const Jpeg2000Settings& settings);

} // namespace orvand::toolkit
