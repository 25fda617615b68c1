#pragma once
// The base of a text report's options window: a selection area for the report to fill, and the margins
// and switches that are remembered under the window's name.

#include <QDialog>
#include <QMargins>

class QCheckBox;
class QGroupBox;

namespace orvand {

class MarginsBox;

class Trapportfrm : public QDialog {
public:
    void done(int result) override;

protected:
    enum class MarginUnit { Pixels, Millimetres };

    /// `name` becomes the object name and the settings' section. The derived constructor ends with
    /// InitializeForm.
    Trapportfrm(const QString& name, QWidget* parent, MarginUnit unit = MarginUnit::Pixels);

    /// "Skapa rapport". The window stays open; an exception is shown to the user.
    virtual void createReport() = 0;

    /// "Urval"; it has no layout yet.
    QGroupBox& selectionBox() const { return *selection_; }
    QMargins margins() const;
    bool wantsPreview() const;
    bool wantsPrintDialog() const;

private:
    QGroupBox* selection_;
    MarginsBox* margins_;
    QCheckBox* cbPreview_;
    QCheckBox* cbPrintDialog_;
};

} // namespace orvand
