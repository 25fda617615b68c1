// libFuzzer's entry points. ORVAND_FUZZ_TARGET names the parser, whose seeds are written to the
// folder given first; without it the names are listed.
#include "fuzz/FuzzTargets.h"
#include "platform/files/Files.h"

#include <QApplication>

#include <cstdio>

namespace {
// Points into the table that fuzzTargets() keeps, so it stays valid for the whole run.
const orvand::FuzzTarget* chosen = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // QApplication keeps a reference to the count, which must therefore outlive it. The value 1
    // hides libFuzzer's own options from Qt.
    static int one = 1;
    static const auto* application = new QApplication(one, *argv);
    Q_UNUSED(application)
    for (const orvand::FuzzTarget& target : orvand::fuzzTargets()) {
        if (!qEnvironmentVariableIsSet("ORVAND_FUZZ_TARGET"))
            std::puts(target.name);
        else if (qgetenv("ORVAND_FUZZ_TARGET") == target.name)
            chosen = &target;
    }
    // Ends with 0 after a listing, and with 1 when the name given matches no target.
    if (!chosen)
        std::exit(qEnvironmentVariableIsSet("ORVAND_FUZZ_TARGET"));

    // Without an argument, or with one that is no folder, no seeds are written.
    if (const QString corpus = *argc > 1 ? (*argv)[1] : ""; QFileInfo(corpus).isDir()) {
        int number = 0;
        for (const QByteArray& seed : chosen->seeds())
            orvand::replaceFile(corpus + "/seed" + QString::number(++number), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A refusal is an ordinary outcome, so the result is ignored. Other exceptions escape and
    // libFuzzer reports them.
    chosen->accepts(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
