#pragma once
// "Flervalsdata": the site's groups of drop-down values. Changes to a value are saved at once; those
// to a group wait for "Spara".

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class DropDownDataPage : public RegisterPage {
public:
    explicit DropDownDataPage(RegisterSession& session);
    void load() override;

private:
    void setUpValues();
    void setUpActivation();
    /// -1 when there is no group.
    int groupNumber(const QString& column = "LOPNR") const;
    void removeGroup(const Row& group);
    /// `typed` is offered in place of the current value.
    std::optional<QString> askForValue(const QString& caption, const QString& prompt, const QString& current,
                                       std::optional<QString> typed = {});
    void addValue();
    void changeValue(const Row& value, const Params& changes);

    ListPage* groups_;
    ListPage* values_;
    QCheckBox* showInactive_;
};

} // namespace orvand
