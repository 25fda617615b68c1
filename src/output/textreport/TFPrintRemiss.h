#pragma once
// The base of a finished text report's window: the text, its print margins and a button that prints it.

#include <QDialog>
#include <QMargins>

#include <functional>

class QTextEdit;

namespace orvand {

class MarginsBox;
struct ModuleContext;

class TFPrintRemiss : public QDialog {
public:
    /// Read-only for the user.
    QTextEdit& text() const { return *text_; }
    /// Millimetres. They hold for this window in place of the remembered ones, which stay as they are.
    void setPrintMargins(const QMargins& margins);
    /// Prints on the standard printer, after the print dialog if `withDialog`. `confirmed` is called just
    /// before the printing. False when the user cancelled or it failed, which has been shown.
    bool printText(const QString& jobName, bool withDialog, const std::function<void()>& confirmed = {});
    void done(int result) override;

protected:
    /// The derived constructor ends with InitializeForm.
    TFPrintRemiss(ModuleContext& context, QWidget* parent);

    /// "Skriv ut". When it returns true the window closes, if the workstation is set up that way.
    virtual bool print() = 0;
    void hideMargins();

private:
    ModuleContext& context_;
    QTextEdit* text_;
    MarginsBox* margins_;
    bool remembersMargins_ = true;
};

} // namespace orvand
