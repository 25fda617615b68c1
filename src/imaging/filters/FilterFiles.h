#pragma once
// Filter files: ".flf" holds one filter and ".fmf" a multipass filter. A file that is not whole and
// sound throws EGraphicEffects.

#include "imaging/filters/FilterTypes.h"

namespace orvand {

TGraphicFilter decodeLinearFilter(const QByteArray& bytes);
QByteArray encodeLinearFilter(const TGraphicFilter& filter);

/// A pass is stored as its built-in filter's index + 1. Older files hold memory addresses there,
/// which mean nothing now and read as the null filter.
TMultiPassFilter decodeMultiPassFilter(const QByteArray& bytes);
QByteArray encodeMultiPassFilter(const TMultiPassFilter& filter);

TGraphicFilter LoadLinearFilterFile(const QString& fileName);
void SaveLinearFilterFile(const QString& fileName, const TGraphicFilter& filter);
TMultiPassFilter LoadMultiPassFilterFile(const QString& fileName);
void SaveMultiPassFilterFile(const QString& fileName, const TMultiPassFilter& filter);

} // namespace orvand
