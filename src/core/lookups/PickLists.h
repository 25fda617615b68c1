#pragma once
// The site's own pick lists, and the default SOP class of a modality. Each function shows its own
// failure and then gives an empty result.

#include <QString>

class QComboBox;

namespace orvand {

class Connection;

/// The values of DROPDOWNDATA.DROPDOWNTYP.
enum class PickListStyle { Editable = 0, NoList = 1, Fixed = 2 };

/// Gives the box the list's mask, style and active values (with their LOPNR as item data). A text
/// that the box already shows is kept; otherwise the list's default value is chosen.
void SetupDropDownCombo(Connection& db, QComboBox& combo, int pickList);

QString GetDropDownDefault(Connection& db, int pickList);

QString GetDefaultSOPClassName(Connection& db, const QString& modality);

} // namespace orvand
