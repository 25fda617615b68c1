// What the module does when another program of the suite sends it a message. A sender gets 1 at
// once when its request is taken; while nobody may see patients, those about patients give 0.
#pragma once

#include "platform/bus/MessageBus.h"
#include "shell/module/IdleQueue.h"

#include <QObject>

namespace orvand {

class Module;
class RegisterReply;
class SiblingLink;
class UlvImageData;

class SiblingRequests : public QObject {
    Q_OBJECT

public:
    SiblingRequests(Module& module, SiblingLink& link);

    SiblingLink& link() const { return link_; }

    /// True when every request that was taken has been carried out.
    bool isIdle() const { return queue_.isIdle(); }

    /// Set while a grouping panel waits for an X-ray program and collects the picture itself.
    bool addingXrayToPanel = false;
    /// Asks the image sources for a patient's object; null when none has it.
    std::function<std::shared_ptr<UlvImageData>(const QString& personNr, const QString& uid)> findDicomObject;

Q_SIGNALS:
    // From an X-ray capture program, for the running picture series.
    void xrayTaken();
    void xrayDeleted();
    /// The pictures are collected right after it.
    void xraysTransferred();

private:
    using Action = void (SiblingRequests::*)(const BusMessage&);

    void onPatientMessage(const QString& name, const std::function<void(const BusMessage&)>& take);
    void onQueued(const QString& name, Action action);
    void onDirect(const QString& name, Action action);
    void enqueue(std::function<void()> request);
    bool makeReady();
    bool switchTo(int patientNr, bool reloadIfOpen = false);

    void runCommandLine(const BusMessage& message);
    void setActivePatient(const BusMessage& message);
    void selectTab(const BusMessage& message);
    void WMShowPicture(const BusMessage& message);
    void sendBooking(const BusMessage& message);
    void sendActivePatient(const BusMessage& message);
    void collectXrays(const BusMessage& message);
    void updatePatient(const BusMessage& message);
    void WMGetPictureName(const BusMessage& message);
    void WMPatientNrFromPersonNr(const BusMessage& message);
    void showDicomObject(const QString& uid, bool modal);
    void storeReply(const RegisterReply& reply, int patientNr);
    void endProgram();

    Module& module_;
    SiblingLink& link_;
    IdleQueue queue_;
    int picturesAsked_ = 0;
    int staleUpTo_ = 0;
};

} // namespace orvand
