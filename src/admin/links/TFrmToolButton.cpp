/*
 * Builds the form for one row of TOOLS in two parts: the program to start and the parameters it is
 * given. The path must be filled in, and the row is saved together with the page. A new row gets
 * its key from drawKey().
 */
#include "admin/links/TFrmToolButton.h"

#include "admin/patients/DialogParts.h"
#include "core/forms/Forms.h"
#include "core/prompts/Prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvand {

TFrmToolButton::TFrmToolButton(RegisterSession& session, std::optional<Row> row, QWidget* parent)
    : RowDialog(session, "TOOLS", Saving::WithThePage, std::move(row), parent)
{
    beginGroup("Egenskaper för knapp");
    addText("Namn på program:", "APPLICATIONNAME");
    QLineEdit* path = textField("APPLICATIONPATH");
    require(path, "Sökväg till program:");
    addWithButton("Sökväg till program:", path, "chooseProgram", "Välj...", [path] {
        // Cancelling the choice of file leaves the path as it was. The field pointer is captured
        // by value because the constructor's local variables are gone when the button is pressed.
        if (const auto program = chooseFileToOpen({.filter = "Körbara program (*)", .start = path->text()}))
            path->setText(*program);
    });
    addFlag("Visa endast för systemanvändare", "SYSTEMAPPLICATION");
    addFlag("Starta bara ett program", "CHECKIFRUNNING");
    form()->addRow("Namn på fönstertypen:",
                   proposalField("FORMTYPE", {"Notepad", "SciCalc", "Afx:400000:823:10011:0:0"}));

    beginGroup("Parametrar");
    QLineEdit* parameters = textField("PARAMETERS");
    form()->addRow(parameters);
    auto* placeholders = named<QComboBox>("placeholders");
    // The chosen text is copied into the parameters as it stands, so a translated placeholder
    // would change what is stored.
    keepUntranslated(placeholders);
    placeholders->addItems({"%pnr%", "%fnamn%", "%enamn%", "%adress%", "%ort%", "%postnr%", "%tel%",
                            "%användare%", "%patnr%", "%bildnamn%", "#pnrklippbord#", "#pnrklippbordQ7#",
                            "¤clipbrd¤", "%användare_id%", "%startkatalog%", "%exportxml%"});
    // Adds to the end of the line with a space between: "-p" followed by %pnr% becomes "-p %pnr%".
    addWithButton("Tillgängliga parametrar:", placeholders, "addPlaceholder", "+",
                  [=] { parameters->setText(parameters->text() + ' ' + placeholders->currentText()); });
    finish("FrmToolButton", "Lägg till / redigera Verktygsknapp");
}

// On the register's connection, so that buttons that are not saved yet count too.
int TFrmToolButton::drawKey()
{
    // An empty table gives 1, and the keys 1 and 4 give 5: gaps are not filled.
    return db().integer("SELECT COALESCE(MAX(LOPNR), 0) + 1 FROM TOOLS");
}

} // namespace orvand
