#pragma once
// The system register's page of post codes and their towns. Every change is saved at once.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class PostCodesPage : public RegisterPage {
public:
    explicit PostCodesPage(RegisterSession& session);

    void load() override;

private:
    /// `typed` is offered in place of the row's code and town.
    std::optional<Params> askForCode(const QString& caption, const QString& prompt,
                                     const std::optional<Row>& row, const std::optional<Params>& typed = {});
    void add();
    void edit(const Row& row);
    void remove(const Row& row);
    void importFile();

    ListPage* list_;
};

} // namespace orvand
