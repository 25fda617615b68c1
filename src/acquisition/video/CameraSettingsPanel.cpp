/*
 * Builds a group box of recording and viewing options whose widgets double as the store: their
 * values are read from the settings on creation and written back from their change signals. Width
 * and height are the exception, since they belong to a source and pass through loadFormat() and
 * storeFormat() under keys that start with the source's name. Callers read the current choices
 * through the const getters, which look at the widgets directly. formatKnown_ ties the parts
 * together: manualResolution() gives no size until a format has been loaded, delivered or
 * activated by hand.
 */
#include "acquisition/video/CameraSettingsPanel.h"

#include "core/settings/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace orvand {

namespace {

const QString section = "Avicap";

/// For a check box or a checkable group. True is stored as -1.
template <typename Box>
Box* boundBox(const QString& caption, const char* key, bool fallback)
{
    auto* box = new Box(caption);
    box->setObjectName(key);
    box->setCheckable(true);
    // Set before the signal is connected, so that loading does not write the setting back. Both -1
    // and the fallback's 1 count as on.
    box->setChecked(readIntSetting(section, key, fallback) != 0);
    // The lambda keeps the bare pointer, so key must outlive the box, as the string literals
    // passed here do.
    QObject::connect(box, &Box::toggled, [key](bool on) { WriteSetting(section, key, on ? -1 : 0); });
    return box;
}

QSpinBox* spinBox(int least, int most, int value)
{
    auto* box = new QSpinBox;
    // The range comes first: a new spin box ends at 99 and would cut 640 down to that.
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

QSpinBox* boundSpinBox(int least, int most, const char* key)
{
    // A missing setting reads as 0 and is raised to least, so a frame rate never saved shows as 1.
    QSpinBox* box = spinBox(least, most, readIntSetting(section, key, 0));
    QObject::connect(box, &QSpinBox::valueChanged, [key](int value) { WriteSetting(section, key, value); });
    return box;
}

/// A source's format is stored as the fields of a bitmap header; frames always arrive with 32 bits.
std::array<std::pair<const char*, int>, 11> headerFields(QSize size)
{
    // A 640 x 480 source gives a biSizeImage of 640 * 480 * 4 = 1228800 bytes.
    return {{{"biSize", 40},
             {"biWidth", size.width()},
             {"biHeight", size.height()},
             {"biPlanes", 1},
             {"biBitCount", 32},
             {"biCompression", 0},
             {"biSizeImage", size.width() * size.height() * 4},
             {"biXPelsPerMeter", 0},
             {"biYPelsPerMeter", 0},
             {"biClrUsed", 0},
             {"biClrImportant", 0}}};
}

} // namespace

CameraSettingsPanel::CameraSettingsPanel()
    : QGroupBox("Inställningar"), scaled_(boundBox<QCheckBox>("Skala om bilden", "ScaleVideo", true)),
      sound_(boundBox<QCheckBox>("Spela in ljud", "RecordAudio", false)),
      maximized_(boundBox<QCheckBox>("Starta maximerat", "FormMaximized", true)),
      width_(spinBox(1, 10000, 640)), height_(spinBox(1, 10000, 480)),
      seconds_(boundSpinBox(0, 3600, "MaxRecordTime"))
{
    setObjectName("pnlAdvanced");
    auto* hide = new QPushButton("Dölj inställningar");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hide);
    layout->addWidget(scaled_);
    layout->addWidget(createResolutionGroup());
    layout->addWidget(createAspectGroup());
    layout->addWidget(createRecordingGroup());
    layout->addWidget(maximized_);
    layout->addStretch();
    connect(hide, &QPushButton::clicked, this, &QWidget::hide);
    // boundBox() connected its own handler earlier and Qt calls handlers in order of connection,
    // so the setting is already written when this signal goes out.
    connect(scaled_, &QCheckBox::toggled, this, &CameraSettingsPanel::viewChanged);
    connect(maximized_, &QCheckBox::toggled, this, &CameraSettingsPanel::maximizedChanged);
}

