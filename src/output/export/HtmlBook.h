#pragma once
// Pictures as a chain of HTML pages: for each a page, a JPEG copy and a thumbnail.

#include "output/items/OutputItem.h"

namespace orvand {

class Connection;

/// Whom a page is about. The name and the number are also in the names of its files.
struct HtmlPerson {
    QString patnamn{};
    QString personnr{};
    QString adress{};
    QString telefon{};
    QString vardgivare{};
    /// Keeps a DICOM object's attributes off the page.
    bool anonymous = false;

    /// Only the date of birth tells this person from others.
    static HtmlPerson anonym(const QString& birthDate);
    /// From the patient register. Throws when there is no such patient.
    static HtmlPerson ofPatient(Connection& db, int patient, bool anonymous);
};

struct HtmlPage {
    OutputItem item;
    HtmlPerson person;
};

/// Writes into `folder` and returns the number of pages. Missing files are left out and failures are
/// shown; the links chain the pages that were written.
int writeHtmlBook(Connection& db, const QString& folder, const std::vector<HtmlPage>& pages);

} // namespace orvand
