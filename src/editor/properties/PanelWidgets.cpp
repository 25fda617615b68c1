#include "editor/properties/PanelWidgets.h"

#include "core/forms/Forms.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>

namespace orvand {

namespace {

class WheelFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void ignoreWheel(QWidget* field)
{
    field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(new WheelFilter(field));
}

QComboBox* narrowCombo(const QString& name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(3);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    keepUntranslated(combo);
    ignoreWheel(combo);
    return combo;
}

QLineEdit* numberField(const QString& name)
{
    static const QRegularExpression digits("\\d{0,6}");
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setValidator(new QRegularExpressionValidator(digits, field));
    return field;
}

QString numberText(std::optional<int> number)
{
    return number ? QString::number(*number) : QString();
}

QToolButton* iconButton(const QString& name, const QString& icon, const QString& hint)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(themeIcon(icon));
    button->setToolTip(hint);
    return button;
}

QVBoxLayout* compactColumn(QWidget* owner, int margin)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(3);
    return layout;
}

QScrollArea* scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

} // namespace orvand
