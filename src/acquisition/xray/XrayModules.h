#pragma once
// The X-ray capture programs that this workstation is set up with, what they are told when they
// start, and the folder where they leave a patient's pictures.

#include <QList>
#include <QStringList>

namespace orvand {

struct XrayModule {
    QString name;
    QString path;
};

/// Read anew at each call.
QList<XrayModule> xrayModules();

/// With a trailing slash; empty when none is set.
QString xrayDeliveryFolder();

QStringList xrayArguments(const XrayModule& module, int patient, quint64 window);

/// The patient's delivered pictures, in the order of their numbers. An empty file is left out, and is
/// deleted once it is too old to be one that is still being written.
QStringList deliveredXrays(int patient);

} // namespace orvand
