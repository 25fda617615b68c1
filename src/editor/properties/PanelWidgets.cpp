/*
 * Builds the small widgets of the attribute panel with common names, sizes and wheel behaviour.
 * The two kinds of combo box share dataCombo() and differ in how they ask for width, while
 * scrolled() wraps a page so that its content sets the least width. Widgets are returned without a
 * parent, so the caller has to place them in a layout or another owner.
 */
#include "editor/properties/PanelWidgets.h"

#include "core/forms/Forms.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace orvand {

namespace {

class WheelFilter : public QObject {
public:
    using QObject::QObject;

    // Returning true keeps the field from handling the wheel; ignoring the event as well makes Qt
    // offer it to the parent, so that the page scrolls.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        event->ignore();
        return true;
    }
};

/// Qt keeps its size hint, not its least size, to the longest item, and tells the layout of each change.
class WholeCombo : public QComboBox {
public:
    WholeCombo() { setSizeAdjustPolicy(AdjustToContents); }

    QSize minimumSizeHint() const override { return sizeHint(); }
};

class ColumnScrollArea : public QScrollArea {
public:
    ColumnScrollArea() { setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); }

    QSize minimumSizeHint() const override
    {
        // Room for the vertical scroll bar is always included, so that the content is not cut when
        // the bar appears: 180 for the content, 15 for the bar and no frame give 195.
        const int content = widget() ? widget()->minimumSizeHint().width() : 0;
        return {content + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                QScrollArea::minimumSizeHint().height()};
    }
};

QComboBox* dataCombo(QComboBox* combo, const QString& name)
{
    combo->setObjectName(name);
    // AdjustToContents marks a WholeCombo, which set it in its constructor and must keep it. A
    // plain combo is given a policy that disregards the length of its items.
    if (combo->sizeAdjustPolicy() != QComboBox::AdjustToContents)
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(3);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    keepUntranslated(combo);
    ignoreWheel(combo);
    return combo;
}

} // namespace

void ignoreWheel(QWidget* field)
{
    // StrongFocus leaves out focus by wheel, which a combo box would otherwise accept. The filter
    // is a child of the field and is deleted with it.
    field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(new WheelFilter(field));
}

QComboBox* narrowCombo(const QString& name)
{
    return dataCombo(new QComboBox, name);
}

QComboBox* wholeCombo(const QString& name)
{
    return dataCombo(new WholeCombo, name);
}

QLineEdit* numberField(const QString& name)
{
    // Up to six digits, so 999999 is the largest entry; a sign is refused and an empty field is
    // valid.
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
    auto* area = new ColumnScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the area; otherwise it would keep its own size in a wide window.
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

} // namespace orvand
