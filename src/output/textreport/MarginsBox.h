#pragma once
// Four margin fields that remember their values as workstation settings.

#include <QGroupBox>
#include <QMargins>

#include <array>

class QSpinBox;

namespace orvand {

class MarginsBox : public QGroupBox {
public:
    /// The settings of `section` are named "Left", "Top", "Right" and "Bottom", followed by `suffix`.
    MarginsBox(const QString& title, QString section, QString suffix, const QMargins& defaults);

    QMargins margins() const;
    void setMargins(const QMargins& margins);
    void store() const;

private:
    QString section_;
    QString suffix_;
    std::array<QSpinBox*, 4> fields_{};
};

} // namespace orvand
