#pragma once
// Picks one of the site's groups of drop-down values.

#include "platform/database/Connection.h"

#include <QDialog>

namespace orvand {

class ListPage;

class TfrmAllDropDownData : public QDialog {
public:
    TfrmAllDropDownData(Connection& db, QWidget* parent);

    /// The row of DROPDOWNDATA; nothing when the site has no group.
    std::optional<Row> chosenGroup() const;

private:
    ListPage* list_;
};

} // namespace orvand
