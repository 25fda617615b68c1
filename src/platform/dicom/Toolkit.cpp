#include "platform/dicom/Toolkit.h"

#include "platform/Error.h"
#include "platform/files/SystemErrors.h"

#include <dcmtk/dcmdata/dcrledrg.h>
#include <dcmtk/dcmdata/dcrleerg.h>
#include <dcmtk/dcmdata/dcxfer.h>
#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmjpeg/djdecode.h>
#include <dcmtk/dcmjpeg/djencode.h>
#include <dcmtk/dcmjpls/djdecode.h>
#include <dcmtk/dcmjpls/djencode.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dul.h>

#include <mutex>

namespace orvand::toolkit {
namespace {

constexpr int kConnectSeconds = 5;
constexpr int kSocketSeconds = 60;

// Up to here our codes are DCMTK's values.
constexpr int kLastSharedCode = 22;
static_assert(EXS_RLELossless == kLastSharedCode && EXS_JPEGProcess1 == 4);
constexpr E_TransferSyntax kLaterSyntaxes[] = {EXS_JPEGLSLossless,
                                               EXS_JPEGLSLossy,
                                               EXS_DeflatedLittleEndianExplicit,
                                               EXS_JPEG2000LosslessOnly,
                                               EXS_JPEG2000,
                                               EXS_MPEG2MainProfileAtMainLevel,
                                               EXS_JPEG2000MulticomponentLosslessOnly,
                                               EXS_JPEG2000Multicomponent};

} // namespace

void start()
{
    static std::once_flag once;
    std::call_once(once, [] {
        OFLog::getLogger("dcmtk").setLogLevel(OFLogger::OFF_LOG_LEVEL);
        DcmRLEDecoderRegistration::registerCodecs();
        DcmRLEEncoderRegistration::registerCodecs();
        DJDecoderRegistration::registerCodecs();
        DJLSDecoderRegistration::registerCodecs();
        // The archive refers to objects by their UID, so compressing must not make a new one.
        DJEncoderRegistration::registerCodecs(ECC_lossyYCbCr, EUC_never);
        DJLSEncoderRegistration::registerCodecs(0, 0, 0, 0, OFFalse, 0, OFTrue, EJLSUC_never);
        dcmConnectionTimeout.set(kConnectSeconds);
        dcmSocketSendTimeout.set(kSocketSeconds);
        dcmSocketReceiveTimeout.set(kSocketSeconds);
        dcmDisableGethostbyaddr.set(OFTrue);
    });
}

QString reasonOf(const OFCondition& condition)
{
    // DCMTK keeps a file's or a socket's errno only as its text, alone or after a heading of its own.
    const QString text = QString::fromUtf8(condition.text()).simplified();
    static const std::pair<QString, QString> headings[] = {
        {"TCP Initialization Error", "Förbindelsen kunde inte öppnas"},
    };
    for (const auto& [heading, told] : headings) {
        if (text == heading)
            return told;
        if (text.startsWith(heading + ": "))
            return told + ": " + systemErrorText(text.mid(heading.size() + 2));
    }
    return systemErrorText(text);
}

void check(const OFCondition& condition, const QString& what)
{
    if (condition.bad())
        throw Error(what + ": " + reasonOf(condition));
}

int syntaxOf(TransferCode code)
{
    if (code < TransferCode::Unknown || code > TransferCode::Last)
        return EXS_Unknown;
    return int(code) <= kLastSharedCode ? int(code) : kLaterSyntaxes[int(code) - kLastSharedCode - 1];
}

TransferCode codeOf(int syntax)
{
    for (int i = 0; i < int(std::size(kLaterSyntaxes)); ++i)
        if (syntax == kLaterSyntaxes[i])
            return TransferCode(kLastSharedCode + 1 + i);
    return syntax <= kLastSharedCode ? TransferCode(syntax) : TransferCode::Unknown;
}

} // namespace orvand::toolkit
