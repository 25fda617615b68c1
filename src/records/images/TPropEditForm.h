// What the editor needs of its attribute panel.
#pragma once

#include <QWidget>

namespace orvand {

class UlvImageData;

class TPropEditForm : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void SetImage(UlvImageData* image) = 0;
    virtual void UpdateImageProperties() = 0;
    virtual void UpdateTagProperty(int groupId, int itemId, const QString& value) = 0;
    virtual void DoOnChange() { Q_EMIT OnChange(); }

Q_SIGNALS:
    void OnChange();
};

} // namespace orvand
