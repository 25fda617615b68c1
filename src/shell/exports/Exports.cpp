// The eleven functions through which a host drives the module. exports.map hides everything else.
#include "archive/Archive.h"
#include "orvand/orvand.h"
#include "shell/module/LifeCycle.h"
#include "shell/module/Module.h"
#include "shell/window/TOrvandMainForm.h"

using namespace orvand;

namespace {

// Null while LifeCycle holds no module, so the functions below ask anew on each call and test the
// result.
Module* module()
{
    return LifeCycle::instance().module();
}

} // namespace

// False, without reaching LifeCycle, when either pointer is null.
bool CreateMainForm(TUlvLoginWindow* llogin, TUlvDefaultData* ldefaultData)
{
    return llogin && ldefaultData && LifeCycle::instance().CreateMainForm(*llogin, *ldefaultData);
}

void ViewMainForm(TUlvDefaultData* ldefaultData)
{
    if (ldefaultData)
        LifeCycle::instance().ViewMainForm(*ldefaultData);
}

void SelectPatient(TUlvDefaultData* ldefaultData)
{
    if (ldefaultData)
        LifeCycle::instance().SelectPatient(*ldefaultData);
}

QMenuBar* GetMainMenu()
{
    return module() ? module()->window().menuBar() : nullptr;
}

QWidget* GetMainForm()
{
    return module() ? &module()->window() : nullptr;
}

QWidget* GetPageControl()
{
    return module() ? module()->archive().PageControl3() : nullptr;
}

// Without a module there are no changes to lose, so the host may move on.
bool CanLooseFocus()
{
    return !module() || !module()->AnyChangesMade();
}

void ShowSystemRegister(TUlvLoginWindow* llogin, TUlvDefaultData* ldefaultData)
{
    if (llogin && ldefaultData)
        LifeCycle::instance().ShowSystemRegister(*llogin, *ldefaultData);
}

bool CloseNow()
{
    return LifeCycle::instance().CloseNow();
}

// The host is told true whatever the cleaning up met, unless it throws.
bool CleanUp()
{
    LifeCycle::instance().CleanUp();
    return true;
}

// The answer is false for every message, whether or not LifeCycle acted on it, so the host cannot
// learn from it that a message was handled.
bool RecieveMessage(TUlvMsg pcmsg)
{
    LifeCycle::instance().RecieveMessage(pcmsg);
    return false;
}
