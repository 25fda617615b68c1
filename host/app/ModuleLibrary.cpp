/*
 * Opens the module's shared library and fills the given record with its path, entry points and
 * handle, throwing at the first step that fails.
 */
#include "host/app/ModuleLibrary.h"

#include "platform/Error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace orvand {

namespace {

template <typename Function>
void resolve(void* library, const char* name, Function& entry)
{
    // The cast takes the type of the field it fills and nothing checks it against the export, so
    // the two declarations must agree.
    entry = reinterpret_cast<Function>(dlsym(library, name));
    if (!entry)
        throw Error(QString::fromLocal8Bit(dlerror()));
}

} // namespace

void loadModule(TUlvDLLProgram& module)
{
    const QString folder = QCoreApplication::applicationDirPath();
    module.DllPath = folder + "/liborvand.so";
    // A program in /opt/x/bin falls back to /opt/x/bin/../lib. The fallback is not tested here; if
    // it is absent too, dlopen fails and supplies the error text.
    if (!QFileInfo::exists(module.DllPath))
        module.DllPath = folder + "/../lib/liborvand.so";
    void* library = dlopen(QFile::encodeName(module.DllPath), RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        throw Error(QString::fromLocal8Bit(dlerror()));

    resolve(library, "CreateMainForm", module.FCreateMainForm);
    resolve(library, "ViewMainForm", module.FViewMainForm);
    resolve(library, "SelectPatient", module.FSelectPatient);
    resolve(library, "GetMainMenu", module.FGetMainMenu);
    resolve(library, "GetMainForm", module.FGetMainForm);
    resolve(library, "GetPageControl", module.FGetPageControl);
    resolve(library, "CanLooseFocus", module.FCanLooseFocus);
    resolve(library, "ShowSystemRegister", module.FShowSystemRegister);
    resolve(library, "CloseNow", module.FUlvCloseNow);
    resolve(library, "CleanUp", module.FUlvCleanUp);
    resolve(library, "RecieveMessage", module.FUlvSendMessage);
    // Set last, so a handle is recorded only once every export above was found.
    module.DLLHandle = library;
}

} // namespace orvand
