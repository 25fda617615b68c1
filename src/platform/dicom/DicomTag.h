/*
 * Holds a DICOM tag as a small value that can be compared, ordered and used in constant
 * expressions, with constants for standard attributes. The constants carry numbers only; keyword
 * and value representation come from DicomDictionary. They stand in ascending order of tag, so a
 * new one has a single right place and a duplicate shows up beside its twin.
 */
#pragma once
// An attribute's group and element, and names for the attributes that the program itself uses.

#include <compare>
#include <cstdint>

namespace orvand {

// An aggregate with the group first: {0x0010, 0x0020} is group 0010, element 0020. An odd group
// marks a private attribute, which is what DicomDictionary::entries() tests.
struct DicomTag {
    std::uint16_t group = 0;
    std::uint16_t element = 0;

    // Compares the members in the order of their declaration, so (0008,103E) comes before
    // (0010,0010) although its element is larger. Swapping the two members would change the order
    // of DicomDictionary::entries(), which sorts by this.
    auto operator<=>(const DicomTag&) const = default;
};

namespace tags {
// Group 0002 is a file's meta header, which DICOM keeps apart from the data set that the other
// constants belong to.
inline constexpr DicomTag ImplementationVersionName{0x0002, 0x0013};
inline constexpr DicomTag SpecificCharacterSet{0x0008, 0x0005};
inline constexpr DicomTag SOPClassUID{0x0008, 0x0016};
inline constexpr DicomTag SOPInstanceUID{0x0008, 0x0018};
inline constexpr DicomTag StudyDate{0x0008, 0x0020};
inline constexpr DicomTag SeriesDate{0x0008, 0x0021};
inline constexpr DicomTag AcquisitionDate{0x0008, 0x0022};
inline constexpr DicomTag ContentDate{0x0008, 0x0023};
inline constexpr DicomTag AcquisitionDateTime{0x0008, 0x002A};
inline constexpr DicomTag StudyTime{0x0008, 0x0030};
inline constexpr DicomTag SeriesTime{0x0008, 0x0031};
inline constexpr DicomTag AcquisitionTime{0x0008, 0x0032};
inline constexpr DicomTag ContentTime{0x0008, 0x0033};
inline constexpr DicomTag AccessionNumber{0x0008, 0x0050};
// Part of a query or retrieve request and its answers, not of a stored image.
inline constexpr DicomTag QueryRetrieveLevel{0x0008, 0x0052};
inline constexpr DicomTag Modality{0x0008, 0x0060};
inline constexpr DicomTag ConversionType{0x0008, 0x0064};
inline constexpr DicomTag PresentationIntentType{0x0008, 0x0068};
inline constexpr DicomTag Manufacturer{0x0008, 0x0070};
inline constexpr DicomTag InstitutionName{0x0008, 0x0080};
inline constexpr DicomTag ReferringPhysicianName{0x0008, 0x0090};
inline constexpr DicomTag StationName{0x0008, 0x1010};
inline constexpr DicomTag StudyDescription{0x0008, 0x1030};
inline constexpr DicomTag SeriesDescription{0x0008, 0x103E};
inline constexpr DicomTag ManufacturerModelName{0x0008, 0x1090};
inline constexpr DicomTag PatientName{0x0010, 0x0010};
inline constexpr DicomTag PatientID{0x0010, 0x0020};
inline constexpr DicomTag PatientBirthDate{0x0010, 0x0030};
inline constexpr DicomTag PatientSex{0x0010, 0x0040};
inline constexpr DicomTag LastMenstrualDate{0x0010, 0x21D0};
inline constexpr DicomTag BodyPartExamined{0x0018, 0x0015};
inline constexpr DicomTag KVP{0x0018, 0x0060};
inline constexpr DicomTag SoftwareVersions{0x0018, 0x1020};
inline constexpr DicomTag ExposureTime{0x0018, 0x1150};
inline constexpr DicomTag ImagerPixelSpacing{0x0018, 0x1164};
inline constexpr DicomTag XRayTubeCurrentInmA{0x0018, 0x9330};
inline constexpr DicomTag StudyInstanceUID{0x0020, 0x000D};
inline constexpr DicomTag SeriesInstanceUID{0x0020, 0x000E};
inline constexpr DicomTag StudyID{0x0020, 0x0010};
inline constexpr DicomTag SeriesNumber{0x0020, 0x0011};
inline constexpr DicomTag InstanceNumber{0x0020, 0x0013};
inline constexpr DicomTag PatientOrientation{0x0020, 0x0020};
inline constexpr DicomTag Laterality{0x0020, 0x0060};
// This count and the next are worked out by the server for a query's answer; they are not stored
// in the images.
inline constexpr DicomTag NumberOfPatientRelatedInstances{0x0020, 0x1204};
inline constexpr DicomTag NumberOfSeriesRelatedInstances{0x0020, 0x1209};
inline constexpr DicomTag ImageComments{0x0020, 0x4000};
inline constexpr DicomTag SamplesPerPixel{0x0028, 0x0002};
inline constexpr DicomTag PhotometricInterpretation{0x0028, 0x0004};
inline constexpr DicomTag PlanarConfiguration{0x0028, 0x0006};
inline constexpr DicomTag NumberOfFrames{0x0028, 0x0008};
inline constexpr DicomTag Rows{0x0028, 0x0010};
inline constexpr DicomTag Columns{0x0028, 0x0011};
inline constexpr DicomTag PixelSpacing{0x0028, 0x0030};
inline constexpr DicomTag ZoomFactor{0x0028, 0x0031};
inline constexpr DicomTag BitsAllocated{0x0028, 0x0100};
inline constexpr DicomTag BitsStored{0x0028, 0x0101};
inline constexpr DicomTag HighBit{0x0028, 0x0102};
inline constexpr DicomTag PixelRepresentation{0x0028, 0x0103};
inline constexpr DicomTag WindowCenter{0x0028, 0x1050};
inline constexpr DicomTag WindowWidth{0x0028, 0x1051};
// A stored pixel value times the slope plus this intercept gives the output value: 1000 with slope
// 1 and intercept -1024 gives -24. The window's center and width apply to that result, not to the
// stored value.
inline constexpr DicomTag RescaleIntercept{0x0028, 0x1052};
inline constexpr DicomTag RescaleSlope{0x0028, 0x1053};
inline constexpr DicomTag LossyImageCompression{0x0028, 0x2110};
inline constexpr DicomTag RequestingPhysician{0x0032, 0x1032};
inline constexpr DicomTag EncapsulatedDocument{0x0042, 0x0011};
inline constexpr DicomTag IconImageSequence{0x0088, 0x0200};
inline constexpr DicomTag PixelData{0x7FE0, 0x0010};
} // namespace tags

} // namespace orvand
