#pragma once
// The picture report's search through all patients' stored pictures. It reads a page of rows at a time,
// so the first hits cost the same in a large archive as in a small one. Failures throw.

#include "core/patients/PersonalNumber.h"
#include "core/widgets/FilterCriteria.h"
#include "output/reports/DateRange.h"
#include "output/reports/ReportHit.h"
#include "output/reports/ReportLock.h"

#include <future>
#include <optional>

namespace orvand {

struct PictureCriteria {
    /// By FODELSEDAG.
    std::optional<DateRange> born{};
    /// PERSONNR between these texts, both included.
    std::optional<std::pair<QString, QString>> personalNumbers{};
    /// May be a LIKE pattern.
    std::optional<QString> personalNumber{};
    /// The year of the picture less the year of birth.
    std::optional<std::pair<int, int>> ages{};
    /// "M", "K" or empty.
    QString sex{};
    std::optional<bool> isSigned{};
    std::optional<DateRange> taken{};
    /// On the tables PATBILDER and PATBILDKATEGORI.
    SqlConditions categories{};
    bool showsPersonalData = false;

    /// "Patienter födda fr.o.m.": a Swedish site finds its patients by the date in their personal numbers,
    /// compared as text, a Danish one by their birth dates; a British number holds no date, so that
    /// site's range selects nobody out. The untouched range selects nobody out with short Swedish
    /// numbers; in the other forms it still leaves out those whose number or birth date is missing.
    void setBirthRange(const DateRange& range, const PersonalNumberRules& rules);
};

/// Short personal numbers compared as text put a to-year of 00 to 05 before every 20th-century number.
bool warnsOfShortPersonalNumbers(const DateRange& range, const PersonalNumberRules& rules);

class PictureSearch {
public:
    struct Statement {
        QString sql;
        Params params;
    };

    PictureSearch(Connection& db, const LockPolicy& policy, const PictureCriteria& criteria);

    /// Up to `count` more hits, by patient and file name. Pictures whose files are gone are passed over.
    ReportHits next(std::size_t count);
    bool hasMore();
    /// The matching pictures, whether their files exist or not. Counted on connections of the search's own,
    /// while the first page is shown.
    int total();

    Statement pageStatement() const;
    Statement totalStatement() const;

private:
    void readPage();
    std::shared_future<std::optional<int>> startCounting() const;
    std::optional<ReportHit> hitOf(const Row& row) const;

    Connection& db_;
    LockPolicy policy_;
    bool showsPersonalData_;
    SqlConditions conditions_;
    /// The key of the last row that was read.
    Params position_;
    int pageSize_ = 128;
    bool exhausted_ = false;
    Rows page_;
    QSet<int> hidden_;
    QSet<std::pair<int, int>> analysed_;
    /// Started at once without criteria, else when the first page shows that there is more to count.
    std::shared_future<std::optional<int>> counting_;
};

} // namespace orvand
