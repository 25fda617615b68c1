/*
 * One class serves both pictures and videos: the kind given at construction chooses the table, the
 * words and whether deletion is final.
 */
#pragma once
// The list of picture or video categories, with its buttons.

#include "admin/catalogues/CategoryTable.h"
#include "admin/register/ListPage.h"
#include "admin/register/RegisterPage.h"

namespace orvand {

class MediaCategoryList : public ListPage {
public:
    MediaCategoryList(RegisterSession& session, const CategoryKind& kind);

private:
    void offerDeleted(QPushButton* add, QPushButton* remove);
    void add();
    void remove(const Row& category);
    void exportFile();
    void importFile();
    QStringList names() const;
    QString fileFilter() const;

    RegisterSession& session_;
    // Kept as a reference, so the kind must outlive the list, as the program-wide constants do.
    const CategoryKind& kind_;
    CategoryTable table_;
    // Changed only by the box from offerDeleted(), so it stays false for kinds without one.
    bool showsDeleted_ = false;
};

} // namespace orvand
