#pragma once
// The user's settings for the patient search. Site-wide values are shown but cannot be changed.

#include <QDialog>

namespace orvand {

struct ModuleContext;

class TfrmEditSeekSettings : public QDialog {
public:
    explicit TfrmEditSeekSettings(ModuleContext& context, QWidget* parent = nullptr);
};

} // namespace orvand
