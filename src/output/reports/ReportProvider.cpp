/*
 * Builds the selection fields that both kinds of picture report share, and the helpers that lay
 * them out. The constructor makes and fills the fields without placing them. A derived constructor
 * then puts them into its own layout, several of them through governed().
 */
#include "output/reports/ReportProvider.h"

#include "core/context/ModuleContext.h"
#include "core/widgets/FilterCriteria.h"
#include "core/widgets/PictureMask.h"
#include "core/widgets/RadioGroup.h"
#include "core/widgets/TUppfoljning.h"
#include "output/reports/DateRangeEdit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace orvand {

// context_ must stay declared ahead of the widgets, because filterBox() reads its connection while
// categories_ is still being initialised.
ReportProvider::ReportProvider(ModuleContext& context, const QString& personalDataCaption)
    : context_(context), byBirthDate_(named("byBirthDate", new QRadioButton("Patienter födda fr.o.m.:"))),
      born_(new DateRangeEdit("born", {}, "T.o.m.:")),
      byNumber_(named("byPersonalNumber", new QRadioButton("Personnummer:"))),
      number_(named("personalNumber", new QLineEdit)),
      byPictureDate_(named("byPictureDate", new QCheckBox("Visa bilder tagna fr.o.m:"))),
      taken_(new DateRangeEdit("taken", {}, "T.o.m.:")),
      sex_(named("sex", new RadioGroup("Visa bilder på", {"Alla", "Män", "Kvin."}, 3))),
      categories_(filterBox("UppfBilder", "Bildkategorier", "PATBILDKATEGORI", "KATEGORI")),
      personalData_(named("personalData", new QCheckBox(personalDataCaption)))
{
    born_->setRange({kEarliestBirthDate, QDate::currentDate()});
    sex_->setIndex(0);
    setPictureMask(number_, context.startup.personalNumberMask);
}

void ReportProvider::setPersonalNumber(const QString& number)
{
    number_->setText(number);
}

// Qt makes radio buttons exclusive among children of one parent. A bare layout leaves them
// siblings in the panel, where a widget around each pair would part them.
QBoxLayout* ReportProvider::governed(QAbstractButton* button, QWidget* field)
{
    // toggled reports changes only, so the state at the start is set here.
    field->setEnabled(button->isChecked());
    connect(button, &QAbstractButton::toggled, field, &QWidget::setEnabled);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(button);
    column->addWidget(field);
    return column;
}

TUppfoljning* ReportProvider::filterBox(const char* name, const QString& caption, const QString& table,
                                        const QString& column)
{
    auto* box = named(name, new TUppfoljning(caption));
    box->TableName = table;
    box->FieldName = column;
    // The list's own size hint is ignored, so that long values cannot widen the panel.
    box->checkList().setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    box->checkList().setMinimumHeight(70);
    FillFilterValues(context_.hostConnection, *box);
    return box;
}

} // namespace orvand
