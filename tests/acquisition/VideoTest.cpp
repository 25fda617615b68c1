/*
 * Drives the video windows, the device list and the media pipeline with GStreamer test sources in
 * place of a camera and a microphone. The fixture writes the settings that name these sources, and
 * a test adds its own before it constructs the window that is to read them. Pictures, device
 * answers and finished clips arrive later, so the tests poll for a visible sign of them before
 * they go on. Results are then judged from outside: by the messages caught in the prompts, by the
 * database, and by what ffprobe finds in the files. Where two workstations are involved, a second
 * connection changes the database while a window is open.
 */
#include "acquisition/video/CaptureDevices.h"
#include "acquisition/video/TfrmColorControl.h"
#include "acquisition/video/TfrmEditVideo.h"
#include "acquisition/video/TfrmVideoRecSettings.h"
#include "acquisition/video/Tkamera.h"
#include "acquisition/video/VideoPlayer.h"
#include "core/settings/Settings.h"
#include "core/site/SiteSettings.h"
#include "platform/Error.h"
#include "platform/files/Files.h"
#include "platform/video/SoundLines.h"
#include "records/store/PictureCatalog.h"
#include "records/store/PictureStore.h"
#include "support/AnsweringWindows.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"
#include "support/platform/BrightnessOnlyCamera.h"
#include "support/platform/SoundServer.h"
#include "support/platform/Testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <gmock/gmock.h>
#include <gst/gst.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvand {

namespace {

// ffprobe prints one line for each stream and leaves out the fields that a stream lacks, so a
// picture stream gives codec and width, a sound stream codec and sample rate. simplified() joins
// the lines with a space: a clip with both reads "mjpeg,640 pcm_s16le,22050", one without sound
// "mjpeg,400".
QString streamsOf(const QString& file)
{
    return runTool("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,sample_rate", "-of",
                               "csv=p=0", file})
        .simplified();
}

// A null picture counts as not red, so this can be polled before the first frame is there. The
// limits leave room for what JPEG and colour conversion do to pure red (255, 0, 0), while white
// fails on its blue and black on its red.
bool isRed(const QImage& picture)
{
    return !picture.isNull() && picture.pixelColor(5, 5).red() > 200 && picture.pixelColor(5, 5).blue() < 50;
}

} // namespace

// The constructor has run before a test's body, so a test may overwrite these settings, but must
// do so before the window concerned is constructed.
class VideoTest : public SiteTest {
protected:
    VideoTest()
    {
        // The device's name stands before the bar and the GStreamer source after it. is-live makes
        // the test source deliver in real time, as a camera does, rather than as fast as it is
        // read.
        WriteSetting("VideoSettings", "VideoSource0", "Kamera|videotestsrc is-live=true pattern=red");
        WriteSetting("VideoSettings", "AudioSource0", "Mikrofon|audiotestsrc is-live=true");
        // The live window's choice is spelled differently: the name, a comma and the element
        // without its properties. The same text begins the key under which the picture's width is
        // looked up further down.
        WriteSetting("Avicap", "DefaultSourceStr", "Kamera, videotestsrc");
        // Recordings in progress get their temporary files here, so the path needs its closing
        // slash: file names are appended to it directly.
        context.paths.UlvAppDataPath = scratchFolder() + '/';
    }

    ScriptedPrompts prompts;
};

TEST_F(VideoTest, OnlyTheDevicesThatTheTestSetsUpAreSeen)
{
    for (const MediaKind kind : {MediaKind::Video, MediaKind::Audio}) {
        QStringList names;
        for (const MediaDevice& device : captureDevices(kind))
            names << device.name;
        // ElementsAre allows no further names, so a device of the machine itself would fail this
        // as surely as a missing one.
        EXPECT_THAT(names, testing::ElementsAre(kind == MediaKind::Video ? "Kamera" : "Mikrofon"));
    }
    // Whatever this machine has attached: no provider that could list it is asked, but the one that asks
    // a sound server, and that reaches none that the test did not start.
    GList* providers = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_DEVICE_PROVIDER_FACTORY);
    for (const GList* item = providers; item; item = item->next) {
        auto* provider = GST_PLUGIN_FEATURE(item->data);
        const QString name = gst_plugin_feature_get_name(provider);
        if (name != "pulsedeviceprovider") {
            // GStreamer's device monitor passes over providers of rank NONE, so the rank alone
            // keeps a provider from being asked, though it stays in the registry.
            EXPECT_EQ(gst_plugin_feature_get_rank(provider), GST_RANK_NONE)
                << name.toStdString() << " would show the machine's devices";
        }
    }
    // The list holds a reference to each feature, which this releases together with the list
    // itself.
    gst_plugin_feature_list_free(providers);
}

