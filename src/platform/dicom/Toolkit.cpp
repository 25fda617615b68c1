/*
 * Prepares DCMTK for the process, turns its conditions into Swedish messages and maps transfer
 * syntaxes between the configuration's numbers and DCMTK's. start() has to run before the codecs
 * or the network are used; repeated calls cost nothing. Failures pass through check(), which asks
 * reasonOf() for the text and throws. The two syntax functions share one table for the codes above
 * 22, so that they stay each other's inverse.
 */
#include "platform/dicom/Toolkit.h"

#include "platform/Error.h"
#include "platform/files/SystemErrors.h"

#include <dcmtk/dcmdata/dcerror.h>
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

#include <QHash>

#include <mutex>

namespace orvand::toolkit {
namespace {

// Kept short, since a host that is switched off gives no answer at all and the caller waits this
// long.
constexpr int kConnectSeconds = 5;
constexpr int kSocketSeconds = 60;

// Up to here our codes are DCMTK's values.
constexpr int kLastSharedCode = 22;
// Guards the shared range near both its ends: if a DCMTK release renumbers its enumeration, the
// build stops here instead of mixing up syntaxes at run time.
static_assert(EXS_RLELossless == kLastSharedCode && EXS_JPEGProcess1 == 4);
// The position is the code: entry i belongs to code 23 + i, so Deflated (25) is entry 2 and the
// eighth entry is 30, TransferCode::Last. A new syntax goes at the end, together with a higher
// Last; inserting one in the middle would change what existing configuration numbers mean.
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
    // Threads that arrive during the first run wait until it has finished, so none goes on with
    // half the codecs registered.
    static std::once_flag once;
    std::call_once(once, [] {
        OFLog::getLogger("dcmtk").setLogLevel(OFLogger::OFF_LOG_LEVEL);
        DcmRLEDecoderRegistration::registerCodecs();
        DcmRLEEncoderRegistration::registerCodecs();
        DJDecoderRegistration::registerCodecs();
        DJLSDecoderRegistration::registerCodecs();
        // The archive refers to objects by their UID, so compressing must not make a new one.
        DJEncoderRegistration::registerCodecs(ECC_lossyYCbCr, EUC_never);
        // The arguments before the last are spelled out only because the UID setting stands behind
        // them.
        DJLSEncoderRegistration::registerCodecs(0, 0, 0, 0, OFFalse, 0, OFTrue, EJLSUC_never);
        dcmConnectionTimeout.set(kConnectSeconds);
        dcmSocketSendTimeout.set(kSocketSeconds);
        dcmSocketReceiveTimeout.set(kSocketSeconds);
        // Without this, DCMTK looks up the host name of a connecting peer, and a slow name server
        // would hold up the connection.
        dcmDisableGethostbyaddr.set(OFTrue);
    });
}

// Tries the most specific text first: known object faults, then memory and parameter errors, then
// the other modules, and last the network. A dcmdata condition that the table lacks falls through
// to the later steps.
QString reasonOf(const OFCondition& condition)
{
    // The network's conditions are known by their codes; DCMTK's own words for them are English and
    // would reach the user. A file's or a socket's errno is kept only as its text, after a heading.
    static const QHash<unsigned short, QString> network{
        {DULC_TCPINITERROR, "Förbindelsen kunde inte öppnas"},
        {DULC_TCPIOERROR, "Förbindelsen bröts"},
        {DULC_UNKNOWNHOST, "Datorn hittades inte"},
        {DULC_REQUESTASSOCIATIONFAILED, "DICOM-servern kunde inte anslutas"},
        {DULC_PEERABORTEDASSOCIATION, "DICOM-servern avbröt förbindelsen"},
        {DULC_NETWORKCLOSED, "DICOM-servern stängde förbindelsen"},
        {DULC_PEERREQUESTEDRELEASE, "DICOM-servern avslutade förbindelsen"},
        {DULC_READTIMEOUT, "DICOM-servern svarade inte i tid"},
        {DIMSEC_NODATAAVAILABLE, "DICOM-servern svarade inte i tid"},
        {DULC_TLSERROR, "Den krypterade förbindelsen misslyckades"},
        {DULC_UNEXPECTEDPDU, "DICOM-servern skickade ett meddelande som inte hörde hit"},
        {DULC_UNRECOGNIZEDPDUTYPE, "DICOM-servern skickade ett meddelande av okänd sort"},
        {DULC_ILLEGALPDU, "DICOM-servern skickade ett felaktigt meddelande"},
        {DULC_ILLEGALPDULENGTH, "DICOM-servern skickade ett meddelande med felaktig längd"},
        {DULC_FSMERROR, "DICOM-servern bröt mot protokollets ordning"},
        {DULC_UNSUPPORTEDPEERPROTOCOL, "DICOM-servern använder en protokollversion som inte stöds"},
        {DIMSEC_BADMESSAGE, "DICOM-servern skickade ett felaktigt meddelande"},
        {DIMSEC_PARSEFAILED, "DICOM-serverns meddelande kunde inte läsas"},
        {DIMSEC_UNEXPECTEDPDVTYPE, "DICOM-servern skickade ett meddelande som inte hörde hit"},
        {DIMSEC_UNEXPECTEDRESPONSE, "DICOM-servern skickade ett oväntat svar"},
        {DIMSEC_UNEXPECTEDREQUEST, "DICOM-servern skickade en oväntad begäran"},
        {DIMSEC_SENDFAILED, "Förbindelsen bröts"},
        {DIMSEC_RECEIVEFAILED, "Förbindelsen bröts"},
        {DIMSEC_READPDVFAILED, "Förbindelsen bröts"},
        {DIMSEC_ILLEGALASSOCIATION, "Förbindelsen med DICOM-servern är inte öppen"},
        {DIMSEC_NOVALIDPRESENTATIONCONTEXTID, "DICOM-servern har inte godtagit den tjänst som behövs"},
        {DIMSEC_INVALIDPRESENTATIONCONTEXTID, "DICOM-servern har inte godtagit den tjänst som behövs"},
        {DIMSEC_UNSUPPORTEDTRANSFERSYNTAX, "Överföringssyntaxen stöds inte"},
        {DIMSEC_OUTOFRESOURCES, "Minnet räcker inte"},
    };
    const QString text = QString::fromUtf8(condition.text()).simplified();
    if (condition.module() == OFM_dcmdata) {
        // What a damaged or strange object meets; DCMTK's words for it are English.
        static const std::pair<const OFConditionConst*, const char*> objectFaults[] = {
            {&EC_EndOfStream, "Filen tar slut för tidigt"},
            {&EC_StreamNotifyClient, "Filen tar slut för tidigt"},
            {&EC_InvalidStream, "Filen kan inte läsas som ett DICOM-objekt"},
            {&EC_CorruptedData, "Objektet är skadat"},
            {&EC_InvalidTag, "Objektet har ett ogiltigt attribut"},
            {&EC_InvalidVR, "Objektet har en ogiltig värdetyp"},
            {&EC_UnknownVR, "Objektet har en okänd värdetyp"},
            {&EC_DoubledTag, "Objektet har ett attribut två gånger"},
            {&EC_InvalidOffset, "Objektet har en ogiltig förskjutning"},
            {&EC_InvalidBasicOffsetTable, "Objektets tabell över bildrutor är ogiltig"},
            {&EC_ElemLengthLargerThanItem, "Ett attribut är längre än den post som det står i"},
            {&EC_SeqOrItemContentOverflow, "En sekvens är längre än den får vara"},
            {&EC_SequDelimitationItemMissing, "En sekvens saknar sitt slut"},
            {&EC_ItemDelimitationItemMissing, "En post saknar sitt slut"},
            {&EC_PrematureSequDelimitationItem, "En sekvens slutar för tidigt"},
            {&EC_FileMetaInfoHeaderMissing, "Filen saknar DICOM-huvud"},
            {&EC_UnknownTransferSyntax, "Objektets överföringssyntax är okänd"},
            {&EC_UnsupportedEncoding, "Objektets kodning stöds inte"},
            {&EC_RepresentationNotFound, "Bildpunkterna finns inte i den kodning som behövs"},
            {&EC_CannotChangeRepresentation, "Bildpunkterna kan inte kodas om"},
            {&EC_TagNotFound, "Attributet finns inte"},
            {&EC_ItemNotFound, "Posten finns inte"},
            {&EC_InvalidValue, "Värdet är ogiltigt"},
            {&EC_InvalidCharacter, "Värdet har ett ogiltigt tecken"},
            {&EC_ValueRepresentationViolated, "Värdet passar inte attributets värdetyp"},
            {&EC_ValueMultiplicityViolated, "Attributet har fel antal värden"},
            {&EC_MaximumLengthViolated, "Värdet är för långt"},
            {&EC_IllegalCall, "Åtgärden går inte att utföra på det här objektet"},
        };
        // Conditions are equal when status, module and code agree, whatever their text, so a
        // condition that carries its own details still finds its entry.
        for (const auto& [fault, told] : objectFaults)
            if (condition == *fault)
                return told;
    }
    if (condition == EC_MemoryExhausted)
        return "Minnet räcker inte";
    if (condition == EC_IllegalParameter)
        return "DICOM-biblioteket fick ett ogiltigt värde";
    // The network table is keyed by code alone, and codes are unique only within a module.
    // Everything from other modules must leave here, or a codec's error could be reported as a
    // lost connection.
    if (condition.module() != OFM_dcmnet) {
        // A codec's or another module's own words are English: the user is given its module and code,
        // which its documentation lists.
        const QString cause = systemErrorWithin(text);
        // A system error found in the text says more than numbers do and wins over them. The code
        // is shown in decimal here, but in hexadecimal for the network below.
        return !cause.isEmpty() ? cause
                                : QString("Fel i DICOM-biblioteket (modul %1, felkod %2)")
                                      .arg(condition.module())
                                      .arg(condition.code());
    }
    // An unlisted code is printed in base 16: 280 reads "118".
    const QString told = network.value(
        condition.code(),
        QString("Fel i förbindelsen med DICOM-servern (felkod %1)").arg(condition.code(), 0, 16));
    // The system's cause is added to the network text, not put in its place: the user sees what
    // failed and then why.
    const QString cause = systemErrorWithin(text);
    return cause.isEmpty() ? told : told + ": " + cause;
}

// Returns silently on a good condition. Otherwise the message reads "what: reason", so `what`
// should be a heading without a full stop.
void check(const OFCondition& condition, const QString& what)
{
    if (condition.bad())
        throw Error(what + ": " + reasonOf(condition));
}

int syntaxOf(TransferCode code)
{
    // Unknown passes this test, being the lower bound itself, and leaves through the shared range
    // below as -1, DCMTK's own value for an unknown syntax.
    if (code < TransferCode::Unknown || code > TransferCode::Last)
        return EXS_Unknown;
    // Code 22 is returned as it is; code 25 takes entry 25 - 22 - 1 = 2, the deflated syntax.
    return int(code) <= kLastSharedCode ? int(code) : kLaterSyntaxes[int(code) - kLastSharedCode - 1];
}

// The inverse of syntaxOf(): EXS_JPEGLSLossless is entry 0 and gives 22 + 1 + 0 = 23.
TransferCode codeOf(int syntax)
{
    for (int i = 0; i < int(std::size(kLaterSyntaxes)); ++i)
        if (syntax == kLaterSyntaxes[i])
            return TransferCode(kLastSharedCode + 1 + i);
    // A DCMTK syntax above 22 that the table lacks has no code and becomes Unknown. A shared value
    // may give a TransferCode without a named enumerator, such as 6, so a switch over the result
    // needs a default.
    return syntax <= kLastSharedCode ? TransferCode(syntax) : TransferCode::Unknown;
}

} // namespace orvand::toolkit
