/*
 * Lays out a choice between two speech engines, a group of voice and speed controls for each, and
 * a box for trying out a text. The constructor builds both groups, then disables those whose hook
 * reports the engine as unavailable. Sliders are bound through the settings, while a voice choice
 * writes its setting itself and also updates the startup copy it was given by reference.
 */
#include "admin/settings/SpeechPage.h"

#include "core/forms/Forms.h"
#include "core/progress/Progress.h"
#include "core/prompts/Guarded.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/widgets/RadioGroup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace orvand {

namespace {

bool isAvailable(const std::function<bool()>& hook)
{
    // An unset hook counts as unavailable; calling an empty std::function would throw.
    return hook && hook();
}

} // namespace

bool SpeechPage::isOffered(const RegisterSession& session)
{
    // Only tests that the hook is there. voiceChoice calls it without a check of its own, so the
    // page must not be built when this is false.
    return session.hooks.voices && (settings::firstEngineInUse.isOn() || settings::secondEngineInUse.isOn());
}

SpeechPage::SpeechPage(RegisterSession& session) : RegisterPage(session)
{
    // Lives until the constructor returns, so it also covers the voice queries made while the two
    // groups are built.
    const ProgressScope progress(TranslateText("Hämtar information"),
                                 TranslateText("Startar taltjänsten, vänta..."));
    auto* engine =
        new RadioGroup("Text-to-Speech", {"Microsoft Text-to-Speech 4.0", "Microsoft SAPI 5.1"}, 2);
    QWidget* first = buildFirstEngine();
    QWidget* second = buildSecondEngine();
    first->setEnabled(isAvailable(session.hooks.SAPI4Available));
    second->setEnabled(isAvailable(session.hooks.SAPI51Available));
    engine->setEnabled(first->isEnabled() && second->isEnabled());
    // Bound only when there is a real choice. If just the second engine works, the disabled group
    // shows index 1 and the stored choice stays untouched.
    if (engine->isEnabled())
        settings().bind(engine, settings::speechEngine);
    else
        engine->setIndex(first->isEnabled() ? 0 : 1);

    auto* layout = new QVBoxLayout(this);
    if (!first->isEnabled() && !second->isEnabled()) {
        layout->addWidget(new QLabel("Det gick inte att initiera Text-To-Speech funktionen!"));
        // Qt also disables children that are added later to a disabled parent, so this reaches the
        // test box below.
        setEnabled(false);
    }
    layout->addWidget(engine);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(buildTest(), 1);
}

QComboBox* SpeechPage::voiceChoice(const Setting& setting, QString& copy)
{
    auto* combo = new QComboBox;
    combo->setObjectName(setting.key);
    keepUntranslated(combo);
    combo->setPlaceholderText(TranslateText("Standard"));
    combo->addItems(session().hooks.voices());
    const auto showStored = [combo, setting] {
        // Without the blocker, showing the stored voice again after a refused change would itself
        // count as a change.
        const QSignalBlocker quiet(combo);
        // A stored voice that is not in the list gives index -1, which shows the placeholder.
        combo->setCurrentIndex(combo->findText(setting.read().value_or(QString())));
    };
    showStored();
    connect(combo, &QComboBox::currentTextChanged, this,
            [this, setting, &copy, showStored](const QString& voice) {
                if (!allowsChange())
                    return showStored();
                setting.write(voice);
                copy = voice;
            });
    return combo;
}

QAbstractSlider* SpeechPage::slider(const Setting& setting)
{
    auto* slider = new QSlider(Qt::Horizontal);
    // Comes before the binding, because QSlider's default range of 0 to 99 would clamp a value
    // such as -5 to 0.
    slider->setRange(setting.least, setting.most);
    // During a drag, valueChanged then comes only when the handle is released.
    slider->setTracking(false);
    settings().bind(slider, setting);
    return slider;
}

QWidget* SpeechPage::buildFirstEngine()
{
    auto* group = new QGroupBox("Röstinställningar MS Text-To-Speech 4.0");
    auto* layout = new QFormLayout(group);
    layout->addRow("Röst:", voiceChoice(settings::firstEngineVoice, context().startup.sapi4Voice));
    layout->addRow("Pitch:", slider(settings::firstEnginePitch));
    layout->addRow("Speed:", slider(settings::firstEngineSpeed));
    return group;
}

QWidget* SpeechPage::buildSecondEngine()
{
    QAbstractSlider* rate = slider(settings::secondEngineRate);
    auto* shown = new QLabel("0");
    shown->setStyleSheet("font-weight: bold");
    connect(rate, &QAbstractSlider::valueChanged, shown, qOverload<int>(&QLabel::setNum));
    auto* label = new QLabel("R&ate:");
    // QFormLayout sets no buddy when the field is a layout, so Alt+A needs this to reach the
    // slider.
    label->setBuddy(rate);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("-10"));
    row->addWidget(rate, 1);
    row->addWidget(new QLabel("10"));
    row->addSpacing(fontMetrics().height());
    row->addWidget(shown);

    auto* group = new QGroupBox("Röstinställningar SAPI 5.1");
    auto* layout = new QFormLayout(group);
    layout->addRow("Röst:", voiceChoice(settings::secondEngineVoice, context().startup.sapi51Voice));
    layout->addRow(label, row);
    return group;
}

QWidget* SpeechPage::buildTest()
{
    auto* text = new QPlainTextEdit;
    text->setObjectName("speechText");
    auto* button = new QPushButton("Test");
    button->setObjectName("speechTestButton");
    connect(button, &QPushButton::clicked, this, [this, text] {
        guarded("Det gick inte att läsa upp texten!", [&] { session().hooks.say(text->toPlainText()); });
    });
    auto* group = new QGroupBox("Text att säga");
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(text, 1);
    layout->addWidget(button, 0, Qt::AlignTop);
    return group;
}

} // namespace orvand
