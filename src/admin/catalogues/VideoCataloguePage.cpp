/*
 * Places the video categories beside the video directories, using the same two list classes as the
 * picture page but with the video kinds, and refetches both lists on load().
 */
#include "admin/catalogues/VideoCataloguePage.h"

#include "admin/catalogues/MediaCategoryList.h"
#include "admin/catalogues/MediaDirectoryList.h"

#include <QGroupBox>
#include <QHBoxLayout>

namespace orvand {

VideoCataloguePage::VideoCataloguePage(RegisterSession& session)
    : RegisterPage(session), categories_(new MediaCategoryList(session, kVideoCategories)),
      directories_(new MediaDirectoryList(session, kVideoDirectories))
{
    auto* layout = new QHBoxLayout(this);
    // Paths need more room than category names, so the directories get two thirds of the width.
    layout->addWidget(categories_->inGroup("Videokategorier"), 1);
    layout->addWidget(directories_->inGroup("Videokataloger"), 2);
}

void VideoCataloguePage::load()
{
    directories_->reload();
    categories_->reload();
}

} // namespace orvand
