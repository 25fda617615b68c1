/*
 * Draws centred bold text on black and marks the image through its text metadata, which is what
 * isPlaceholder reads back. The public functions differ only in text, size and colour, and all
 * draw through one helper.
 */
#include "records/images/Placeholders.h"

#include "core/translation/Translation.h"
#include "core/util/Texts.h"

#include <QPainter>

namespace orvand {

namespace {

constexpr auto kMarkKey = "OrvandPlaceholder";
constexpr auto kMark = "1972";

QImage draw(const QString& text, QSize size, int points, const QColor& colour, QImage::Format format)
{
    QImage picture(size, format);
    picture.fill(Qt::black);
    picture.setText(kMarkKey, kMark);

    QFont font("Times New Roman");
    font.setBold(true);
    // Points at 96 dpi, whatever the device: 12 becomes 16 pixels, and 10 becomes 13 since the
    // division drops the rest.
    font.setPixelSize(points * 96 / 72);
    QTextOption layout(Qt::AlignHCenter);
    // A file path may have no spaces, so a break inside a word must be allowed.
    layout.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(picture.rect(), withLineFeeds(text), layout);
    return picture;
}

} // namespace

QImage noPreviewPlaceholder(QImage::Format format)
{
    return draw(TranslateText("\rNo preview\r\ravailable"), kIconPlaceholderSize, 12, Qt::cyan, format);
}

QImage notFetchedPlaceholder(QImage::Format format)
{
    return textPlaceholder(TranslateText("\rBilden hämtades inte!\rKontrollera felen\rpå DICOM-servern"),
                           kIconPlaceholderSize, format);
}

QImage textPlaceholder(const QString& text, QSize size, QImage::Format format)
{
    // Each side is replaced on its own: 0 x 92 becomes 450 x 92.
    return draw(text,
                {size.width() > 0 ? size.width() : kFullPlaceholderSize.width(),
                 size.height() > 0 ? size.height() : kFullPlaceholderSize.height()},
                10, Qt::red, format);
}

bool isPlaceholder(const QImage& picture)
{
    return picture.text(kMarkKey) == kMark;
}

} // namespace orvand
