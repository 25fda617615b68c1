#pragma once
// Private to the adapter: between Unicode and the character set that an object declares in
// (0008,0005). An object is recoded only when it is given a text that its own set cannot hold.

#include <QByteArray>
#include <QString>

class DcmDataset;

namespace orvand::toolkit {

QString decodeText(DcmDataset& dataset, const QByteArray& bytes);

/// The bytes to put into `dataset`, whose declaration is changed when the text needs it.
QByteArray encodeText(DcmDataset& dataset, const QString& text);

} // namespace orvand::toolkit
