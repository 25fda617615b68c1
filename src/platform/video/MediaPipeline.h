#pragma once
// The one GStreamer pipeline: it shows a live source, records it to an AVI file, or plays a file.
// It lives in the user-interface thread and hands its frames over as pictures.

#include "platform/video/MediaDevices.h"

#include <QImage>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace orvand {

enum class VideoCodec { MotionJpeg, Mpeg4, Uncompressed };

struct MediaInput {
    MediaDevice device;
    /// Without one the device chooses.
    std::optional<MediaFormat> format{};
    /// The sound device's input line to record from, as its description; empty leaves it as it is.
    QString line{};
};

struct Capture {
    std::optional<MediaInput> video{};
    /// Used only while recording.
    std::optional<MediaInput> audio{};
    /// Empty for a live view alone.
    QString file{};
    VideoCodec codec = VideoCodec::MotionJpeg;
    /// Of the recording; without one, the device's.
    std::optional<int> framesPerSecond{};
    /// Records the sound as 8000 Hz, 8 bits, mono.
    bool speechQuality = false;
};

/// Which colour properties can be changed.
struct ColorAbilities {
    bool brightness = false;
    bool contrast = false;
    bool hue = false;
    bool saturation = false;
    bool colorEnabled = false;
};

/// In the units of the colour window's sliders; the defaults leave the picture as it is.
struct ColorControl {
    int brightness = 750;
    int contrast = 10000;
    int hue = 0;
    int saturation = 10000;
    bool colorEnabled = true;
};

class MediaPipeline : public QObject {
    Q_OBJECT

public:
    static constexpr int fullVolume = 10000;

    MediaPipeline();
    ~MediaPipeline() override;

    /// Both end what ran before, and throw when the pipeline cannot start. Later trouble is signalled.
    /// A recording that must first switch its sound input line starts later, with started(), or not at
    /// all, with failed(); until then what was open goes on, and close() drops it.
    void capture(const Capture& capture);
    void playFile(const QString& path);
    /// A recording is finished first, so that its file is whole.
    void close();

    void play();
    void pause();
    void seek(std::chrono::milliseconds position);
    std::chrono::milliseconds position() const;
    std::chrono::milliseconds duration() const;

    bool isOpen() const { return elements_ != nullptr; }
    bool isRecording() const { return recording_; }
    /// A recording waits for its input line.
    bool isStarting() const { return starting_; }
    /// The latest frame; null until one has arrived, and after close().
    const QImage& frame() const { return frame_; }

    void setVolume(int level);
    const ColorControl& colors() const { return colors_; }
    void setColors(const ColorControl& colors);
    /// What the open pipeline's colour stage can change; nothing while no video is open.
    ColorAbilities colorAbilities() const;
    /// How often a new frame is looked for.
    void setFrameInterval(std::chrono::milliseconds interval) { poll_.setInterval(interval); }

Q_SIGNALS:
    void frameChanged();
    void started();
    void ended();
    /// The pipeline has been closed.
    void failed(const QString& reason);

private:
    struct Elements;

    void launch(const Capture& capture);
    void start(std::unique_ptr<Elements> elements);
    void poll();
    void takeFrame();

    std::unique_ptr<Elements> elements_;
    QTimer poll_;
    QImage frame_;
    ColorControl colors_;
    int volume_ = fullVolume;
    bool recording_ = false;
    bool starting_ = false;
    /// Counts the pipelines, so that a late answer about an input line is dropped with its own.
    int captures_ = 0;
    bool playsFile_ = false;
    bool paused_ = false;
};

} // namespace orvand
