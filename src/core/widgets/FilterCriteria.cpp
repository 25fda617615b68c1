#include "core/widgets/FilterCriteria.h"

#include "core/prompts/Prompts.h"
#include "core/translation/Translation.h"
#include "core/widgets/TUppfoljning.h"
#include "platform/Error.h"
#include "platform/database/Connection.h"

namespace orvand {

void FillFilterValues(Connection& db, TUppfoljning& box)
{
    box.setValues({});
    try {
        const QString where =
            box.valueCondition.trimmed().isEmpty() ? "WHERE" : QString(box.valueCondition + " AND");
        box.setValues(db.texts(QString("SELECT DISTINCT %1 FROM %2 %3 %1 > ' ' ORDER BY %1")
                                   .arg(sqlIdentifier(box.FieldName), sqlIdentifier(box.TableName), where)));
    } catch (const std::exception& error) {
        ShowMessageText(TranslateText("Det gick inte att hämta data från tabellen ") + box.TableName +
                        "!\r\r" + errorText(error));
    }
}

bool HasCheckedValues(const TUppfoljning& box)
{
    return !box.tickedValues().isEmpty();
}

void AddFilterCriteria(SqlConditions& conditions, const TUppfoljning& box)
{
    if (!box.isChecked())
        return;
    conditions.add(box.Koppling);
    if (!HasCheckedValues(box))
        return;

    const QString pattern =
        box.AndOr() == "OR" ? sqlIdentifier(box.TableName + '.' + box.FieldName) + " = :value" : box.ExtraSQL;
    QStringList parts;
    for (const QString& value : box.tickedValues()) {
        // Numbered by their place among all the values, so that two boxes can share a statement.
        const QString name = "filter" + QString::number(conditions.params.size());
        parts << '(' + QString(pattern).replace(":value", ':' + name, Qt::CaseInsensitive) + ')';
        conditions.params.append({name, value});
    }
    conditions.add('(' + parts.join(' ' + box.AndOr() + ' ') + ')');
}

} // namespace orvand
