#include "output/printing/ShownLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QRadioButton>

namespace orvand {
namespace {

const char* const kPaper = "pageSizeCombo";

/// As the user would set them, paper first, since a new paper resets the margins. Controls that this Qt
/// does not have are passed over.
void showLayoutIn(const QWidget& window, const QPageLayout& layout)
{
    auto* paper = window.findChild<QComboBox*>(kPaper);
    auto* units = window.findChild<QComboBox*>("unitCombo");
    if (!paper || !units)
        return;
    for (int index = 0; index < paper->count(); ++index)
        if (paper->itemData(index).value<QPageSize>().isEquivalentTo(layout.pageSize())) {
            paper->setCurrentIndex(index);
            break;
        }

    const char* orientation = layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait";
    if (auto* button = window.findChild<QRadioButton*>(orientation); button && !button->isChecked())
        button->click();

    const QMarginsF margins = layout.margins(units->currentData().value<QPageLayout::Unit>());
    const std::pair<const char*, qreal> sides[] = {{"leftMargin", margins.left()},
                                                   {"topMargin", margins.top()},
                                                   {"rightMargin", margins.right()},
                                                   {"bottomMargin", margins.bottom()}};
    for (const auto& [name, value] : sides)
        if (auto* side = window.findChild<QDoubleSpinBox*>(name))
            side->setValue(value);
}

/// Unlike QWidget::isAncestorOf, this also follows a window up to the one that opened it.
bool isWithin(const QWidget* widget, const QWidget& window)
{
    for (; widget; widget = widget->parentWidget())
        if (widget == &window)
            return true;
    return false;
}

} // namespace

ShownLayout::ShownLayout(const QDialog& dialog, const QPageLayout& layout) : dialog_(dialog), layout_(layout)
{
    qApp->installEventFilter(this);
}

void ShownLayout::keepUnlessShown(QPrinter& printer, const QString& openedFor) const
{
    if (shown_.isEmpty() && printer.printerName() == openedFor)
        printer.setPageLayout(layout_);
}

bool ShownLayout::eventFilter(QObject* watched, QEvent* event)
{
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && window && window->isWindow() && isWithin(window, dialog_) &&
        !shown_.contains(window) && window->findChild<QComboBox*>(kPaper)) {
        shown_ << window;
        showLayoutIn(*window, layout_);
    }
    return false;
}

} // namespace orvand
