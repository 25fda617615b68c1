/*
 * Lays audit rows out as a monospaced table under some summary lines, ready for viewing or
 * printing. The constructor builds the whole text, so printReport() only has to hand it on,
 * together with the callback that writes the log entry.
 */
#include "output/reports/TfrmPrintLoggRPT.h"

#include "core/audit/AuditLog.h"
#include "core/db/QueryTable.h"
#include "core/forms/Forms.h"
#include "core/translation/Translation.h"

#include <QTextEdit>

namespace orvand {

TfrmPrintLoggRPT::TfrmPrintLoggRPT(ModuleContext& context, int patient, const QStringList& summary,
                                   const Rows& rows, QWidget* parent)
    : TFPrintRemiss(context, parent), patient_(patient)
{
    setWindowTitle("Logg rapport");
    hideMargins();
    InitializeForm(this);

    QFont font("Courier New", 9);
    font.setStyleHint(QFont::Monospace);
    QTextCharFormat format;
    format.setFont(font);
    QStringList titles{"Loggdatum", "Aktivitet", "PrgPos", "Användare", "Personnr", "Patient"};
    for (QString& title : titles)
        title = TranslateText(title);

    // The columns line up only while each row stays on one line, so long rows scroll sideways
    // instead of wrapping.
    text().setLineWrapMode(QTextEdit::NoWrap);
    QTextCursor cursor(text().document());
    cursor.insertText(summary.join('\n') + "\n\n", format);
    QueryToRichEditTable(titles, rows, cursor, format);
    text().moveCursor(QTextCursor::Start);
    resize(1100, 640);
}

bool TfrmPrintLoggRPT::printReport(bool withDialog)
{
    return printText("Orvand - LOGG", withDialog, [this] { WriteLog("PRINT", "RPT LOGG", patient_); });
}

} // namespace orvand
