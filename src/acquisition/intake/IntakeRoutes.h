// A new file on its way into the archive, and the two features that may take it before it becomes a
// red thumbnail: a running image series and the DICOM sources.
#pragma once

#include "archive/grid/Thumbnail.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

namespace orvand {

struct IntakeFile {
    /// Who was open when the capture began, which need not be who is open when it ends.
    int patient = 0;
    QString path{};
    /// When invalid, the file's own time.
    QDateTime date{};
    bool xray = false;
    /// Deletes the file once it is stored.
    bool eraseSource = false;
    QString note{};
    /// Becomes a pink video thumbnail, to be stored from the video window.
    bool video = false;
};

/// The values of BILDSERIER.BILDFORMAT.
enum class SeriesFormat { Jpg, Tif, Bmp, Tga, Png, Dicom, Original };

struct SeriesStep {
    SeriesFormat format = SeriesFormat::Jpg;
    /// The main category first.
    QList<int> categories{};
    /// Bits for ApplyImageOperations.
    int operations = 0;
    /// When the step names no tab: the one shown with `onActiveTab`, else the first.
    std::optional<int> tab{};
    bool onActiveTab = false;
};

struct SeriesRoute {
    /// Nothing while no series runs.
    std::function<std::optional<SeriesStep>()> currentStep;
    /// A picture file has been stored for the step; the series ends after its last one.
    std::function<void()> advance;
};

struct PictureTypeAnswer {
    bool dicom = false;
    bool sameForAll = false;
};

struct DicomRoute {
    /// Makes a DICOM object of the file. During a series it also stores it and advances the series.
    std::function<std::optional<ThumbnailId>(const IntakeFile&)> createDicomThumbNail;
    /// Whether any server or folder accepts new objects.
    std::function<bool()> acceptsStoring;
    std::function<PictureTypeAnswer(const QString& path)> askPictureType;
};

} // namespace orvand
