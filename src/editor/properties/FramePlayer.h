#pragma once
// Steps through the frames of a multi-frame DICOM object, by hand or as a film.

#include <QTimer>
#include <QWidget>

class QSlider;
class QSpinBox;

namespace orvand {

class EditorDocument;

struct CineState {
    enum class Mode { Forwards, Backwards, Outwards, Homewards };

    Mode mode = Mode::Forwards;

    /// The frame after `frame`. Going back and forth, each end is held while the direction turns.
    int step(int frame, int last);
};

class FramePlayer : public QWidget {
public:
    /// The film waits while any other dialog than `editor` is open, which may be working on the frame.
    FramePlayer(EditorDocument& document, const QWidget& editor);

    void load();

private:
    QLayout* makeButtons();
    void showFrame(int index);
    void tick();

    EditorDocument& document_;
    const QWidget& editor_;
    QSlider* slider_;
    QSpinBox* interval_;
    QTimer timer_;
    CineState cine_;
};

} // namespace orvand
