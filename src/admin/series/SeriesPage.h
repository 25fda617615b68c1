#pragma once
// "Bildserier": the site's picture series and their steps. A new order is saved at once; other
// changes wait for "Spara".

#include "admin/register/RegisterPage.h"

namespace orvand {

class ListPage;

class SeriesPage : public RegisterPage {
public:
    explicit SeriesPage(RegisterSession& session);
    void load() override;

private:
    void setUpSteps();
    Rows steps() const;
    void removeSeries(const Row& series);
    void removeStep(const Row& step);

    ListPage* series_;
    ListPage* steps_;
};

} // namespace orvand
