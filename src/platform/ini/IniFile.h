#pragma once
// The INI codec for settings and exchanged files. It keeps the order of sections and keys, comment
// lines, commas and åäö. Section and key names compare without regard to case.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvand {

class IniFile {
public:
    /// Ansi is Windows-1252 with CRLF, as other programs of the suite expect; Utf8 uses LF.
    enum class Encoding { Ansi, Utf8 };

    explicit IniFile(Encoding encoding = Encoding::Ansi) : encoding_(encoding) {}

    /// A byte-order mark (UTF-8 or UTF-16) overrides `encoding` for reading.
    static IniFile parse(const QByteArray& bytes, Encoding encoding = Encoding::Ansi);
    /// A missing file reads as empty; one that cannot be read throws.
    static IniFile load(const QString& path, Encoding encoding = Encoding::Ansi);

    QByteArray toBytes() const;
    /// Replaces the file atomically; throws on failure.
    void save(const QString& path) const;

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    /// The value without surrounding blanks and one pair of surrounding double quotes.
    std::optional<QString> find(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    int intValue(const QString& section, const QString& key, int fallback) const;

    /// Line breaks become blanks, so that a value can never add keys.
    void setValue(const QString& section, const QString& key, const QString& value);
    void setValue(const QString& section, const QString& key, int value);
    bool removeSection(const QString& section);

private:
    /// A line without a key is a comment, kept whole in `value`.
    struct Line {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };

    qsizetype indexOf(const QString& section) const;
    Section& ensureSection(const QString& section);

    Encoding encoding_;
    QList<Section> sections_;
};

} // namespace orvand
