#pragma once
// An image grouping as a value: a named layout of panels. Each panel collects some of the patient's
// pictures, and says how pictures that are added to it are stored.

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace orvand {

/// A panel names a category by its number, and a modality or SOP class by one of these plus its LOPNR.
inline constexpr int kModalityCodeBase = 10000;
inline constexpr int kSopClassCodeBase = 100000;

inline constexpr int kLargestPanelMeasure = 16000;

struct GroupPanel {
    static constexpr int kCurrentTab = -1;
    static constexpr int kDefaultGroupNumber = 3;

    QRect bounds{10, 10, 90, 90};
    QString Caption{};
    /// The codes of what it collects, as ";10002;3;". Panels with the same text form a stack.
    QString Hint{};
    /// The row that it belongs to when panels are arranged by date.
    int groupNumber = kDefaultGroupNumber;
    /// Shows the picture itself in place of its thumbnail.
    bool fullSize = false;

    int BildFlik = 0;
    /// Empty keeps the picture's own type.
    QString Filtyp{};
    /// Below 1: the site's default target.
    int DicomServer = 0;
    QString Modality{};
    QString SopKlass{};
    QString StudyDesc{};
    /// 1 plus the bits for ApplyImageOperations, or 0.
    int Efterbehandling = 0;

    bool collects(int code) const;
    QList<int> categories() const;
    void setCodes(const QList<int>& codes);

    bool operator==(const GroupPanel&) const = default;
};

struct Grouping {
    /// 0 until it is stored.
    int id = 0;
    QString name{};
    /// Without a value it is shown for every caregiver or clinic.
    std::optional<int> caregiver{};
    std::optional<int> clinic{};
    QList<GroupPanel> panels{};
};

/// The text itself when it is up to four letters and digits, else empty: it ends up in file names.
QString safeFileType(const QString& text);

/// Measures from a file or a row may be anything; these can be added and drawn.
QRect safeBounds(int left, int top, int width, int height);

} // namespace orvand
