/*
 * Shows pictures in a dialog, from a list of paths or of records, and moves on by a timer. One of
 * the set functions comes before exec(); showEvent then queues the first picture and the start of
 * the timer. step() chooses the next index, showCurrent() loads that picture and paintEvent()
 * draws it from a scaled copy. done() clears the running state, so the same dialog can be shown
 * again.
 */
#include "archive/slideshow/Tbildvisning.h"

#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingDeclarations.h"
#include "core/translation/Translation.h"
#include "core/util/Formats.h"
#include "imaging/codecs/PictureFiles.h"
#include "records/images/UlvImageData.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

namespace orvand {
namespace {

// QTimer counts milliseconds in an int, so 2147483 seconds is the most that can be multiplied by
// 1000 without overflow.
constexpr int kLongestSeconds = std::numeric_limits<int>::max() / 1000;

int intervalFor(int seconds)
{
    // Zero and negative numbers become one second; an interval of 0 would race through the
    // pictures.
    return std::clamp(seconds, 1, kLongestSeconds) * 1000;
}

QString recordTitle(const UlvImageData& record)
{
    // Patient name, patient ID and SOP instance UID.
    return record.GetDcmValue(0x0010, 0x0010) + ' ' + record.GetDcmValue(0x0010, 0x0020) + ", " +
           record.GetDcmValue(0x0008, 0x0018);
}

} // namespace

Tbildvisning::Tbildvisning(QWidget* parent) : QDialog(parent), timer_(new QTimer(this))
{
    setObjectName("bildvisning");
    setWindowTitle("Bildvisning");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(800, 600);

    timer_->setObjectName("advanceTimer");
    timer_->setInterval(intervalFor(settings::slideSeconds.number()));
    connect(timer_, &QTimer::timeout, this, [this] { step(+1); });

    auto* askTime = new QAction("Visningstid per bild", this);
    askTime->setObjectName("Visningstidperbild1");
    connect(askTime, &QAction::triggered, this, &Tbildvisning::askShowTime);
    addAction(askTime);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    InitializeForm(this);
}

void Tbildvisning::setFiles(const QStringList& paths, int first)
{
    BildvispictureArray_ = paths;
    FDataSetList_.clear();
    Bildspelactivebild_ = first;
    single_ = false;
}

void Tbildvisning::setRecords(std::vector<std::shared_ptr<UlvImageData>> records, int first)
{
    // Must come first, because it empties the list of records that the next line fills.
    setFiles({}, first);
    FDataSetList_ = std::move(records);
}

void Tbildvisning::setSinglePicture(const QString& path)
{
    setFiles({path});
    // Set after setFiles, which resets it.
    single_ = true;
}

int Tbildvisning::exec()
{
    setWindowState(Qt::WindowMaximized);
    return QDialog::exec();
}

void Tbildvisning::done(int result)
{
    timer_->stop();
    picture_ = fitted_ = {};
    started_ = false;
    QDialog::done(result);
}

void Tbildvisning::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event while it is open; only the first may start the
    // show.
    if (std::exchange(started_, true))
        return;
    // Once the window is up, so that a message about the first picture has something to lie over.
    QTimer::singleShot(0, this, [this] {
        // The user may close the window before this runs, or while a message from showCurrent() is
        // up. done() has then cleared started_, and the timer must not start for a closed window.
        if (started_)
            showCurrent();
        // A first picture that fails does not stop the show.
        if (started_ && !single_)
            timer_->start();
    });
}

void Tbildvisning::step(int direction)
{
    // The timer rests while a picture loads, so that a slow one still gets its full time on the
    // screen.
    timer_->stop();
    const bool records = !FDataSetList_.empty();
    const int count = int(records ? FDataSetList_.size() : BildvispictureArray_.size());
    // Passes over missing files for one full round at most; if all are missing, the index ends
    // where it began. An empty list skips the loop and so the division by zero.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the sum from going negative: with 5 pictures, a step of -1 from 0
        // gives (0 - 1 + 5) % 5 = 4.
        Bildspelactivebild_ = (Bildspelactivebild_ + direction + count) % count;
        if (records || QFileInfo(BildvispictureArray_.value(Bildspelactivebild_)).isFile())
            break;
    }
    if (showCurrent())
        timer_->start();
}

bool Tbildvisning::showCurrent()
{
    const bool isRecord = Bildspelactivebild_ >= 0 && Bildspelactivebild_ < int(FDataSetList_.size());
    QString title = BildvispictureArray_.value(Bildspelactivebild_);
    try {
        if (isRecord)
            title = recordTitle(*FDataSetList_[Bildspelactivebild_]);
        picture_ = isRecord ? FDataSetList_[Bildspelactivebild_]->GetGraphic() : LoadGraphicFile(title);
    } catch (const std::exception& error) {
        ShowMessageText(TranslateText("Det gick inte att ladda bilden ") + title + "!\r\r" +
                        errorText(error));
        return false;
    }
    // paintEvent compares sizes only, so a new picture of the same size would otherwise be drawn
    // with the old one's pixels.
    fitted_ = {};
    setWindowTitle(title + QString("   %1 x %2").arg(picture_.width()).arg(picture_.height()));
    update();
    return true;
}

void Tbildvisning::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull())
        return;
    // Pictures are shrunk to fit but never enlarged. The painter's own scaling would drop fine detail.
    const QSize shown = picture_.size().scaled(size().boundedTo(picture_.size()), Qt::KeepAspectRatio);
    // Counted in device pixels: 400 x 300 at a ratio of 1.5 needs an image of 600 x 450. The lower
    // bound keeps a side of a very narrow picture from rounding to 0.
    const QSize pixels = (shown * devicePixelRatioF()).expandedTo({1, 1});
    if (fitted_.size() != pixels)
        fitted_ = picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QRect area({}, shown);
    area.moveCenter(rect().center());
    painter.drawImage(area, fitted_);
}

void Tbildvisning::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)
        return QDialog::keyPressEvent(event);
    // The arrows work only while the timer runs, which leaves out a single picture, whose timer is
    // never started.
    if (timer_->isActive())
        step(event->key() == Qt::Key_Left ? -1 : +1);
}

void Tbildvisning::mouseDoubleClickEvent(QMouseEvent*)
{
    reject();
}

void Tbildvisning::askShowTime()
{
    QString answer = QString::number(settings::slideSeconds.number());
    if (!InputQueryForm(TranslateText("Ange antal sekunder varje bild visas"),
                        TranslateText("Antal sekunder:"), answer))
        return;
    // Text that is no number gives the setting's fallback. The number is stored as typed and
    // limited only for the timer: 0 is saved as 0 but shows each picture for one second.
    const int seconds = parseInt(answer).value_or(settings::slideSeconds.fallback.toInt());
    settings::slideSeconds.write(QString::number(seconds));
    timer_->setInterval(intervalFor(seconds));
}

} // namespace orvand
