/*
 * Sets the picture categories beside a column with the picture directories, the two capture
 * folders and the X-ray modules. Only the capture folders and the modules are passed through
 * allowForRestrictedUsers(); the two shared lists are not. The constructor fetches no list rows
 * itself, and load() refreshes all three lists.
 */
#include "admin/catalogues/PictureCataloguePage.h"

#include "admin/catalogues/MediaCategoryList.h"
#include "admin/catalogues/MediaDirectoryList.h"
#include "admin/links/XrayModuleList.h"
#include "core/forms/Visibility.h"
#include "core/settings/SettingDeclarations.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace orvand {

PictureCataloguePage::PictureCataloguePage(RegisterSession& session)
    : RegisterPage(session), categories_(new MediaCategoryList(session, kPictureCategories)),
      directories_(new MediaDirectoryList(session, kPictureDirectories)), modules_(new XrayModuleList)
{
    auto* right = new QVBoxLayout;
    auto* layout = new QHBoxLayout(this);
    // The stretch of 1 against 2 gives the right column two thirds of the width. Within it,
    // directories and modules share the spare height 3 to 2, while the folder groups have no
    // stretch.
    layout->addWidget(categories_->inGroup("Bildkategorier"), 1);
    layout->addLayout(right, 2);
    right->addWidget(directories_->inGroup("Bildkataloger"), 3);
    right->addWidget(allowForRestrictedUsers(settings().folderGroup(
        "Standardkatalog för TWAIN bilder", settings::twainFolder, "Välj bildkatalog")));
    right->addWidget(allowForRestrictedUsers(settings().folderGroup(
        "Standardkatalog för Röntgen bilder", settings::xrayFolder, "Välj röntgenkatalog")));
    right->addWidget(allowForRestrictedUsers(modules_->inGroup("Installerade Röntgen-moduler")), 2);
}

void PictureCataloguePage::load()
{
    for (ListPage* list : {directories_, categories_, modules_})
        list->reload();
}

} // namespace orvand
