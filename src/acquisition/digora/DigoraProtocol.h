#pragma once
// The texts that are exchanged with Digora over the clipboard. Anything may lie on the clipboard, so
// the parser takes any text and never throws.

#include <QList>
#include <QString>

namespace orvand {

struct DigoraPicture {
    QString number;
    QString timeStamp;

    bool operator==(const DigoraPicture&) const = default;
};

struct DigoraReply {
    enum class Kind { None, Success, PictureList, Error };

    Kind kind = Kind::None;
    /// The last one first. A picture whose number is not all digits is left out.
    QList<DigoraPicture> pictures{};
    /// Code, name and text with tabs between, or only the code when it is unknown.
    QString error{};
};

DigoraReply parseDigoraReply(const QString& text);

/// A personal number or foreign id as Digora knows it.
QString digoraPatientCode(const QString& personNr);
QString digoraListRequest(const QString& patientCode);
QString digoraExportRequest(const QString& patientCode, const DigoraPicture& picture, const QString& file);

} // namespace orvand
