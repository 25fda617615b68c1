// A person's details as the population-register program sends them: fields separated by "¤".
// A field that the sender left out leaves its column alone.
#pragma once

#include "core/patients/PersonalNumber.h"
#include "platform/database/Row.h"

#include <QStringList>

namespace orvand {

class RegisterReply {
public:
    /// The sender lays the last fields out differently for an open patient card.
    enum class Target { PatientCard, PatientRow };

    explicit RegisterReply(const QString& text);

    /// Trimmed; nothing when the text has no such field.
    std::optional<QString> GetSeparatedField(int index) const;

    /// With a hyphen before the last four characters.
    QString personalNumber() const;
    /// Throws unless the personal number is whole: a part of one could be anybody's.
    void requireWholeNumber() const;

    /// Values for columns of KUNDER. The stored first name stays when it is among the given names.
    Params patientColumns(Target target, const QString& storedFirstName,
                          const PersonalNumberRules& rules) const;
    /// Values for columns of VARDGIVARE.
    Params caregiverColumns() const;

private:
    void addFields(Params& columns, int firstIndex, std::initializer_list<const char*> names) const;
    bool isDeceased() const;

    QStringList fields_;
    bool extended_;
};

/// A card that fills and saves itself when a reply arrives while it is the active modal window.
class RegisterReplyReceiver {
public:
    virtual ~RegisterReplyReceiver() = default;
    virtual void takeRegisterReply(const RegisterReply& reply) = 0;
};

/// Puts a hyphen before the last four characters of a number that has none.
QString hyphenatedNumber(const QString& personalNumber);
/// Six or eight digits, a hyphen and four letters or digits.
bool isWholePersonalNumber(const QString& personalNumber);

} // namespace orvand
