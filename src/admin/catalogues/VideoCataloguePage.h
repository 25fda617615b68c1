#pragma once
// "Videos": the site's video categories and directories.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class VideoCataloguePage : public RegisterPage {
public:
    explicit VideoCataloguePage(RegisterSession& session);
    void load() override;

private:
    ListPage* categories_;
    ListPage* directories_;
};

} // namespace orvand
