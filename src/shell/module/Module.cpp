#include "shell/module/Module.h"

#include "archive/Archive.h"
#include "archive/commands/UnsavedVideos.h"
#include "core/context/ModuleContext.h"
#include "platform/Error.h"
#include "platform/session/Workstation.h"
#include "shell/window/TOrvandMainForm.h"

#include <QApplication>

namespace orvand {

Module::Module(ModuleContext& context)
    : context_(context), window_(std::make_unique<TOrvandMainForm>()),
      archive_(std::make_unique<Archive>(context))
{
    // After the write that found them cut has been refused, so that nothing changes under it.
    connect(&context.userNotices, &UserNotices::rightsCut, this, &Module::applyUser, Qt::QueuedConnection);
}

Module::~Module()
{
    while (!features_.empty())
        features_.pop_back();
    // The link to the bus calls into the features, so it must not outlive them.
    context_.siblings = std::make_shared<SiblingPrograms>();
}

bool Module::mayShowPatients() const
{
    return loggedIn_ && !context_.isSecurityUser();
}

bool Module::AnyChangesMade() const
{
    return archive_->arkivModified() || hasUnsavedVideos(archive_->grid()) ||
           archive_->IsDicomFetchRunning() || QApplication::activeModalWidget();
}

void Module::applyUser()
{
    window_->applyRights(context_.user, IsRemoteSession());
    archive_->updateActions();
    Q_EMIT userChanged();
}

void Module::SetReadOnly(bool readOnlyState)
{
    context_.user.userTypeIsReadOnly = readOnlyState;
    applyUser();
    if (readOnlyState)
        archive_->actions().undo->setEnabled(false);
}

void* Module::find(std::type_index type) const
{
    for (const auto& [featureType, feature] : features_) {
        if (featureType == type)
            return feature.get();
    }
    throw Error(QString("The feature %1 has not been wired yet").arg(type.name()));
}

} // namespace orvand
