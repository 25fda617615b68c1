#pragma once
// The part of the report window that differs between stored pictures and DICOM objects: the selection
// panel, the search and the copying. The fields that both selections have are made here.

#include "output/export/HtmlBook.h"
#include "output/reports/ReportHit.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orvand {

class DateRangeEdit;
class RadioGroup;
struct ModuleContext;
class TUppfoljning;

class ReportProvider : public QWidget {
public:
    /// How the window presents this kind of report. The texts are untranslated.
    struct Style {
        QString title;
        /// Between the title and the number of hits.
        QString countText;
        QString folderTitle;
        /// The progress display while an export is prepared.
        QString exportCaption;
        QString exportStatus;
        QSize cell;
        bool listClearsReport = false;
        bool listCanBeSaved = false;
    };
    using Sink = std::function<void(ReportHits)>;

    void setPersonalNumber(const QString& number);

    virtual Style presentation() const = 0;
    /// Hands over the hits in one or more portions; those that came before a failure stay. Throws.
    virtual void search(const Sink& show) = 0;
    /// "Kopiera bilderna till...", with its questions. Throws.
    virtual void copy(const ReportHits& hits) = 0;
    /// Never asked about a locked patient's hit.
    virtual HtmlPerson personOf(const ReportHit& hit) = 0;

protected:
    ReportProvider(ModuleContext& context, const QString& personalDataCaption);

    template <class Widget>
    static Widget* named(const char* name, Widget* widget)
    {
        widget->setObjectName(name);
        return widget;
    }
    /// A column of the button and its field, which is enabled while the button is checked.
    static QBoxLayout* governed(QAbstractButton* button, QWidget* field);
    TUppfoljning* filterBox(const char* name, const QString& caption, const QString& table,
                            const QString& column);

    ModuleContext& context_;
    QRadioButton* byBirthDate_;
    DateRangeEdit* born_;
    QRadioButton* byNumber_;
    QLineEdit* number_;
    QCheckBox* byPictureDate_;
    DateRangeEdit* taken_;
    /// Everybody, men, women.
    RadioGroup* sex_;
    TUppfoljning* categories_;
    QCheckBox* personalData_;
};

} // namespace orvand
