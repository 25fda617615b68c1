#pragma once
// "Bildobjekt": the stamps and text templates that the editor offers.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class PictureObjectsPage : public RegisterPage {
public:
    explicit PictureObjectsPage(RegisterSession& session);
    void load() override;

private:
    void setUp(ListPage& list, const QString& table, const QString& nameColumn,
               const QString& deleteQuestion);

    ListPage* stamps_;
    ListPage* templates_;
};

} // namespace orvand
