#include "core/widgets/PictureMask.h"

#include <QLineEdit>

#include <set>

namespace orvand {

/// The mask as a state machine that follows every possible reading of a text at once.
class PictureMask::Automaton {
public:
    struct Reading {
        int node;
        /// The text so far, as this reading spells it.
        QString text;
    };
    using Readings = std::vector<Reading>;

    explicit Automaton(const QString& mask) : mask_(mask) { end_ = alternatives(addNode(), {}); }

    /// A mask that is empty, or too large to follow, lets everything through.
    bool restricts() const { return !mask_.isEmpty() && nodes_.size() < mostNodes; }

    Readings read(const QString& text, bool fillLiterals) const
    {
        Readings readings = closure({{0, {}}});
        for (const QChar c : text) {
            Readings next = advance(readings, c);
            for (qsizetype skips = 0; fillLiterals && next.empty() && skips < mask_.size(); ++skips) {
                readings = skipLiteral(readings);
                next = advance(readings, c);
            }
            readings = std::move(next);
        }
        return readings;
    }

    bool isComplete(const Reading& reading) const { return reading.node == end_; }

private:
    static constexpr size_t mostNodes = 5000;

    struct Node {
        QChar symbol;
        bool literal = false;
        /// Reached by a character that fits the symbol.
        int next = -1;
        /// Reached without a character.
        std::vector<int> links;
    };

    int addNode()
    {
        nodes_.emplace_back();
        return int(nodes_.size()) - 1;
    }

    int linkToNew(int from)
    {
        const int node = addNode();
        nodes_[from].links.push_back(node);
        return node;
    }

    bool atEnd() const { return at_ >= mask_.size() || nodes_.size() >= mostNodes; }

    bool take(QChar c)
    {
        const bool found = !atEnd() && mask_[at_] == c;
        at_ += found;
        return found;
    }

    // Each of the next three reads a piece of the mask, attaches it to `from` and returns its last node.

    int alternatives(int from, QChar closer)
    {
        const int end = addNode();
        do {
            int last = linkToNew(from);
            while (!atEnd() && mask_[at_] != ',' && mask_[at_] != closer)
                last = item(last);
            nodes_[last].links.push_back(end);
        } while (take(','));
        take(closer);
        return end;
    }

    int item(int from)
    {
        if (take('{'))
            return alternatives(from, '}');
        if (take('[')) {
            const int end = alternatives(from, ']');
            nodes_[from].links.push_back(end);
            return end;
        }
        if (take('*'))
            return repetition(from);
        const bool escaped = take(';');
        if (atEnd())
            return from;
        const QChar symbol = mask_[at_++];
        const int node = linkToNew(from);
        const int next = addNode();
        nodes_[node] = {symbol, escaped || !QStringView(u"#?&~@!").contains(symbol), next, {}};
        return next;
    }

    int repetition(int from)
    {
        int count = 0;
        while (!atEnd() && mask_[at_].isDigit())
            count = std::min(count * 10 + mask_[at_++].digitValue(), int(mostNodes));
        if (count == 0) {
            const int loop = linkToNew(from);
            const int last = item(linkToNew(loop));
            nodes_[last].links.push_back(loop);
            return linkToNew(loop);
        }
        for (const qsizetype start = at_; count > 0 && nodes_.size() < mostNodes; --count) {
            at_ = start;
            from = item(linkToNew(from));
        }
        return from;
    }

    static std::optional<QChar> spelled(const Node& node, QChar c)
    {
        const auto when = [](bool fits, QChar as) { return fits ? std::optional(as) : std::nullopt; };
        if (node.literal)
            return when(c.toUpper() == node.symbol.toUpper(), node.symbol);
        switch (node.symbol.unicode()) {
        case '#':
            return when(c >= '0' && c <= '9', c);
        case '?':
            return when(c.isLetter(), c);
        case '&':
            return when(c.isLetter(), c.toUpper());
        case '~':
            return when(c.isLetter(), c.toLower());
        case '!':
            return c.toUpper();
        default:
            return c;
        }
    }

    Readings closure(Readings pending) const
    {
        Readings reached;
        std::set<int> seen;
        for (size_t i = 0; i < pending.size(); ++i) {
            const Reading reading = pending[i];
            if (!seen.insert(reading.node).second)
                continue;
            reached.push_back(reading);
            for (const int link : nodes_[reading.node].links)
                pending.push_back({link, reading.text});
        }
        return reached;
    }

    Readings advance(const Readings& readings, QChar c) const
    {
        Readings next;
        for (const Reading& reading : readings) {
            const Node& node = nodes_[reading.node];
            if (const std::optional<QChar> as = node.next >= 0 ? spelled(node, c) : std::nullopt)
                next.push_back({node.next, reading.text + *as});
        }
        return closure(std::move(next));
    }

    Readings skipLiteral(const Readings& readings) const
    {
        Readings next;
        for (const Reading& reading : readings) {
            if (const Node& node = nodes_[reading.node]; node.literal)
                next.push_back({node.next, reading.text + node.symbol});
        }
        return closure(std::move(next));
    }

    QString mask_;
    qsizetype at_ = 0;
    std::vector<Node> nodes_;
    int end_ = 0;
};

PictureMask::PictureMask(const QString& mask, QObject* parent)
    : QValidator(parent), automaton_(std::make_unique<Automaton>(mask))
{
}

PictureMask::~PictureMask() = default;

QValidator::State PictureMask::validate(QString& input, int& position) const
{
    if (input.isEmpty() || !automaton_->restricts())
        return Acceptable;
    // While the user edits inside the text it may be wrong for a moment, and nothing is filled in.
    const bool typingAtEnd = position >= input.size();
    const Automaton::Readings readings = automaton_->read(input, typingAtEnd);
    if (readings.empty())
        return typingAtEnd ? Invalid : Intermediate;

    const auto complete =
        std::ranges::find_if(readings, [&](const auto& one) { return automaton_->isComplete(one); });
    input = (complete != readings.end() ? *complete : readings.front()).text;
    if (typingAtEnd)
        position = int(input.size());
    return complete != readings.end() ? Acceptable : Intermediate;
}

bool PictureMask::matches(const QString& text) const
{
    QString copy = text;
    int start = 0;
    return validate(copy, start) == Acceptable;
}

void setPictureMask(QLineEdit* edit, const QString& mask)
{
    const QValidator* previous = edit->validator();
    edit->setValidator(mask.isEmpty() ? nullptr : new PictureMask(mask, edit));
    if (previous && previous->parent() == edit)
        delete previous;
}

} // namespace orvand
