#pragma once
// A sound server of this process's own, with one microphone, "Inbyggd mikrofon", which is silent and has no
// input lines of its own. For as long as it lives it is the only sound server that this process reaches.

#include <QProcess>
#include <QTemporaryDir>

namespace orvand {

class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    /// The server that the test program reached before, which is none.
    QByteArray previous_;
};

} // namespace orvand
