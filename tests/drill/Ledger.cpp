/*
 * Keeps for each picture, known by its token, the set of states it may rightly be in. read()
 * widens the set at a "try" and narrows it to the outcome at a "done". audit() looks for each
 * stored picture among its states and then keeps just what it found, so an outcome that a kill
 * left open is settled once and holds from then on.
 */
#include "drill/Ledger.h"

#include "imaging/codecs/PictureFiles.h"
#include "records/store/PictureCatalog.h"
#include "support/records/MarkedPicture.h"

namespace orvand {

void Ledger::read(const QByteArray& journal)
{
    int token = 0;
    std::set<State> tried;
    // Whatever follows the last line break was cut off by the kill and is dropped.
    for (const QByteArray& line : journal.left(journal.lastIndexOf('\n')).split('\n')) {
        const QByteArrayList words = line.split(' ');
        if (words[0] == "try") {
            token = words[1].toInt();
            const int version = words[3].toInt();
            // A new token starts as a picture that does not exist, so losing it stays allowed
            // until a "done".
            auto& states = possible_.try_emplace(token, std::set{State()}).first->second;
            tried.clear();
            // A negative version keeps the pixels: patient 2 and version -1 turn {1, 3} into {2,
            // 3}.
            for (const State& before : states)
                tried.insert({words[2].toInt(), version < 0 ? before.version : version});
            states.insert(tried.begin(), tried.end());
        } else if (words[0] == "done") {
            possible_[token] = tried;
            ++changesMade_;
        } else if (words[0] == "sent") {
            sent_ << words[1];
        }
    }
}

QStringList Ledger::audit(Connection& db)
{
    QStringList problems;
    std::map<int, std::set<State>> found;
    for (const int patient : db.integers("SELECT DISTINCT PATIENTNR FROM PATBILDER")) {
        for (const StoredPicture& picture : PictureCatalog(db).pictures(patient)) {
            const int token = picture.note.toInt();
            try {
                const QImage pixels = LoadGraphicFile(picture.path).convertToFormat(QImage::Format_RGB32);
                // An unknown token gets an empty set here, so its picture matches nothing and is
                // reported.
                const auto& states = possible_[token];
                const auto state = std::ranges::find_if(states, [&](const State& candidate) {
                    return candidate.patient == patient && pixels == markedPicture(token, candidate.version);
                });
                if (state == states.end())
                    throw Error("has other pixels or another patient than it should");
                if (!found.try_emplace(token, std::set{*state}).second)
                    throw Error("is stored twice");
            } catch (const Error& error) {
                problems << QStringLiteral("Picture %1 in %2: %3")
                                .arg(picture.note, picture.path, error.message());
            }
        }
    }
    for (const auto& [token, states] : possible_) {
        if (!found.contains(token) && !states.contains(State()))
            problems << QStringLiteral("Picture %1 is lost").arg(token);
    }
    possible_ = found;
    return problems;
}

} // namespace orvand