QWidget* CameraSettingsPanel::createResolutionGroup()
{
    manual_ = boundBox<QGroupBox>("Manuell upplösning", "ManualResolution", false);
    width_->setObjectName("spinBredd");
    auto* activate = new QPushButton("Aktivera");
    activate->setObjectName("activateResolution");
    connect(activate, &QPushButton::clicked, this, [this] {
        // Set before the signal, so that a handler asking manualResolution() at once gets the
        // typed size even if no source has delivered one.
        formatKnown_ = true;
        Q_EMIT activateRequested();
    });
    auto* form = new QFormLayout(manual_);
    form->addRow("Bredd:", width_);
    form->addRow("Höjd:", height_);
    form->addRow(activate);
    return manual_;
}

QWidget* CameraSettingsPanel::createAspectGroup()
{
    auto* group = new QGroupBox("Höjd/bredd förhållande");
    auto* standard = new QRadioButton("4:3");
    wide_ = new QRadioButton("16:9");
    auto* row = new QHBoxLayout(group);
    row->addWidget(standard);
    row->addWidget(wide_);
    (readIntSetting(section, "AspectRatio", 0) == 1 ? wide_ : standard)->setChecked(true);
    connect(wide_, &QRadioButton::toggled, this, [this](bool wide) {
        WriteSetting(section, "AspectRatio", wide ? 1 : 0);
        Q_EMIT viewChanged();
    });
    return group;
}

QWidget* CameraSettingsPanel::createRecordingGroup()
{
    auto* group = new QGroupBox("Videoinställningar");
    seconds_->setSuffix(" s");
    auto* form = new QFormLayout(group);
    form->addRow("Antal bildrutor/s:", boundSpinBox(1, 100, "RecordFrameRate"));
    form->addRow("Max inspelningstid:", seconds_);
    form->addRow(sound_);
    return group;
}

bool CameraSettingsPanel::isScaled() const
{
    return scaled_->isChecked();
}

QSize CameraSettingsPanel::aspect() const
{
    return wide_->isChecked() ? QSize(16, 9) : QSize(4, 3);
}

bool CameraSettingsPanel::recordsSound() const
{
    return sound_->isChecked();
}

int CameraSettingsPanel::longestRecordingSeconds() const
{
    return seconds_->value();
}

bool CameraSettingsPanel::startsMaximized() const
{
    return maximized_->isChecked();
}

std::optional<QSize> CameraSettingsPanel::manualResolution() const
{
    if (!formatKnown_ || !manual_->isChecked())
        return std::nullopt;
    return QSize(width_->value(), height_->value());
}

void CameraSettingsPanel::useManualResolution()
{
    manual_->setChecked(true);
}

void CameraSettingsPanel::loadFormat(const QString& source)
{
    const auto read = [&](const char* field) {
        return readIntSetting(section, source + ".bmiHeader." + field, -1);
    };
    // -1 stands for a missing field, and one missing field makes the whole format unknown. The
    // empty size does not matter here, as just the names are used.
    formatKnown_ =
        std::ranges::none_of(headerFields({}), [&](const auto& field) { return read(field.first) == -1; });
    if (formatKnown_) {
        width_->setValue(read("biWidth"));
        height_->setValue(read("biHeight"));
    }
}

void CameraSettingsPanel::storeFormat(const QString& source, QSize size)
{
    formatKnown_ = true;
    width_->setValue(size.width());
    height_->setValue(size.height());
    for (const auto& [field, value] : headerFields(size)) {
        const QString key = source + ".bmiHeader." + field;
        // Fields that already hold the value are not written again, so a source that keeps its
        // size causes reads but no writes.
        if (readIntSetting(section, key, -1) != value)
            WriteSetting(section, key, value);
    }
}

} // namespace orvand
