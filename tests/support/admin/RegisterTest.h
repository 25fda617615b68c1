#pragma once
// A test site with the system register open on one of its pages.

#include "admin/register/ListPage.h"
#include "admin/register/TSystReg.h"
#include "support/core/ScriptedPrompts.h"
#include "support/core/TestSite.h"
#include "support/core/Widgets.h"

namespace orvand {

class RegisterTest : public SiteTest {
protected:
    /// Opens a new window, as the context's current user.
    RegisterPage& open(const QString& name, RegisterHooks hooks = {})
    {
        window = std::make_unique<TSystReg>(context, std::move(hooks));
        if (!window->showPage(name))
            throw std::runtime_error("no page named " + name.toStdString());
        return page();
    }

    RegisterPage& page() const { return *window->currentPage(); }

    QStringList listed(const QString& list, const QString& column) const
    {
        QStringList texts;
        for (const Row& row : child<ListPage>(page(), list).rows())
            texts << row.text(column);
        return texts;
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TSystReg> window;
};

} // namespace orvand
