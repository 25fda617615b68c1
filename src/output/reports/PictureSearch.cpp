#include "output/reports/PictureSearch.h"

#include "core/log/EventLog.h"
#include "core/util/Formats.h"
#include "imaging/codecs/PictureFormats.h"
#include "platform/files/Files.h"
#include "records/store/StoredPath.h"

#include <QFileInfo>

#include <algorithm>
#include <future>

namespace orvand {
namespace {

constexpr int kLargestPage = 8192;
/// Folding a million picture rows to pictures keeps one connection busy for the better part of a second;
/// a few share it without taking every core of a server that others use as well.
constexpr int kCountingConnections = 6;

const QString kMatching = R"(
      FROM PATBILDER
      JOIN KUNDER ON KUNDER.PATIENTNR = PATBILDER.PATIENTNR
      JOIN PATBILDKATEGORI ON PATBILDKATEGORI.KATNR = PATBILDER.KATEGORI
      JOIN PATBILDKATALOG ON PATBILDKATALOG.BILDKATALOG = PATBILDER.BILDKATALOG
     WHERE BILDNAMN IS NOT NULL
)";

/// Without criteria the joins only ask whether the patient, the category and the folder exist. Asked of
/// the few categories and folders on each row and of the patient once for all his pictures, the count
/// reads the report's index in its order and never the table.
const QString kEveryPictureInBand = R"(
    SELECT COALESCE(SUM(PICTURES), 0) FROM (
        SELECT PATIENTNR, COUNT(*) AS PICTURES FROM (
            SELECT PATIENTNR, LOPNR FROM PATBILDER
             WHERE BILDNAMN IS NOT NULL AND PATIENTNR BETWEEN :fromband AND :toband
               AND KATEGORI = ANY(ARRAY(SELECT KATNR FROM PATBILDKATEGORI))
               AND BILDKATALOG = ANY(ARRAY(SELECT BILDKATALOG FROM PATBILDKATALOG))
             GROUP BY PATIENTNR, LOPNR) AS PICTURES
         GROUP BY PATIENTNR) AS PATIENTS
     WHERE PATIENTNR IN (SELECT PATIENTNR FROM KUNDER)
)";

SqlConditions aboutPerson(const PictureCriteria& criteria)
{
    SqlConditions conditions;
    if (criteria.born)
        conditions.add("FODELSEDAG BETWEEN :fromdatum AND :tomdatum",
                       {{"fromdatum", criteria.born->from}, {"tomdatum", criteria.born->to}});
    if (const auto& numbers = criteria.personalNumbers)
        conditions.add("PERSONNR BETWEEN :fromnummer AND :tomnummer",
                       {{"fromnummer", numbers->first}, {"tomnummer", numbers->second}});
    if (const auto& number = criteria.personalNumber) {
        // Only the plain comparison can use the index.
        const bool isPattern = number->contains('%') || number->contains('_');
        conditions.add(isPattern ? "PERSONNR LIKE :personnr" : "PERSONNR = :personnr",
                       {{"personnr", *number}});
    }
    if (criteria.ages)
        conditions.add(
            "date_part('year', DATUM) - date_part('year', FODELSEDAG) BETWEEN :youngest AND :oldest",
            {{"youngest", criteria.ages->first}, {"oldest", criteria.ages->second}});
    if (!criteria.sex.isEmpty())
        conditions.add("KON = :kon", {{"kon", criteria.sex}});
    return conditions;
}

SqlConditions aboutPicture(const PictureCriteria& criteria)
{
    SqlConditions conditions = criteria.categories;
    if (criteria.isSigned)
        conditions.add(QString(*criteria.isSigned ? "" : "NOT ") +
                       "EXISTS (SELECT 1 FROM PATBILDEREXTRA E WHERE E.PATIENTNR = PATBILDER.PATIENTNR "
                       "AND E.LOPNR = PATBILDER.LOPNR AND E.SIGNERAD = 'T')");
    if (criteria.taken)
        conditions.add("DATUM >= :firstday AND DATUM < :dayafter",
                       {{"firstday", criteria.taken->from}, {"dayafter", criteria.taken->to.addDays(1)}});
    return conditions;
}

/// Each connection counts the pictures of one band of patient numbers. A picture's rows all have its
/// patient's number, so the bands split no picture and their counts add up to the whole. Nothing when
/// the server would not take another connection.
std::optional<int> countInBands(const ConnectionSettings& settings, const PictureSearch::Statement& statement,
                                int lowest, int highest)
{
    const qint64 width = (qint64(highest) - lowest) / kCountingConnections + 1;
    std::vector<std::future<std::optional<int>>> counts;
    for (qint64 from = lowest; from <= highest; from += width) {
        Params params = statement.params;
        params +=
            Params{{"fromband", int(from)}, {"toband", int(std::min<qint64>(from + width - 1, highest))}};
        counts.push_back(std::async(std::launch::async, [&settings, sql = statement.sql, params] {
            Connection db(settings);
            try {
                db.open();
            } catch (const Error& error) {
                logFailure("PictureSearch", 0, error.message());
                return std::optional<int>();
            }
            // The plans that fold by the key's order beat hashing a band's pictures, and compiling the
            // statement costs more than it saves on a band.
            db.execute("SET jit = off");
            db.execute("SET enable_hashagg = off");
            db.execute("SET work_mem = '64MB'");
            return std::optional(db.integer(sql, params));
        }));
    }
    std::optional<int> total = 0;
    for (std::future<std::optional<int>>& count : counts) {
        const std::optional<int> band = count.get();
        total = band && total ? std::optional(*total + *band) : std::nullopt;
    }
    return total;
}

