#pragma once
// A print server of this process's own: a private cupsd with one queue, "Foto", whose paper is Letter
// unless a job asks for another, and which prints each job to a PDF file. For as long as it lives it is
// the only print server that this process reaches.

#include <QProcess>
#include <QTemporaryDir>

namespace orvand {

class CupsServer {
public:
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    /// Waits until the queue has put out its last job, and gives pdfinfo's page size of the document that
    /// it was sent and of the paper that it put out, as in "842 x 595 pts (A4) on 595 x 842 pts (A4)".
    QString printedPaper() const;

private:
    QTemporaryDir folder_;
    QProcess daemon_;
};

} // namespace orvand
