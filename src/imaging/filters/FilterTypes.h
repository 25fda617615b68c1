#pragma once
// Neighbourhood filters as plain values, and the built-in ones.

#include "imaging/pixels/PointOperations.h"

#include <QStringList>

#include <array>
#include <optional>

namespace orvand {

// The ordinals are stored in filter files.
enum class TFilterType : quint8 { ftStatic, ftLinear, ftMultiPass };
enum class TMatrixSize : quint8 { mxDefault, mx3, mx5, mx7 };

/// Seven rows of seven; a smaller filter uses the central block.
using TEffectMatrix = std::array<qint32, 49>;

constexpr int matrixIndex(int dy, int dx)
{
    return (dy + 3) * 7 + dx + 3;
}

constexpr int radiusOf(TMatrixSize size)
{
    return std::max(1, static_cast<int>(size));
}

struct TGraphicFilter {
    TFilterType FilterType = TFilterType::ftStatic;
    TMatrixSize MatrixSize = TMatrixSize::mxDefault;
    TEffectMatrix Matrix{};
    qint32 Divisor = 0; ///< 0 disables a linear filter
    qint32 Bias = 0;
    QString FilterName; ///< also tells the rank filters apart

    bool operator==(const TGraphicFilter&) const = default;
};

struct TMultiPassFilter {
    TFilterType FilterType = TFilterType::ftMultiPass;
    /// Indices into BuiltInFilters; an empty pass changes nothing.
    std::array<std::optional<int>, 4> Filters{};
    /// How passes two to four are joined with what came before.
    std::array<CombineMode, 3> Modes{};
    QString Name;

    bool operator==(const TMultiPassFilter&) const = default;
};

inline constexpr int kNullFilter = 31;
inline constexpr char kMinimumFilterName[] = "Minimum (Static)";
inline constexpr char kMaximumFilterName[] = "Maximum (Static)";

const QList<TGraphicFilter>& BuiltInFilters();
const QList<TMultiPassFilter>& BuiltInMultiPassFilters();

/// In the order of CombineMode.
QStringList CombineModeNames();

/// Turns the rings that `size` uses by 45 degrees a step.
TEffectMatrix RotateMatrix(const TEffectMatrix& matrix, TMatrixSize size, int steps);

} // namespace orvand
