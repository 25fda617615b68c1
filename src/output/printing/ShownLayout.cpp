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

/// What the page controls hold; `fallback` stands in for what they cannot tell.
QPageLayout layoutIn(const QWidget& window, const QPageLayout& fallback)
{
    const auto* paper = window.findChild<QComboBox*>(kPaper);
    const auto* units = window.findChild<QComboBox*>("unitCombo");
    const auto* landscape = window.findChild<QRadioButton*>("landscape");
    if (!paper || !units || !landscape)
        return fallback;
    const auto size = paper->currentData().value<QPageSize>();
    const auto unit = units->currentData().value<QPageLayout::Unit>();
    const auto side = [&](const char* name, qreal otherwise) {
        const auto* box = window.findChild<QDoubleSpinBox*>(name);
        return box ? box->value() : otherwise;
    };
    const QMarginsF before = fallback.margins(unit);
    return {size.isValid() ? size : fallback.pageSize(),
            landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
            {side("leftMargin", before.left()), side("topMargin", before.top()),
             side("rightMargin", before.right()), side("bottomMargin", before.bottom())},
            unit};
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
    if (event->type() != QEvent::Show || !window || !window->isWindow() || !isWithin(window, dialog_) ||
        !window->findChild<QComboBox*>(kPaper))
        return false;
    if (!shown_.contains(window)) {
        shown_ << window;
        showLayoutIn(*window, layout_);
        // On "Avbryt" Qt puts back what its controls held before they were filled in here, and OK in the
        // print dialog would then store that. What the window showed when it opened is put back instead.
        if (auto* inner = qobject_cast<QDialog*>(window); inner && inner != &dialog_)
            connect(inner, &QDialog::finished, this, [this, inner](int result) {
                if (result == QDialog::Rejected)
                    showLayoutIn(*inner, opened_.value(inner, layout_));
            });
    }
    opened_.insert(window, layoutIn(*window, layout_));
    return false;
}

} // namespace orvand
