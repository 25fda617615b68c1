#pragma once
// "Kryptera" and "Dekryptera". They hide a picture from a glance, no more: the key is a 32-bit number.

#include <QImage>
#include <QObject>

namespace orvand {

class EditorFrame;

/// Its own inverse. The key stream runs over the bytes of a 24-bit bitmap file's rows, from the top and
/// with their padding. Stored pictures depend on that order.
QImage ScrambleBitmap(const QImage& picture, int seed);

class ScrambleCommands : public QObject {
public:
    explicit ScrambleCommands(EditorFrame& frame);

private:
    void warnOfLossyType() const;
    void scramble(const QString& caption, const QString& prompt, const QString& failure);

    EditorFrame& frame_;
};

} // namespace orvand
