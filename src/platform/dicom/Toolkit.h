#pragma once
// Private to the adapter: DCMTK's start-up, its errors and its transfer syntaxes.

#include "platform/dicom/TransferCode.h"

#include <QString>

class OFCondition;

namespace orvand::toolkit {

/// Registers the codecs and sets the time-outs, once.
void start();

/// DCMTK's reason for a bad condition, in Swedish where it tells a system error or a failed connection.
QString reasonOf(const OFCondition& condition);

/// Throws Error with `what` and the reason when the condition is bad.
void check(const OFCondition& condition, const QString& what);

/// Between our codes and the values of DCMTK's E_TransferSyntax.
int syntaxOf(TransferCode code);
TransferCode codeOf(int syntax);

} // namespace orvand::toolkit
