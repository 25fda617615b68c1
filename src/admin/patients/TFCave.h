#pragma once
// Shows and edits a patient's warning note. A change is stored when the window closes.

#include "core/patients/WarningNote.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace orvand {

class ChangedElsewhere;
struct ModuleContext;

class TFCave : public QDialog {
public:
    TFCave(const ModuleContext& context, int patient, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void showNote(const WarningNote& note);
    WarningNote shownNote() const;
    /// The stored note with what the user changed in the window.
    WarningNote wantedNote() const;
    /// After a refusal: the note as another workstation left it, with the user's own changes, and the
    /// refusal with the other's values of what both changed.
    void takePresentNote(const ChangedElsewhere& refusal);

    const ModuleContext& context_;
    int patient_;
    /// As it was read, and as the window showed it: a text field may write its line breaks otherwise.
    WarningNote stored_;
    WarningNote loaded_;
    bool saveFailed_ = false;
    QPlainTextEdit* text_;
    QLineEdit* showFrom_;
    QCheckBox* always_;
};

} // namespace orvand
