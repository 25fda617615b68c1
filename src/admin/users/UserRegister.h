#pragma once
// The users who may log in, as rows of USERS. Passwords and signature codes go in as typed and are
// stored hashed. Every change is committed at once; failures throw.

#include "platform/database/Connection.h"

namespace orvand {

enum class UserSecret { Password, SignatureCode };

/// The same in every field that takes one, so that whatever can be set can also be confirmed.
constexpr int longestSecret = 64;

class UserRegister {
public:
    explicit UserRegister(Connection& db) : db_(db) {}

    Rows list(bool inactive) const;
    /// Active and inactive users whose name contains the text; an empty type stands for all.
    Rows search(const QString& text, const QString& userType) const;

    /// Caregivers without a user, as VARDGIVARENR, VARDGIVARE and TITEL: the active ones and, with
    /// their numbers negated, those of the clinics.
    Rows candidates() const;
    /// The site's own caregivers without a user, active or not, whose name contains the text.
    Rows searchCandidates(const QString& text) const;
    QString caregiverName(int sign) const;

    bool isSignatureCodeTaken(const QString& code, std::optional<int> exceptUser) const;

    /// Adds a user when nothing was `loaded`, and gives the row's number. Of a loaded user only what differs
    /// is written, and not where another workstation has changed it meanwhile. An empty secret is left as
    /// it is.
    int save(const std::optional<Row>& loaded, Params values, const QString& password,
             const QString& signatureCode);
    void setActive(int lopnr, bool active);
    void remove(int lopnr);

private:
    Connection& db_;
};

} // namespace orvand
