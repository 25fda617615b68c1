#pragma once
// The list of picture or video directories, with its buttons.

#include "admin/catalogues/DirectoryTable.h"
#include "admin/register/ListPage.h"
#include "admin/register/RegisterPage.h"

namespace orvand {

class MediaDirectoryList : public ListPage {
public:
    MediaDirectoryList(RegisterSession& session, const DirectoryKind& kind);

private:
    void add();
    void change(const Row& directory);
    void remove(const Row& directory);
    std::optional<QString> chooseUnusedFolder(const QString& start);

    const ModuleContext& context_;
    const DirectoryKind& kind_;
    DirectoryTable table_;
};

} // namespace orvand
