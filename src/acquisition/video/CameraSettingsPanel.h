#pragma once
// The live window's settings. Each is remembered for the workstation as soon as it changes.

#include <QGroupBox>

#include <optional>

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace orvand {

class CameraSettingsPanel : public QGroupBox {
    Q_OBJECT

public:
    CameraSettingsPanel();

    bool isScaled() const;
    QSize aspect() const;
    bool recordsSound() const;
    /// 0 for no limit.
    int longestRecordingSeconds() const;
    bool startsMaximized() const;

    /// The size to ask the source for; none until the source's own is known, or unless it is set by hand.
    std::optional<QSize> manualResolution() const;
    void useManualResolution();
    void forgetFormat() { formatKnown_ = false; }
    /// The size that this source last delivered.
    void loadFormat(const QString& source);
    void storeFormat(const QString& source, QSize size);

Q_SIGNALS:
    void viewChanged();
    void maximizedChanged(bool maximized);
    void activateRequested();

private:
    QWidget* createResolutionGroup();
    QWidget* createAspectGroup();
    QWidget* createRecordingGroup();

    QCheckBox* scaled_;
    QCheckBox* sound_;
    QCheckBox* maximized_;
    QGroupBox* manual_ = nullptr;
    QSpinBox* width_;
    QSpinBox* height_;
    QSpinBox* seconds_;
    QRadioButton* wide_ = nullptr;
    bool formatKnown_ = false;
};

} // namespace orvand
