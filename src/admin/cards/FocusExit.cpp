/*
 * Watches a field through an event filter and runs the action from a zero timer, when the next
 * field already has the focus.
 */
#include "admin/cards/FocusExit.h"

#include "core/prompts/Guarded.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace orvand {
namespace {

class FocusExit : public QObject {
public:
    FocusExit(QWidget* field, std::function<void()> act) : QObject(field), field_(field), act_(std::move(act))
    {
        // The field is also the parent, so this object and its pending timer go with it.
        field->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a popup, such as the context menu, is not leaving the
        // field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (field_->isEnabled() && field_->isVisible())
                    guarded("Det uppstod ett fel när frågan ställdes!", act_);
            });
        // The field must still handle the event itself.
        return false;
    }

    QWidget* field_;
    std::function<void()> act_;
};

} // namespace

void onFocusExit(QWidget* field, std::function<void()> act)
{
    new FocusExit(field, std::move(act));
}

} // namespace orvand
