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
    std::optional<Params> askForCode(const QString& caption, const QString& prompt,
                                     const std::optional<Row>& row);
    void add();
    void edit(const Row& row);
    void remove(const Row& row);
    void importFile();

    ListPage* list_;
};

} // namespace orvand