TEST_F(VideoTest, TheLiveWindowTakesStillsAndEndsARecordingAtItsTimeLimit)
{
    // The test starts the recording but does not stop it, so the clip awaited below can come from
    // the time limit alone.
    WriteSetting("Avicap", "MaxRecordTime", 1);
    WriteSetting("Avicap", "ManualResolution", -1);
    Tkamera camera;
    int stills = 0;
    QStringList clips;
    QObject::connect(&camera, &Tkamera::stillCopied, [&] { ++stills; });
    QObject::connect(&camera, &Tkamera::clipRecorded, [&](const QString& path) { clips << path; });
    // The width in the settings is the sign, readable from outside, that the picture has come in
    // that size. The default of 0 matches no width asked for, so a value not yet written counts as
    // not delivered.
    const auto delivers = [](int width) {
        return eventually(
            [=] { return readIntSetting("Avicap", "Kamera, videotestsrc.bmiHeader.biWidth", 0) == width; });
    };
    camera.show();
    // 320 is the width that videotestsrc gives when nothing else is asked of it.
    ASSERT_TRUE(delivers(320));
    click(camera, "takeStill");
    EXPECT_EQ(stills, 1);
    EXPECT_TRUE(isRed(QApplication::clipboard()->image()));

    // No frame has arrived in the new size yet: the still on the clipboard must not be added again.
    child<QSpinBox>(camera, "spinBredd").setValue(400);
    // The two buttons are pressed right after each other, with no wait for the new width between
    // them. A wait here would let a frame of 400 arrive, and the still would rightly succeed.
    child<QPushButton>(camera, "activateResolution").click();
    child<QPushButton>(camera, "takeStill").click();
    EXPECT_EQ(stills, 1);
    EXPECT_EQ(prompts.lastText(), "Det uppstod ett fel då bilden skulle tas!");

    // The recording must not begin before the new size is there, since the clip's width is checked
    // against 400.
    ASSERT_TRUE(delivers(400));
    click(camera, "toggleRecording");
    ASSERT_TRUE(eventually([&] { return !clips.isEmpty(); }));
    camera.accept();
    // Counted after the window is closed, so that a clip reported a second time on closing would
    // be seen.
    ASSERT_EQ(clips.size(), 1);
    EXPECT_EQ(streamsOf(clips.first()), "mjpeg,400");
    // The refused still has already put a message in the prompts, so errors() is asked here and
    // not texts().
    EXPECT_EQ(prompts.errors(), QStringList{});
}

