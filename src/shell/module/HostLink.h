// The module's hold on its host: the context, the module's own connection, and the process-wide
// services (settings, translation, progress, audit log) that are set up from the host's values.
#pragma once

#include "core/context/ModuleContext.h"
#include "platform/database/Connection.h"

#include <functional>

namespace orvand {

class HostLink {
public:
    explicit HostLink(TUlvLoginWindow& login);
    ~HostLink();
    Q_DISABLE_COPY_MOVE(HostLink)

    void SetDefaultData(const TUlvDefaultData& data);
    void rereadLanguageFile();

    /// Connects, brings the schema up to date and reads the start-up values. False after a
    /// failure, which the user has been told about.
    bool prepareDatabase();

    /// Tells the audit log which patient is open.
    void setActivePatientSource(std::function<int()> source) { activePatient_ = std::move(source); }

    ModuleContext& context() { return context_; }
    TUlvLoginWindow& login() const { return login_; }

private:
    bool connect();
    void keepUpWithHost();
    void ReleaseDefaultData();

    TUlvLoginWindow& login_;
    Connection lopnrDatabase_;
    ModuleContext context_;
    QString hostVersion_;
    std::function<int()> activePatient_;
};

} // namespace orvand
