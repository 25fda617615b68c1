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

    void select(const QString& list, int key) const
    {
        ASSERT_TRUE(child<ListPage>(page(), list).select(key));
    }

    /// Presses the button and answers its question.
    void press(const QString& button, Answer answer)
    {
        prompts.answer(answer);
        click(page(), button);
    }

    /// Presses the button, lets `fill` work in the dialog that opens, and presses "OK".
    void inDialog(const QString& button, const std::function<void(QDialog&)>& fill)
    {
        const OnNextDialog next([&](QDialog& dialog) {
            fill(dialog);
            click(dialog, "okButton");
            EXPECT_FALSE(dialog.isVisible()) << prompts.lastText().toStdString();
        });
        click(page(), button);
    }

    /// The columns of each saved row, joined by "|".
    QStringList saved(const QString& columns, const QString& source)
    {
        return db.texts("SELECT ARRAY_TO_STRING(ARRAY[CAST(" +
                        columns.split(", ").join(" AS TEXT) COLLATE \"C\", CAST(") +
                        " AS TEXT) COLLATE \"C\"], '|', '') FROM " + source);
    }

    /// Makes every later update or deletion in the table fail.
    void breakTable(const QString& table)
    {
        db.execute("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RAISE "
                   "division_by_zero; END'");
        db.execute("CREATE TRIGGER refuse BEFORE UPDATE OR DELETE ON " + table +
                   " EXECUTE FUNCTION refuse()");
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TSystReg> window;
};

} // namespace orvand
