#pragma once
// "Kategorier/kataloger": the site's picture categories and directories, and this workstation's
// capture folders and X-ray modules.

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class PictureCataloguePage : public RegisterPage {
public:
    explicit PictureCataloguePage(RegisterSession& session);
    void load() override;

private:
    ListPage* categories_;
    ListPage* directories_;
    ListPage* modules_;
};

} // namespace orvand
