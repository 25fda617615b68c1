#pragma once
// A captioned group of radio buttons that is read and set by index.

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace orvand {

class RadioGroup : public QGroupBox {
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns = 1, QWidget* parent = nullptr)
        : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
    {
        auto* layout = new QGridLayout(this);
        for (int index = 0; index < items.size(); ++index) {
            auto* button = new QRadioButton(items[index]);
            buttons_->addButton(button, index);
            layout->addWidget(button, index / columns, index % columns);
        }
    }

    /// -1 while nothing is chosen.
    int index() const { return buttons_->checkedId(); }

    /// An index without a button chooses nothing.
    void setIndex(int index)
    {
        buttons_->setExclusive(false);
        for (QAbstractButton* button : buttons_->buttons())
            button->setChecked(buttons_->id(button) == index);
        buttons_->setExclusive(true);
    }

    /// Its idClicked signal tells of the user's choices.
    QButtonGroup* buttons() const { return buttons_; }

private:
    QButtonGroup* buttons_;
};

} // namespace orvand
