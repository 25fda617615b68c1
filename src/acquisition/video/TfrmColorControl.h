#pragma once
// A pop-up over the video with sliders that change its colours at once.

#include <QFrame>

#include <vector>

class QCheckBox;
class QSlider;

namespace orvand {

class MediaPipeline;

class TfrmColorControl : public QFrame {
public:
    TfrmColorControl(MediaPipeline& pipeline, QWidget* video);

    /// Centred on the video; a click elsewhere closes it.
    void popUp();

private:
    void readValues();
    void writeValues();

    MediaPipeline& pipeline_;
    std::vector<QSlider*> sliders_;
    QCheckBox* colorEnabled_;
};

} // namespace orvand