/// The category box gives its join condition even when no category is ticked.
bool selectsEveryPicture(const SqlConditions& conditions)
{
    return std::ranges::all_of(conditions.lines, [](const QString& line) { return line == "AND 1 = 1"; });
}

/// The tables are another program's, and may be missing.
QSet<std::pair<int, int>> analysedPictures(Connection& db, const Rows& rows)
try {
    QList<int> patients;
    for (const Row& row : rows)
        if (const int patient = row.integer("PATIENTNR"); patients.isEmpty() || patients.last() != patient)
            patients << patient;
    QSet<std::pair<int, int>> analysed;
    for (const Row& row :
         db.rows("SELECT P.PATIENTNR, P.BILDNR FROM PATANALYSER P JOIN ANALYSER A ON A.LOPNR = P.ANALYS "
                 "WHERE P.PATIENTNR = ANY(:patients)",
                 {{"patients", patients}}))
        analysed.insert({row.integer("PATIENTNR"), row.integer("BILDNR")});
    return analysed;
} catch (const Error& error) {
    logFailure("PictureSearch", 0, error.message());
    return {};
}

/// Some old rows name the thumbnail file in place of the picture.
void preferPictureToThumbnail(Thumbnail& item)
{
    if (!item.FileName.endsWith(".tmb", Qt::CaseInsensitive))
        return;
    item.ThumbFileName = item.FileName;
    for (const QString& extension : pictureExtensions(PictureUse::BesideOldThumbnail)) {
        if (const auto picture = findFileIgnoringCase(item.ThumbFileName.chopped(3) + extension)) {
            item.FileName = *picture;
            return;
        }
    }
}

} // namespace

void PictureCriteria::setBirthRange(const DateRange& range, const PersonalNumberRules& rules)
{
    born.reset();
    personalNumbers.reset();
    if (rules.form == PersonalNumberRules::Form::Danish) {
        born = range;
    } else if (rules.form == PersonalNumberRules::Form::Swedish) {
        // Short numbers compared as text cannot span a century: the untouched range would become
        // "000101-0000" to "261229-9999" and leave out everyone born from 1927 to 1999.
        if (!rules.fullYear && range.coversEverybody())
            return;
        const QString format = rules.fullYear ? "yyyyMMdd" : "yyMMdd";
        personalNumbers = {range.from.toString(format) + "-0000", range.to.toString(format) + "-9999"};
    }
}

bool warnsOfShortPersonalNumbers(const DateRange& range, const PersonalNumberRules& rules)
{
    return rules.form == PersonalNumberRules::Form::Swedish && !rules.fullYear && range.to.year() % 100 < 6;
}

PictureSearch::PictureSearch(Connection& db, const LockPolicy& policy, const PictureCriteria& criteria)
    : db_(db), policy_(policy), showsPersonalData_(criteria.showsPersonalData),
      conditions_(aboutPicture(criteria))
{
    SqlConditions person = aboutPerson(criteria);
    if (!person.lines.isEmpty())
        excludeHiddenPatients(person, db, policy);
    conditions_.lines += person.lines;
    conditions_.params += person.params;
    // Without criteria the whole archive is counted, and the count costs the same whether the first page
    // is full or not, so it need not wait for the page.
    if (selectsEveryPicture(conditions_))
        counting_ = startCounting();
}

PictureSearch::Statement PictureSearch::pageStatement() const
{
    const QString key = "PATBILDER.PATIENTNR, BILDNAMN, LOPNR";
    SqlConditions conditions = conditions_;
    if (!position_.isEmpty())
        conditions.add("PATBILDER.PATIENTNR >= :patient AND KUNDER.PATIENTNR >= :patient AND (" + key +
                           ") > (:patient, :name, :number)",
                       position_);
    return {"SELECT DISTINCT ON (" + key + ") " + key + ", DATUM, ANTECKNING, BILDFLIK, BILDKATDIR, " +
                "F_RNAMN, EFTERNAMN, PERSONNR" + kMatching + conditions.text() + " ORDER BY " + key +
                " LIMIT " + QString::number(pageSize_),
            conditions.params};
}

