// How a DICOM record comes by its picture and its icon, from the cheapest way to the dearest.
#include "records/dicom/DicomImageData.h"

#include "core/translation/Translation.h"
#include "imaging/codecs/PictureFiles.h"
#include "imaging/pixels/Geometry.h"
#include "platform/Error.h"
#include "records/images/Placeholders.h"
#include "records/sources/DicomHandler.h"
#include "records/sources/SourceDialogs.h"

#include <QFileInfo>

namespace orvand {
namespace {

using Form = RenderCache::Form;

constexpr QSize kFailurePlaceholderSize{110, 92};

// A null picture has nothing to scale, and a placeholder keeps its own size.
QImage shrunk(const QImage& picture)
{
    return picture.isNull() || isPlaceholder(picture) ? picture : ShrinkBitmapToBox(picture, kThumbnailSide);
}

/// The first picture that one of the ways gives.
template <typename... Ways>
QImage firstOf(Ways... ways)
{
    // The ways run from left to right and stop at the first picture that isn't null, so a costly
    // way listed last runs only when the others gave nothing. When all fail, the result is null.
    QImage picture;
    (void)(... || !(picture = ways()).isNull());
    return picture;
}

// The 24-bit form gets the larger panel for the viewer's text, the other the icon size with an
// alpha channel.
QImage failurePlaceholder(const QString& text, Form form)
{
    return form == Form::Bitmap24 ? textPlaceholder(text, kFailurePlaceholderSize)
                                  : textPlaceholder(text, kIconPlaceholderSize, QImage::Format_ARGB32);
}

QString errorPlaceholderText(const std::exception& error, Form form)
{
    return TranslateText("Bilden kunde inte visas!") +
           "\rError in GetGraphic:" + (form == Form::Bitmap24 ? "\r\r" : " ") + errorText(error);
}

QImage informationPlaceholder(const DicomDataSet& object)
{
    // The last line is the comment, else the series number, else the instance UID, so that the
    // icon still tells objects apart when little is known of them.
    QString last = object.GetText(tags::ImageComments).trimmed();
    if (last.isEmpty())
        last = object.HasValue(tags::SeriesNumber)
                   ? TranslateText("Serienummer: ") + object.GetText(tags::SeriesNumber)
                   : object.GetText(tags::SOPInstanceUID);
    return textPlaceholder(TranslateText("Modalitet: ") + object.GetText(tags::Modality) + '\r' +
                           TranslateText("Serie: ") + object.GetText(tags::SeriesDate) + ' ' +
                           object.GetText(tags::SeriesTime) + '\r' + last);
}

} // namespace

// None for a record that no source holds yet, or for one with more than 8 bits stored; a 12-bit
// X-ray is thus rendered afresh each time. Callers must cope with the empty result.
std::optional<RenderCache> DicomImageData::cache() const
{
    const int bits = dataset_->GetIntValue(tags::BitsStored);
    if (!origin_ || bits < 1 || bits > 8)
        return std::nullopt;
    // The signature gathers what the picture depends on: the source and file it came from, the VOI
    // mode and the attributes that steer rendering. When the window width changes, say, the
    // signature differs from that of the pictures saved before.
    QStringList signature{QString::number(quintptr(origin_->source)), origin_->key.patientId, origin_->file,
                          QString::number(int(currentVoiMode()))};
    for (const DicomTag tag : {tags::Rows, tags::Columns, tags::PhotometricInterpretation, tags::WindowCenter,
                               tags::WindowWidth, tags::RescaleSlope, tags::RescaleIntercept})
        signature.append(text(tag));
    return RenderCache(origin_->key.sopInstanceUid, signature.join('\n'));
}

void DicomImageData::SaveTempRenderBitmap(const QImage& picture, int frame)
{
    // A placeholder is kept out, since it would later be taken for the object's real picture.
    if (const auto files = cache(); files && !isPlaceholder(picture))
        files->save(frame, picture, Form::Bitmap24);
}

QString DicomImageData::missingPictureText() const
{
    return TranslateText("Ingen bildinformation!") + '\r' + TranslateText("Modalitet: ") +
           text(tags::Modality) + '\r' + text(tags::StudyDescription) + ' ' + text(tags::SeriesTime);
}

// Errors are thrown to the caller: draw turns them into a message and a placeholder,
// GetIconGraphic into an icon.
QImage DicomImageData::render(int frame, Form form)
{
    // Looked up before makeWhole, so a cached frame is shown without fetching the object.
    if (const auto files = cache())
        if (QImage picture = files->load(frame); !picture.isNull())
            return picture;
    if (!makeWhole())
        return notFetchedPlaceholder();
    // An object without rows or columns has no picture to render, so its modality and study are
    // shown as text instead.
    if (dataset_->GetIntValue(tags::Rows) < 1 || dataset_->GetIntValue(tags::Columns) < 1)
        return failurePlaceholder(missingPictureText(), form);

    const QImage picture = dataset_->frame(frame).render(currentVoiMode());
    if (const auto files = cache(); files && files->save(frame, picture, form)) {
        // The pixels may go only when every frame can be read from the cache, as any frame may be
        // asked for next. The check stops at the first gap: of three frames with 0 and 1 saved,
        // frame 2 is tried first and ends it.
        bool allCached = true;
        for (int i = dataset_->frameCount() - 1; allCached && i >= 0; --i)
            allCached = files->contains(i);
        if (allCached)
            releasePixels();
    }
    return picture;
}

QImage DicomImageData::draw(int frame, Form form)
try {
    // Destroyed before the handler below is entered, so the progress is over when the message
    // comes up.
    const SourceProgress progress("Bearbetar bilden", "Bearbetar bilden för visning, vänta...");
    return render(frame, form);
} catch (const std::exception& error) {
    const QString message = errorPlaceholderText(error, form);
    SourceDialogs::current().inform(message);
    return failurePlaceholder(message, form);
}

QImage DicomImageData::GetGraphic(int frame)
{
    return draw(frame, Form::Bitmap24);
}

QImage DicomImageData::GetGraphic32(int frame)
{
    // The conversion is needed because a cached frame or a placeholder may come in another format
    // than the one asked for.
    return draw(frame, Form::Bitmap32).convertToFormat(QImage::Format_ARGB32);
}

QImage DicomImageData::cachedIcon() const
{
    // Reads the first frame from the cache alone and never fetches; null when it isn't there.
    const auto files = cache();
    return files ? shrunk(files->load(0)) : QImage();
}

QImage DicomImageData::renderedIcon()
{
    // Calls render rather than draw, so that a failing object in a tab of many gives a placeholder
    // through GetIconGraphic and no dialog.
    const QImage icon = shrunk(render(0, Form::Bitmap24));
    // A file is quickly read again, and a tab of deep X-rays would fill the memory.
    if (origin_ && !dynamic_cast<DicomHandler*>(origin_->source))
        releasePixels();
    return icon;
}

QImage DicomImageData::sideFileIcon() const
try {
    const QFileInfo file(origin_->file);
    // Only the last suffix is replaced: a.b.dcm looks for a.b.tmb.
    const QString name = file.path() + '/' + file.completeBaseName() + ".tmb";
    return QFile::exists(name) ? LoadGraphicFile(name) : QImage();
} catch (const Error&) {
    // An unreadable side file counts as none, and the next way is tried.
    return {};
}

QImage DicomImageData::folderIcon(const ImageHandler& folder)
{
    if (QImage icon = sideFileIcon(); !icon.isNull())
        return icon;
    // Only a folder set to thumbnails alone goes on to the cheap ways below; for the others the
    // picture itself is rendered.
    if (folder.ThumbType != TThumbTypes::ttEndastThumbnail)
        return renderedIcon();
    // Rendering comes last, and only where the folder allows it for objects without a thumbnail.
    return firstOf([&] { return cachedIcon(); }, [&] { return dataset_->icon(); },
                   [&] { return folder.Ifnothumbgetimage ? renderedIcon() : noPreviewPlaceholder(); });
}

QImage DicomImageData::informationIcon(const ImageHandler& server)
{
    const auto fetched = [&] {
        // The server is asked when the user wants this icon or the site wants it for
        // information-only records; otherwise the text placeholder follows the cache directly.
        const bool wanted = fetchState == FetchState::WantsIcon || server.Ifonlyinfo_thumbgetimage;
        const auto answer =
            wanted && server.allSources ? server.allSources->GetDicomThumbImage(origin_->key) : nullptr;
        return answer ? answer->icon() : QImage();
    };
    return firstOf([&] { return cachedIcon(); }, fetched, [&] { return informationPlaceholder(*dataset_); });
}

QImage DicomImageData::serverIcon(ImageHandler& server)
{
    // The user may have declined the fetch, but once the object is here it is shown.
    if (dataset_->HasValue(tags::PixelData) && server.ThumbType != TThumbTypes::ttEndastThumbnail)
        return renderedIcon();
    // Comes before the test for whole pictures, so that a fetch the user declined isn't started
    // after all by renderedIcon.
    if (server.ThumbType == TThumbTypes::ttEndastInfo || fetchState == FetchState::InfoOnly)
        return informationIcon(server);
    if (server.ThumbType == TThumbTypes::ttHelaBilden)
        return renderedIcon();

    const auto fetched = [&] {
        // The key is there, without a value, when the server has been asked and had no icon.
        const bool asked = whole_ || dataset_->IsPresent(tags::IconImageSequence);
        // With the whole object here its own icon was already tried, so asking again would gain
        // nothing.
        const auto answer = asked ? nullptr : server.GetDicomThumbImage(origin_->key);
        return answer ? answer->icon() : QImage();
    };
    // The last way may fetch the whole object; without leave to do so, a placeholder says that it
    // isn't here.
    return firstOf(
        [&] { return cachedIcon(); }, [&] { return dataset_->icon(); }, fetched,
        [&] { return whole_ || server.Ifnothumbgetimage ? renderedIcon() : notFetchedPlaceholder(); });
}

QImage DicomImageData::GetIconGraphic(int)
try {
    // A record not yet held by a source has no key to cache or ask by, so only its own dataset can
    // give the icon.
    if (!origin_)
        return firstOf([&] { return dataset_->icon(); }, [&] { return renderedIcon(); });
    ImageHandler& source = *origin_->source;
    return dynamic_cast<DicomHandler*>(&source) ? serverIcon(source) : folderIcon(source);
} catch (const std::exception& error) {
    // An icon already in the dataset still serves when fetching or rendering failed. The error
    // text is drawn into the placeholder only when there is none.
    return firstOf(
        [&] { return dataset_->icon(); },
        [&] { return failurePlaceholder(errorPlaceholderText(error, Form::Bitmap24), Form::Bitmap24); });
}

} // namespace orvand