TEST_F(VideoTest, ARecordingIsStoredForTheWindowsPatientAndPlaysAgain)
{
    // What was chosen last time is found again through these four. The formats come back in the
    // stored clip: a width of 640 and a sample rate of 22050.
    WriteSetting("VideoSettings", "VideoCapFilter", "Kamera");
    WriteSetting("VideoSettings", "VideoFormat", "640 x 480");
    WriteSetting("VideoSettings", "AudioCapFilter", "Mikrofon");
    WriteSetting("VideoSettings", "AudioFormat", "22050 Hz, mono");
    const int patient = addPatient("Karin", "Åberg", "19700101-1234");
    const QString recording = context.paths.UlvAppDataPath + "ulvenor_temp_video1.avi";
    // Number 0 is taken, so the window has to record to number 1 and leave the other file alone.
    replaceFile(context.paths.UlvAppDataPath + "ulvenor_temp_video0.avi", "somebody else's");

    TfrmEditVideo window(context, {.LocPatientnr = patient, .tab = 2});
    window.show();
    const auto* player = window.findChild<VideoPlayer*>();
    // With neither a recording nor a stored clip there is nothing to save.
    EXPECT_FALSE(child<QPushButton>(window, "btnSave").isEnabled());
    ASSERT_TRUE(eventually([&] { return child<QAction>(window, "btRecord").isEnabled(); }))
        << "the chosen devices are known";
    // A device chosen again is asked anew, and a recording waits for its answer.
    auto& microphones = child<QListWidget>(window, "AudioCapFilter");
    const int microphone = microphones.currentRow();
    // The row remains the current one, so setting it again would by itself change nothing.
    // Clearing the selection first turns the same choice into a new one.
    microphones.clearSelection();
    microphones.setCurrentRow(microphone);
    // Looked at before the test waits again, while the device's answer is still outstanding.
    EXPECT_FALSE(child<QAction>(window, "btRecord").isEnabled());
    ASSERT_TRUE(eventually([&] { return child<QAction>(window, "btRecord").isEnabled(); }));
    child<QAction>(window, "btRecord").trigger();
    // The size shows that sound and picture are really being written, so that the stop does not
    // leave an empty clip.
    ASSERT_TRUE(eventually([&] { return QFileInfo(recording).size() > 100'000; }));
    child<QAction>(window, "btStop").trigger();
    // After the stop the player turns to the recorded file, and a red frame proves that it can be
    // read back.
    ASSERT_TRUE(eventually([&] { return isRed(player->frame()); }));
    click(window, "btnSave");

    // The patient is new, so the first clip gets number 1. Patient 7 would have the file
    // "7#1.avi".
    const StoredVideo stored = PictureCatalog(db).video({patient, 1}).value();
    EXPECT_EQ(stored.fileName, QString::number(patient) + "#1.avi");
    EXPECT_EQ(stored.tab, 2);
    EXPECT_EQ(streamsOf(stored.path), "mjpeg,640 pcm_s16le,22050");
    // The preview lies beside the clip under the same name: chopping ".avi" off "7#1.avi" and
    // adding ".VTM" gives "7#1.VTM". Its extension does not tell the format, so JPEG is named.
    EXPECT_TRUE(isRed(QImage(stored.path.chopped(4) + ".VTM", "JPEG")));
    // Saving takes the temporary file away, which frees its number for the next recording.
    EXPECT_FALSE(QFile::exists(recording));

    TfrmEditVideo again(context, {.LocPatientnr = patient, .LocLopnr = 1});
    again.show();
    ASSERT_TRUE(eventually([&] { return isRed(again.findChild<VideoPlayer*>()->frame()); }));
    // A clip already stored has its place, so the folder can be chosen for a new clip only.
    EXPECT_FALSE(child<QComboBox>(again, "directory").isEnabled());
    click(again, "btnSave");
    // Saving with nothing changed must not report a change to whoever opened the window.
    EXPECT_FALSE(again.changedArchive());
    EXPECT_EQ(prompts.texts(), QStringList{});
}

// Another workstation changes the stored clip while this window has it open.
TEST_F(VideoTest, TheWindowKeepsAnotherWorkstationsMoveAndRefusesToOverwriteItsNote)
{
    const QList<Category> categories = PictureCatalog(db).videoCategories();
    ASSERT_GE(categories.size(), 2);
    const int first = categories[0].number;
    const int second = categories[1].number;
    const int patient = addPatient("Karin", "Åberg", "19700101-1234");
    const QString clip = scratchFolder() + "/clip.avi";
    // Bytes that are no video will do, since the checks below concern the stored record and not
    // the picture.
    replaceFile(clip, QByteArray(5000, '\1'));
    const PictureId id =
        PictureStore(context)
            .addVideo({.patient = patient, .source = clip, .filing = {.categories = {first}, .note = "A"}})
            .id;
    // The other workstation has a context and connections of its own to the same database, so this
    // window can learn of its changes through the database alone.
    Connection otherHost{database.settings(), Connection::Mode::Standing};
    Connection otherDb{database.settings()};
    otherDb.open();
    ModuleContext other{otherHost, otherDb};
    other.user = context.user;
    // Reads the record anew at each call, so a check sees what the database holds and not what a
    // window remembers.
    const auto stored = [&] { return PictureCatalog(db).video(id).value(); };

    TfrmEditVideo window(context, {.LocPatientnr = patient, .LocLopnr = id.number});
    window.show();
    // The window has read the clip before the move and still holds the old tab. It saves a new
    // category, and both changes must stand: writing back all it had read would undo the move.
    PictureStore(other).moveVideosToTab({id}, 2);
    child<QListWidget>(window, "categories").item(1)->setCheckState(Qt::Checked);
    click(window, "btnSave");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(stored().tab, 2) << "\"Flytta till fliken\" is not undone";
    EXPECT_EQ(stored().categories, (QList<int>{first, second}));

    TfrmEditVideo again(context, {.LocPatientnr = patient, .LocLopnr = id.number});
    again.show();
    // This time both sides change the same field after the window read "A". Neither note can be
    // kept without losing the other, so the save is refused instead of merged.
    PictureStore(other).changeVideo(id, {.categories = {first, second}, .tab = 2, .note = "other's"}, {});
    typeInto(again, "note", "mine");
    click(again, "btnSave");
    EXPECT_TRUE(prompts.shown("Bilden har ändrats från en annan arbetsstation!"));
    EXPECT_TRUE(again.isVisible()) << "the user's work stays open";
    EXPECT_EQ(child<QLineEdit>(again, "note").text(), "mine");
    EXPECT_EQ(stored().note, "other's");
}

// Another workstation deletes what the window offered while it is open.
TEST_F(VideoTest, TheWindowRefusesACategoryOrAFolderDeletedMeanwhileAndStaysOpenWithTheWork)
{
    const int patient = addPatient("Karin", "Åberg", "19700101-1234");
    const QString clip = scratchFolder() + "/clip.avi";
    replaceFile(clip, QByteArray(5000, '\1'));
    Connection otherDb{database.settings()};
    otherDb.open();
    const QList<Category> categories = PictureCatalog(db).videoCategories();
    ASSERT_GE(categories.size(), 2);
    // Counts the rows themselves, so a clip stored in spite of the refusal would show whichever
    // patient or folder it was given.
    const auto videos = [&] { return db.integer("SELECT COUNT(*) FROM PATVIDEOS"); };

    const int spare = drawNumber("VideoKataloger", "LOPNR");
    // The folder does exist on disk and stays there, so the refusal further down can come only
    // from the deleted row.
    ASSERT_TRUE(QDir().mkpath(videoFolder + "spare"));
    db.insert("VIDEOKATALOGER", {{"LOPNR", spare}, {"KATALOG", videoFolder + "spare/"}});
    TfrmEditVideo window(context, {.LocPatientnr = patient, .OrgFilename = clip});
    window.show();
    auto& directory = child<QComboBox>(window, "directory");
    directory.setCurrentIndex(directory.findData(spare));
    // Deleted after the window filled its list, so the choice is still on offer there and must be
    // checked again when saving.
    otherDb.execute("DELETE FROM VIDEOKATALOGER WHERE LOPNR = :nr", {{"nr", spare}});
    click(window, "btnSave");
    EXPECT_TRUE(
        prompts.lastText().startsWith("Den valda katalogen finns inte längre! Den kan ha raderats från "
                                      "en annan arbetsstation."))
        << prompts.lastText().toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(videos(), 0);

    // Takes the same clip file once more, and so relies on the refused save having left it where
    // it was.
    const PictureId id =
        PictureStore(context)
            .addVideo({.patient = patient, .source = clip, .filing = {.categories = {categories[0].number}}})
            .id;
    // The high SORTNR puts this category last. Row 2 further down is this one when two others come
    // before it.
    const int later = 99;
    db.insert("VIDEOKATEGORIER",
              {{"LOPNR", later}, {"SORTNR", later}, {"KATEGORI", "Efter"}, {"DELETED", false}});
    TfrmEditVideo again(context, {.LocPatientnr = patient, .LocLopnr = id.number});
    again.show();
    // Here the row itself goes, while the open window still lists the category in row 1.
    otherDb.execute("DELETE FROM VIDEOKATEGORIER WHERE LOPNR = :nr", {{"nr", categories[1].number}});
    child<QListWidget>(again, "categories").item(1)->setCheckState(Qt::Checked);
    click(again, "btnSave");
    EXPECT_TRUE(prompts.shown("En vald kategori finns inte längre! Den kan ha raderats från en annan "
                              "arbetsstation."));
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(child<QListWidget>(again, "categories").item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(PictureCatalog(db).video(id).value().categories, QList<int>{categories[0].number});

    // The register deletes a video category by marking it: one marked meanwhile is refused too, and a
    // window opened later offers it only where the clip has it.
    child<QListWidget>(again, "categories").item(1)->setCheckState(Qt::Unchecked);
    // Marks the clip's own category as well as the newly offered one. The own one is no ground for
    // refusal, as the third window shows, so the refusal that follows is due to the one just
    // ticked.
    otherDb.execute("UPDATE VIDEOKATEGORIER SET DELETED = 'T' WHERE LOPNR = ANY(:nr)",
                    {{"nr", QList<int>{categories[0].number, later}}});
    child<QListWidget>(again, "categories").item(2)->setCheckState(Qt::Checked);
    // The same message was shown for the deleted row, and without this the check below would be
    // met by the old one.
    prompts.clear();
    click(again, "btnSave");
    EXPECT_TRUE(prompts.shown("En vald kategori finns inte längre!"));
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(PictureCatalog(db).video(id).value().categories, QList<int>{categories[0].number});

    TfrmEditVideo third(context, {.LocPatientnr = patient, .LocLopnr = id.number});
    third.show();
    QStringList offered;
    for (int row = 0; row < child<QListWidget>(third, "categories").count(); ++row)
        offered << child<QListWidget>(third, "categories").item(row)->text();
    // Of the three categories one is gone and two are marked deleted. The clip still has the
    // first, so that one must remain on offer, or saving would silently drop it.
    EXPECT_EQ(offered, QStringList{categories[0].name}) << "the clip's own alone";
    typeInto(third, "note", "Kontroll");
    click(third, "btnSave");
    EXPECT_EQ(third.result(), QDialog::Accepted) << "a clip under a deleted category is still saved";
    EXPECT_EQ(PictureCatalog(db).video(id).value().note, "Kontroll");
}

TEST_F(VideoTest, AClipThatCannotBePlayedAndASourceThatCannotBeOpenedSaySo)
{
    const QString file = scratchFolder() + "/broken.avi";
    replaceFile(file, QByteArray(5000, '\1'));
    // The answer is laid ready before the window exists, because the question comes as soon as
    // playing fails.
    prompts.answer(Answer::No);
    TfrmEditVideo window(context, {.LocPatientnr = 1, .OrgFilename = file});
    EXPECT_TRUE(eventually([&] { return prompts.shown("Det går inte att spela upp"); }));
    EXPECT_FALSE(child<QAction>(window, "btPlay").isEnabled());

    // Both settings have to name the same element, or the window would not find its chosen source
    // in the list.
    WriteSetting("VideoSettings", "VideoSource0", "Kamera|v4l2src device=/dev/none");
    WriteSetting("Avicap", "DefaultSourceStr", "Kamera, v4l2src");
    // Constructing the window is enough to open its source, so it need not be shown.
    const Tkamera camera;
    EXPECT_TRUE(eventually([&] { return prompts.shown("Det uppstod ett fel vid öppning av Kamera"); }));
}

TEST_F(VideoTest, TheLiveWindowAsksForTheDevicesFormatsWithoutWaitingAndKeepsTheDeviceMeanwhile)
{
    Tkamera camera;
    camera.show();
    const auto live = [&] { return child<QPushButton>(camera, "takeStill").isEnabled(); };
    ASSERT_TRUE(eventually(live));
    QStringList offered;
    const AnsweringWindows answering;
    QTimer chooser;
    // The choice window is modal and appears at a time the test does not control, so a timer looks
    // for it. Until the right window is up a tick does nothing; then it notes the formats and
    // declines, which leaves the device as it was.
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || window->objectName() != "deviceChoice")
            return;
        const auto& list = child<QListWidget>(*window, "choices");
        for (int row = 0; row < list.count(); ++row)
            offered << list.item(row)->text();
        window->reject();
    });
    chooser.start(20);
    const auto actions = camera.findChildren<QAction*>();
    const auto format = std::ranges::find(actions, QString("Format"), &QAction::text);
    ASSERT_NE(format, actions.end());
    (*format)->trigger();
    // Checked straight after the trigger, before the test waits: the action has returned while the
    // question is still open, and the source is locked so that it cannot be changed meanwhile.
    EXPECT_FALSE(child<QComboBox>(camera, "source").isEnabled()) << "asked aside, the device is kept";
    ASSERT_TRUE(eventually([&] { return !offered.isEmpty(); }));
    // Live again once the choice is declined, which shows that asking for the formats did not cost
    // the window its picture.
    EXPECT_TRUE(eventually(live));
    EXPECT_TRUE(child<QComboBox>(camera, "source").isEnabled());
    EXPECT_EQ(prompts.texts(), QStringList{});
}

TEST_F(VideoTest, TheSettingsWindowDoesNotWaitForASoundServerThatSaysNothing)
{
    // Takes the connection into its queue and never answers it.
    const QString socketPath = scratchFolder() + "/native";
    int silent = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket path has little room, about a hundred bytes, and qstrncpy cuts off what does not
    // fit. The scratch folder's path must be short enough for the bound name to equal the one in
    // PULSE_SERVER.
    qstrncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path);
    ASSERT_EQ(bind(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The queue has room for several connections, as both the live window and the settings window
    // ask for sound devices.
    ASSERT_EQ(listen(silent, 4), 0);
    const QByteArray previous = qgetenv("PULSE_SERVER");
    // Has to be set before either window is constructed, since they begin asking at once.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socketPath));
    WriteSetting("VideoSettings", "AudioCapFilter", "Mikrofon");
    WriteSetting("VideoSettings", "VideoCapFilter", "Kamera");
    // Makes a recording need sound. The record button therefore stays disabled below, although
    // stills can already be taken.
    WriteSetting("Avicap", "RecordAudio", -1);
    {
        // The live picture is there meanwhile; a recording with sound waits for the sound devices.
        Tkamera camera;
        camera.show();
        const auto& record = child<QPushButton>(camera, "toggleRecording");
        ASSERT_TRUE(eventually([&] { return child<QPushButton>(camera, "takeStill").isEnabled(); }));
        EXPECT_FALSE(record.isEnabled());
        TfrmVideoRecSettings settings(nullptr);
        const auto& devices = child<QListWidget>(settings, "AudioCapFilter");
        const auto& video = child<QListWidget>(settings, "VideoCapFilter");
        // Had the window waited for the server, it would have given up and filled the list by now.
        EXPECT_FALSE(devices.isEnabled());
        EXPECT_EQ(devices.count(), 0);
        EXPECT_FALSE(settings.isSettled());
        // The video page asks no sound server.
        ASSERT_TRUE(eventually([&] { return video.selectedItems().size() == 1; }));
        EXPECT_FALSE(devices.isEnabled());

        // Hanging up lets the provider give up; then the saved device is chosen again.
        close(std::exchange(silent, -1));
        ASSERT_TRUE(eventually([&] { return settings.isSettled(); }));
        EXPECT_TRUE(devices.isEnabled());
        ASSERT_EQ(devices.selectedItems().size(), 1);
        EXPECT_EQ(devices.selectedItems().first()->text(), "Mikrofon");
        EXPECT_TRUE(child<QListWidget>(settings, "InputLines").isEnabled());
        // The microphone from the fixture's settings survives the failed question: what the sound
        // server would have added is missing, not the whole list.
        EXPECT_EQ(settings.inputs().audio.value().device.name, "Mikrofon");
        EXPECT_TRUE(eventually([&] { return record.isEnabled(); }));
    }
    qputenv("PULSE_SERVER", previous);
    if (silent >= 0)
        close(silent);
}

TEST_F(VideoTest, TheSoundServersMicrophoneIsOfferedAndRecordedAndALineItLacksIsNeitherChosenNorSwitchedTo)
{
    const SoundServer sound;
    // A line that it had once, which it has no more.
    WriteSetting("VideoSettings", "AudioInput", "Linje in");
    WriteSetting("VideoSettings", "AudioCapFilter", "Inbyggd mikrofon");
    TfrmVideoRecSettings settings(nullptr);
    const auto& devices = child<QListWidget>(settings, "AudioCapFilter");
    const auto& lines = child<QListWidget>(settings, "InputLines");
    // The window is there before the sound server is asked, and the answers come later.
    EXPECT_FALSE(devices.isEnabled());
    ASSERT_TRUE(eventually([&] { return settings.isSettled(); })) << "the server has answered";
    ASSERT_EQ(devices.selectedItems().size(), 1) << "the server's source is found again by its name";
    EXPECT_TRUE(lines.isEnabled());
    // Enabled but empty: the server has answered, and its source has no lines to choose between.
    EXPECT_EQ(lines.count(), 0);
    const Capture chosen = settings.inputs();
    ASSERT_TRUE(chosen.audio);
    EXPECT_EQ(chosen.audio->device.name, "Inbyggd mikrofon");
    EXPECT_EQ(chosen.audio->line, "") << "recording then changes no line";
    settings.accept();
    // Accepting the window with no line selected keeps the saved name, so the choice is there
    // again should the line return.
    EXPECT_EQ(ReadSetting("VideoSettings", "AudioInput"), "Linje in");

    // Nor can the recording be switched to it.
    EXPECT_THROW(useInputLine(chosen.audio->device, "Linje in"), Error);
    MediaPipeline pipeline;
    const QString file = scratchFolder() + "/ljud.avi";
    pipeline.capture(
        {.video = MediaInput{{"Kamera", "videotestsrc is-live=true"}}, .audio = chosen.audio, .file = file});
    ASSERT_TRUE(eventually([&] { return QFileInfo(file).size() > 50'000; }));
    // The file must be closed before ffprobe reads it, because an AVI is completed only when the
    // recording ends.
    pipeline.close();
    EXPECT_EQ(streamsOf(file), "mjpeg,320 pcm_s16le,44100");
    EXPECT_EQ(prompts.texts(), QStringList{});

    // Asked to, the recording waits for the line while the live view goes on, and then fails without having
    // written a byte, from this line or any other.
    QStringList failures;
    QObject::connect(&pipeline, &MediaPipeline::failed, [&](const QString& reason) { failures << reason; });
    bool began = false;
    // Connected before the live view opens and still expected to be false at the end: a view that
    // opens does not count as a recording that began.
    QObject::connect(&pipeline, &MediaPipeline::started, [&] { began = true; });
    pipeline.capture({.video = MediaInput{{"Kamera", "videotestsrc is-live=true"}}});
    MediaInput lineIn = *chosen.audio;
    lineIn.line = "Linje in";
    const QString onLine = scratchFolder() + "/linje.avi";
    pipeline.capture({.audio = lineIn, .file = onLine});
    EXPECT_TRUE(pipeline.isStarting());
    EXPECT_TRUE(pipeline.isOpen()) << "the live view";
    ASSERT_TRUE(eventually([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures, QStringList{"Ljudkällan Inbyggd mikrofon kunde inte ställas om till Linje in."});
    EXPECT_FALSE(began);
    EXPECT_FALSE(pipeline.isStarting());
    EXPECT_FALSE(pipeline.isRecording());
    // The live view was open while the line was asked for, but the failure closes it too, so the
    // caller has to open it again.
    EXPECT_FALSE(pipeline.isOpen());
    EXPECT_FALSE(QFile::exists(onLine));
}

TEST(SoundLineTest, TheSavedLineIsChosenWhenPresentElseTheLastInUseAndOnlyAnotherLineIsSwitchedTo)
{
    const SoundLine mic{"analog-input-mic", "Mikrofon", false};
    const SoundLine micInUse{"analog-input-mic", "Mikrofon", true};
    const SoundLine lineIn{"analog-input-linein", "Linje in", false};
    const SoundLine lineInUse{"analog-input-linein", "Linje in", true};
    const SoundLine dock{"analog-input-dock", "Docka", true};
    // A saved name must match exactly and wins even over a line in use: "Linje in" gives 1
    // although the microphone at 0 is active. Without a match the last line in use is taken, so
    // {micInUse, lineInUse, mic} gives 1. With none in use nothing is selected; "linje in" ends
    // there, as its case differs.
    const struct {
        QList<SoundLine> lines;
        QString saved;
        std::optional<qsizetype> selected;
    } cases[] = {
        {{}, "", std::nullopt},
        {{}, "Linje in", std::nullopt},
        {{mic, lineIn}, "", std::nullopt},
        {{micInUse, lineIn}, "", 0},
        {{micInUse, lineInUse, mic}, "", 1},
        {{dock, lineIn, micInUse}, "", 2},
        {{micInUse, lineIn}, "Linje in", 1},
        {{micInUse, lineIn}, "Hörlurar", 0},
        {{mic, lineIn}, "Hörlurar", std::nullopt},
        {{mic, lineIn}, "linje in", std::nullopt},
    };
    for (const auto& each : cases)
        EXPECT_EQ(lineToSelect(each.lines, each.saved), each.selected) << each.saved.toStdString();

    const MediaDevice device{"Inbyggd mikrofon", "pulsesrc"};
    // The caller passes the name that the user sees and gets back the server's identifier for the
    // line. No value means that there is nothing to switch, whereas a line that is missing is an
    // error, so that sound is not recorded from the wrong one.
    EXPECT_EQ(lineToSwitchTo(device, {micInUse, lineIn}, "Linje in"), "analog-input-linein");
    EXPECT_EQ(lineToSwitchTo(device, {micInUse, lineIn}, "Mikrofon"), std::nullopt) << "already in use";
    EXPECT_THROW(lineToSwitchTo(device, {micInUse, lineIn}, "Docka"), Error);
    EXPECT_THROW(lineToSwitchTo(device, {}, "Mikrofon"), Error);
}

TEST_F(VideoTest, TheColourSlidersServeOnlyWhatTheOpenVideoCanChange)
{
    QWidget video;
    MediaPipeline pipeline;
    TfrmColorControl colours(pipeline, &video);
    // Puts the state of all controls into one text, so a single comparison shows every difference.
    // A control that is disabled gets " (no)" after its name.
    const auto enabled = [&] {
        QStringList able;
        for (const QSlider* slider : colours.findChildren<QSlider*>())
            able << slider->objectName() + (slider->isEnabled() ? "" : " (no)");
        able << QString(colours.findChild<QCheckBox*>()->isEnabled() ? "colour" : "colour (no)");
        return able.join(", ");
    };
    colours.popUp();
    EXPECT_EQ(enabled(), "Brightness (no), Contrast (no), Hue (no), Saturation (no), colour (no)");
    // The window is hidden and popped up again around each change of source, so that its controls
    // are set for the video then open.
    colours.hide();
    pipeline.capture({.video = MediaInput{{"Kamera", "videotestsrc is-live=true"}}});
    colours.popUp();
    EXPECT_EQ(enabled(), "Brightness, Contrast, Hue, Saturation, colour") << "a source without controls";
    colours.hide();

    // A device that controls its brightness only is offered that alone.
    registerBrightnessOnlyCamera();
    // The camera's element must be registered before this, or the description would name an
    // element that GStreamer does not know.
    pipeline.capture({.video = MediaInput{{"Kamera", "videotestsrc is-live=true ! orvandbrightnessonly"}}});
    colours.popUp();
    // One control of its own is enough for the device to be taken at its word: the rest stay
    // disabled, and the full set given to a source without controls does not fill in for them.
    EXPECT_EQ(enabled(), "Brightness, Contrast (no), Hue (no), Saturation (no), colour (no)");
}

} // namespace orvand