PictureSearch::Statement PictureSearch::totalStatement() const
{
    return {"SELECT COUNT(*) FROM (SELECT DISTINCT PATBILDER.PATIENTNR, LOPNR" + kMatching +
                conditions_.text() + ") AS PICTURES",
            conditions_.params};
}

int PictureSearch::total()
{
    if (!counting_.valid())
        counting_ = startCounting();
    if (const std::optional<int> counted = counting_.get())
        return *counted;
    // A server that takes no more connections still answers on this one.
    const auto [sql, params] = totalStatement();
    return db_.integer(sql, params);
}

std::shared_future<std::optional<int>> PictureSearch::startCounting() const
{
    // Other connections would not see the pictures of work that is not yet committed. This one counts them
    // when the total is asked for, on the thread that asks.
    if (db_.inTransaction())
        return std::async(std::launch::deferred,
                          [this] {
                              const auto [sql, params] = totalStatement();
                              return std::optional(db_.integer(sql, params));
                          })
            .share();
    std::promise<std::optional<int>> known;
    const std::optional<Row> bounds =
        db_.row("SELECT MIN(PATIENTNR) AS LOWEST, MAX(PATIENTNR) AS HIGHEST FROM PATBILDER");
    if (!bounds || bounds->value("LOWEST").isNull()) {
        known.set_value(0);
        return known.get_future().share();
    }
    SqlConditions banded = conditions_;
    banded.add("PATBILDER.PATIENTNR BETWEEN :fromband AND :toband");
    Statement statement{selectsEveryPicture(conditions_)
                            ? kEveryPictureInBand
                            : "SELECT COUNT(*) FROM (SELECT DISTINCT PATBILDER.PATIENTNR, LOPNR" + kMatching +
                                  banded.text() + ") AS PICTURES",
                        banded.params};
    return std::async(std::launch::async,
                      [settings = db_.settings(), statement = std::move(statement),
                       lowest = bounds->integer("LOWEST"), highest = bounds->integer("HIGHEST")] {
                          return countInBands(settings, statement, lowest, highest);
                      })
        .share();
}

void PictureSearch::readPage()
{
    const auto [sql, params] = pageStatement();
    Rows rows = db_.rows(sql, params);
    exhausted_ = rows.size() < pageSize_;
    // A full first page means that the total will be asked for; it is counted while the page is shown.
    if (position_.isEmpty() && !exhausted_ && !counting_.valid())
        counting_ = startCounting();
    pageSize_ = std::min(pageSize_ * 4, kLargestPage);
    if (rows.isEmpty())
        return;
    const Row& last = rows.last();
    position_ = {{"patient", last.value("PATIENTNR")},
                 {"name", last.text("BILDNAMN")},
                 {"number", last.value("LOPNR")}};
    hidden_ = ApplyLockedPatientFilter(db_, policy_, rows);
    analysed_ = analysedPictures(db_, rows);
    page_ = std::move(rows);
}

bool PictureSearch::hasMore()
{
    if (page_.isEmpty() && !exhausted_)
        readPage();
    return !page_.isEmpty();
}

ReportHits PictureSearch::next(std::size_t count)
{
    ReportHits hits;
    while (hits.size() < count && hasMore())
        if (auto hit = hitOf(page_.takeFirst()))
            hits.push_back(std::move(*hit));
    return hits;
}

std::optional<ReportHit> PictureSearch::hitOf(const Row& row) const
{
    const QString fileName = row.text("BILDNAMN").left(100).trimmed();
    const QString path = storedPath(row.text("BILDKATDIR"), fileName);
    if (!QFileInfo(path).isFile())
        return {};

    const int patient = row.integer("PATIENTNR");
    const int number = row.integer("LOPNR");
    const QString date = formatDate(row.date("DATUM"));
    ReportHit hit;
    if (hidden_.contains(patient)) {
        hit = ReportHit::ofLockedPatient(patient, ThumbnailKind::Report);
    } else {
        hit.thumbnail = {.kind = ThumbnailKind::Report,
                         .marker = analysed_.contains({patient, number}) ? Marker::Analysed : Marker::None,
                         .FileName = path,
                         .skapaThumbnail = true,
                         .PatientNr = patient,
                         .LopNr = number,
                         .BildFlik = row.integer("BILDFLIK"),
                         .Anteckning = row.text("ANTECKNING"),
                         .hint = row.text("ANTECKNING")};
        hit.line = fileName;
        preferPictureToThumbnail(hit.thumbnail);
    }
    hit.thumbnail.FileDate = date;
    hit.line += ' ' + date;
    if (showsPersonalData_) {
        const QString name = row.text("F_RNAMN") + ' ' + row.text("EFTERNAMN");
        hit.thumbnail.Text2 = name + '\r' + row.text("PERSONNR");
        hit.line.prepend(name + ", ");
    }
    if (hit.thumbnail.marker == Marker::Analysed)
        hit.line.prepend("A - ");
    return hit;
}

} // namespace orvand
