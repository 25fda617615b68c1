#pragma once
// A private speech-dispatcher whose one synthesiser writes to a file what it is told to say. For as long
// as it lives, it is the only service that this process can reach.

#include <QProcess>
#include <QTemporaryDir>

namespace orvand {

class SpeechService {
public:
    /// Its voices are "alva" and "nils". A text with the word "lång" in it is never finished.
    SpeechService();
    ~SpeechService();

    void start();
    void stop();

    /// Waits until that many texts have been begun. Each is given as "voice|pitch|rate|text".
    QStringList said(int count) const;

private:
    QTemporaryDir folder_;
    QByteArray previousAddress_;
    QByteArray previousCommand_;
    QProcess daemon_;
};

} // namespace orvand
