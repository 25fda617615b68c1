/*
 * Opens a scanner with its remembered option values and stores new ones. The values of each
 * product are one JSON object in the settings, from option name to value; openScanner applies it
 * and rememberScannerValues merges edits into it.
 */
#include "acquisition/devices/ScannerSettings.h"

#include "core/settings/Settings.h"
#include "core/translation/Translation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace orvand {

namespace {

constexpr auto kSection = "ScannerOptions";

QString keyOf(const QString& productName)
{
    return QUrl::toPercentEncoding(productName, " ");
}

QJsonObject rememberedValues(const QString& productName)
{
    // A missing or unreadable setting gives an empty object, which means that nothing is
    // remembered.
    return QJsonDocument::fromJson(ReadSetting(kSection, keyOf(productName)).toUtf8()).object();
}

} // namespace

std::unique_ptr<Scanner> openScanner(const QString& productName)
{
    const std::optional<ScannerInfo> info = findScanner(productName);
    if (!info)
        throw DeviceError(DeviceFault::Offline, TranslateText("Enheten är inte ansluten: ") + productName);
    auto scanner = std::make_unique<Scanner>(*info);
    // These defaults come first, so that a remembered mode or depth replaces them.
    scanner->set("mode", "Color");
    scanner->set("depth", 8);

    // Options switch each other on and limit each other. Setting them in the scanner's own order, and
    // looking at them again after each, follows that.
    QJsonObject wanted = rememberedValues(productName);
    for (;;) {
        const QList<ScannerOption> options = scanner->options();
        const auto next =
            std::ranges::find_if(options, [&](const auto& it) { return wanted.contains(it.name); });
        if (next == options.end())
            return scanner;
        // take removes the name, so each value is set at most once and the loop ends. Names that
        // the scanner does not report stay in wanted and are ignored.
        scanner->set(next->name, wanted.take(next->name).toVariant());
    }
}

void rememberScannerValues(const QString& productName, const ScannerValues& values)
{
    // Starts from the stored values, so options not edited this time are kept. For an option
    // edited twice, say 150 and then 300, the later 300 remains.
    QJsonObject kept = rememberedValues(productName);
    for (const auto& [name, value] : values)
        kept[name] = QJsonValue::fromVariant(value);
    WriteSetting(kSection, keyOf(productName), QString(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

} // namespace orvand
