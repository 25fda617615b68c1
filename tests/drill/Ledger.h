#pragma once
// What the workstations say that they did, held against what the database and the files show.

#include "platform/database/Connection.h"

#include <map>
#include <set>

namespace orvand {

class Ledger {
public:
    /// Takes in one workstation's output.
    void read(const QByteArray& journal);

    /// Every broken promise. A change that was tried but never reported as made may have happened or
    /// not; what is found now is what must hold from here on.
    QStringList audit(Connection& db);

    int changesMade() const { return changesMade_; }
    const QStringList& sentObjects() const { return sent_; }

private:
    struct State {
        int patient = 0; ///< 0 while the picture does not exist
        int version = 0;
        auto operator<=>(const State&) const = default;
    };

    std::map<int, std::set<State>> possible_;
    QStringList sent_;
    int changesMade_ = 0;
};

} // namespace orvand
