#pragma once
// What the system register needs from features that it cannot reach by itself. A button or page whose
// hook is empty is left out.

#include <QSize>
#include <QStringList>

#include <functional>

class QWidget;

namespace orvand {

struct RegisterHooks {
    /// Shows the audit-log report, modally.
    std::function<void(QWidget* parent)> showAuditReport;

    /// How much of a tab the archive shows without scrolling.
    std::function<QSize()> archiveArea;

    /// The speech voices; none when this workstation cannot speak.
    std::function<QStringList()> voices;
    /// Which of the two sets of voice settings are in use.
    std::function<bool()> SAPI4Available;
    std::function<bool()> SAPI51Available;
    /// Speaks with the voice, pitch and rate that the settings of section Text2Speech name right now.
    std::function<void(const QString& text)> say;
};

} // namespace orvand
