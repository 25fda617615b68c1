#pragma once
// The numbers by which the configuration tables name transfer syntaxes. Any number from -1 to 30
// may be cast to this; one that cannot be written gives explicit little endian.

namespace orvand {

enum class TransferCode : int {
    Unknown = -1, ///< When writing: keep the object's own syntax.
    LittleEndianImplicit = 0,
    LittleEndianExplicit = 2,
    BigEndianExplicit = 3,
    JpegBaseline = 4,
    JpegExtended = 5,
    JpegLossless = 11,
    JpegLosslessSV1 = 21,
    RleLossless = 22,
    JpegLsLossless = 23,
    JpegLsLossy = 24,
    Deflated = 25,
    Jpeg2000Lossless = 26,
    Jpeg2000 = 27,
    Last = 30,
};

} // namespace orvand
