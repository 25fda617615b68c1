#pragma once
// Pictures and clips from cameras and scanners. The window lives, mostly hidden, as long as the module,
// and offers what the devices announce. TfrmWIAEvents.cpp holds that part.

#include "acquisition/wia/WiaDeviceManager.h"
#include "archive/grid/Thumbnail.h"

#include <QDialog>

#include <deque>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace orvand {

class Intake;
class WiaPreview;

class TfrmWIA : public QDialog {
public:
    TfrmWIA(Intake& intake, WiaDeviceManager& devices, QWidget* parent = nullptr);

    /// Lists the active device's pictures, then runs the window.
    int exec() override;

    /// Whether the current user may add pictures; events are passed over while not.
    std::function<bool()> mayAdd = [] { return true; };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button(const char* name, const QString& text, void (TfrmWIA::*command)());
    QLayout* buildDevicePanel();
    QLayout* buildItemPanel();
    /// Reports a failure, and holds events back until the work is done.
    void perform(const std::function<void()>& work);

    void setActiveDevice(const std::optional<WiaDevice>& device);
    void setItems(const QStringList& itemIds);
    void selectDevice();
    void showProperties();
    void acquireForPreview();
    void listItems();
    void saveItemList();
    QStringList selectedItems() const;
    /// Empty when the user cancels.
    QString transfer(const QString& itemId);
    void showSelected();
    void addSelected();
    std::optional<ThumbnailId> addVideo(int patient, const QString& path);
    void addPicture(int patient, const QString& path);
    void forgetTransfers();

    void reconnect();
    void handleEvents();
    void DeviceManager1Event(const WiaEvent& event, int patient);
    void onNewPicture(const WiaEvent& event, int patient);
    void onConnected(const QString& deviceId);
    bool isActive(const QString& deviceId) const;
    bool askAbout(const QString& deviceId, const QString& happening, const QString& question) const;
    void ConnectDeviceById(const QString& deviceId);
    static void rememberDevice(const QString& deviceId);
    void traceActiveDevice(const QString& connected, const QString& information);
    void AddTraceLine(const QString& line);

    Intake& intake_;
    WiaDeviceManager& devices_;
    std::optional<WiaDevice> ActiveDev_;
    /// The files of the items that have been transferred from this device for the open patient.
    QHash<QString, QString> transferred_;
    /// Each with the patient who was open when it happened.
    std::deque<std::pair<WiaEvent, int>> events_;
    int performing_ = 0;

    WiaPreview* preview_;
    QLabel* manufacturer_;
    QLabel* description_;
    QLabel* deviceId_;
    QListWidget* items_;
    QListWidget* debuglistbox_;
    QStackedWidget* lists_;
    QPushButton* add_ = nullptr;
    QCheckBox* saveDirectly_;
    QCheckBox* eraseWhenSaved_;
};

} // namespace orvand
