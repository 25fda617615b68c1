#pragma once
// A short notice beside the place it concerns. It takes no focus, and goes away by itself or when
// clicked.

#include "core/prompts/PromptService.h"

#include <QFrame>

namespace orvand {

class BalloonHint : public QFrame {
public:
    /// Shows itself, and deletes itself when it closes.
    explicit BalloonHint(const HintPrompt& prompt);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace orvand
