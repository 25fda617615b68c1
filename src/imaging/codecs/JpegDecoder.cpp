/*
 * Decodes JPEG bytes to a picture through libjpeg, at a reduced size if the caller asks for it.
 * Decoder must be taken through readHeader, start and readRows in that order, stopping at the
 * first that returns false; decodeJpeg does so and turns failures into exceptions. Between the
 * steps it checks the claimed size and allocates the picture.
 */
#include "imaging/codecs/JpegDecoder.h"

#include "imaging/GraphicErrors.h"
#include "imaging/pixels/PixelTypes.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace orvand {

namespace {

constexpr char kFailure[] = "JPEG loading error";

// libjpeg reports errors by a long jump, so each step that can fail is a function of its own that
// holds nothing with a destructor.
class Decoder {
public:
    Decoder()
    {
        // jpeg_std_error fills in the whole error table, so the handlers below have to be set
        // after it. They find their way back through client_data, which is why a Decoder must stay
        // at its address.
        info_.err = jpeg_std_error(&errors_);
        info_.client_data = this;
        errors_.error_exit = fail;
        errors_.emit_message = noteWarning;
        monitor_.progress_monitor = limitScans;
    }
    ~Decoder() { jpeg_destroy_decompress(&info_); }
    Q_DISABLE_COPY_MOVE(Decoder)

    bool readHeader(const QByteArray& bytes)
    {
        if (setjmp(escape_))
            return false;
        jpeg_create_decompress(&info_);
        // Set after jpeg_create_decompress, which clears the structure except for err and
        // client_data. The source set next does not copy bytes, so they must remain until the last
        // row is read.
        info_.progress = &monitor_;
        jpeg_mem_src(&info_, reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
        return jpeg_read_header(&info_, TRUE) == JPEG_HEADER_OK;
    }

    bool start(int reduction)
    {
        // The jump target is valid only while the function that set it is running, so each step
        // sets its own.
        if (setjmp(escape_))
            return false;
        info_.scale_num = 1;
        info_.scale_denom = reduction;
        // These orders match a QRgb in memory, so rows go straight into the picture. CMYK also
        // takes four bytes per pixel and fits the same rows until convertInks replaces them.
        if (!isCmyk())
            info_.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        return jpeg_start_decompress(&info_);
    }

    bool readRows(uchar* bits, qsizetype stride)
    {
        if (setjmp(escape_))
            return false;
        while (info_.output_scanline < info_.output_height) {
            uchar* row = bits + info_.output_scanline * stride;
            jpeg_read_scanlines(&info_, &row, 1);
        }
        return true;
    }

    bool isEmptyPicture() const { return errors_.msg_code == JERR_EMPTY_IMAGE; }
    bool isCmyk() const { return info_.out_color_space == JCS_CMYK; }
    QSize fullSize() const { return QSize(info_.image_width, info_.image_height); }
    QSize outputSize() const { return QSize(info_.output_width, info_.output_height); }

private:
    static Decoder& of(j_common_ptr info) { return *static_cast<Decoder*>(info->client_data); }

    [[noreturn]] static void fail(j_common_ptr info) { std::longjmp(of(info).escape_, 1); }

    // A file that lacks only its end marker is whole; one that ends within its pixels is not.
    static void noteWarning(j_common_ptr info, int)
    {
        // When the bytes run out, libjpeg's memory source warns and supplies an end marker itself.
        // If the decoder then hits a marker while it still needs pixel data, the picture was cut
        // short.
        if (info->err->msg_code == JWRN_JPEG_EOF)
            of(info).ended_ = true;
        else if (info->err->msg_code == JWRN_HIT_MARKER && of(info).ended_)
            fail(info);
    }

    // Each scan of a progressive file passes over the whole picture, however few its bytes.
    static void limitScans(j_common_ptr info)
    {
        if (of(info).info_.input_scan_number > 500)
            fail(info);
    }

    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr monitor_{};
    std::jmp_buf escape_{};
    bool ended_ = false;
};

/// The inks are stored inverted: 255 is no ink.
void convertInks(QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        uchar* inks = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x, inks += 4) {
            // With black stored as 128, an ink of 200 gives 200 * 128 / 255 = 100; with black at 0
            // the pixel is black.
            const int black = inks[3];
            *reinterpret_cast<QRgb*>(inks) =
                qRgb(inks[0] * black / 255, inks[1] * black / 255, inks[2] * black / 255);
        }
    }
}

} // namespace

// For width 1000 and narrowest 200, 8 is refused since 1000 <= 1600, and 4 is kept since 1000 >
// 800, leaving 250 pixels. A picture that is already too narrow gets 1.
int jpegReductionFor(int width, int narrowest)
{
    int reduction = 8;
    while (reduction > 1 && width <= reduction * narrowest)
        reduction /= 2;
    return reduction;
}

QImage decodeJpeg(const QByteArray& bytes, const JpegReduction& reduction)
{
    Decoder decoder;
    if (!decoder.readHeader(bytes)) {
        if (!decoder.isEmptyPicture())
            throw EGraphicFormat(kFailure);
        QImage dot = newPicture(1, 1);
        dot.fill(Qt::white);
        return dot;
    }
    // Even a blank picture takes a bit for each block of 64 pixels.
    const QSize full = decoder.fullSize();
    // One bit per block means 512 pixels per byte, and the limit allows twice that: 4096 by 4096
    // pixels need at least 16384 bytes. Tested before start, so that a tiny file cannot claim a
    // huge buffer.
    const bool believable = isReasonableSize(full.width(), full.height()) &&
                            qint64{full.width()} * full.height() / 1024 <= bytes.size();
    if (!believable || !decoder.start(reduction ? reduction(full) : 1))
        throw EGraphicFormat(kFailure);

    QImage picture = newPicture(decoder.outputSize().width(), decoder.outputSize().height());
    if (!decoder.readRows(picture.bits(), picture.bytesPerLine()))
        throw EGraphicFormat(kFailure);
    if (decoder.isCmyk())
        convertInks(picture);
    return picture;
}

} // namespace orvand
