#pragma once
// What the editor's tool windows share: a small caption, docking, rolling up, and the settings that
// keep the place of a floating one.

#include "editor/toolwindows/TRollup.h"

#include <QDockWidget>

namespace orvand {

class ToolWindow : public QDockWidget {
public:
    struct Description {
        QString className; ///< Its object name, and its section in the settings.
        QString prefix;    ///< Of its keys in the section ImageEditor.
        QString title;
        QString menuText;
        /// Where it floats until the user moves it. Without a size it takes that of its content.
        QPoint position{0, 50};
        QSize size{};
    };

    ToolWindow(Description description, QWidget* parent);

    const Description& description() const { return description_; }
    TRollup& rollup() { return rollup_; }

    /// For content that may need more room than a docked window gets on a small or highly scaled screen:
    /// it scrolls there, instead of pushing the editor past the screen's edge.
    void setScrollingWidget(QWidget* content);
    /// The width at which its content shows whole, also while it scrolls up and down.
    int wholeWidth() const;

    /// Floats where it was left, without being shown.
    void floatAsStored();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QDockWidget& withCaption();

    Description description_;
    TRollup rollup_;
};

} // namespace orvand
