/*
 * Runs a category list whose rows, adding and removal all go through one CategoryTable set up by
 * the kind. A kind with a usage query deletes a category for good unless it is in use, while a
 * kind without one only marks it as deleted and gets a box for showing and restoring such
 * categories. Export writes the names now in the list to a file, and import adds the names from a
 * file that are not yet known.
 */
#include "admin/catalogues/MediaCategoryList.h"

#include "admin/patients/DialogParts.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/site/ClinicPlace.h"
#include "core/translation/Translation.h"
#include "platform/files/Files.h"

#include <QCheckBox>
#include <QPushButton>

namespace orvand {

namespace {

const QString kSaveFailure = "Det uppstod ett fel vid sparning av kategori!";

} // namespace

MediaCategoryList::MediaCategoryList(RegisterSession& session, const CategoryKind& kind)
    : ListPage("categories", {{"Kategori", "KATEGORI"}}), session_(session), kind_(kind),
      table_(session.db, kind)
{
    // The lambda reads showsDeleted_ at every fetch, so changing the flag and reloading is enough
    // to switch the view.
    setSource(kind.tableWord, kind.key, [this] { return table_.rows(showsDeleted_); });
    setNameField("KATEGORI");
    QPushButton* addCategory = onAdd([this] { add(); });
    QPushButton* removeCategory = onDelete([this](const Row& category) { remove(category); });
    // Only a kind with an empty usage marks categories as deleted, as the video categories do. For
    // the picture categories a deleted row is gone, so there would be nothing to restore.
    if (kind.usage.isEmpty())
        offerDeleted(addCategory, removeCategory);
    orderBy(session.db, kind.table, "SORTNR");
    addButton("export", "Exportera", [this] { exportFile(); });
    addButton("import", "Importera", [this] { importFile(); });
}

void MediaCategoryList::offerDeleted(QPushButton* add, QPushButton* remove)
{
    QPushButton* restore = addRowButton("restore", "Återställ", [this](const Row& category) {
        if (confirm("Återställa kategorin ", category.text("KATEGORI")))
            table_.setDeleted(category.integer(kind_.key), false);
    });
    // Hidden at first, to agree with the unticked box and showsDeleted_ being false.
    restore->hide();
    auto* showDeleted = named<QCheckBox>("categories/showDeleted", "Visa raderade");
    addBesideGrid(showDeleted);
    connect(showDeleted, &QCheckBox::toggled, this, [=, this](bool deleted) {
        // Set before reload(), which fetches by it. Restoring and deleting swap places with the
        // box, and adding is off while deleted categories are shown.
        showsDeleted_ = deleted;
        restore->setVisible(deleted);
        remove->setVisible(!deleted);
        add->setEnabled(!deleted);
        reload();
    });
}

void MediaCategoryList::add()
{
    const std::optional<QString> name =
        askForText(TranslateText("Ny kategori"), TranslateText("Kategori"), {}, table_.longestName());
    // A cancelled prompt stops the test before *name is read, and a failed search counts as a stop
    // too, so a name is never added without its check.
    bool taken = false;
    if (!name ||
        !guarded("Det uppstod ett fel vid sökning i databasen!", [&] { taken = table_.contains(*name); }))
        return;
    if (taken)
        ShowMessageText(TranslateText("Kategorin ") + *name + TranslateText(" finns redan!"));
    else
        guarded(kSaveFailure, [&] { select(table_.add(*name)); });
}

void MediaCategoryList::remove(const Row& category)
{
    const QString name = category.text("KATEGORI");
    const int key = category.integer(kind_.key);
    if (!confirm("Radera kategorin ", name))
        return;
    // Must agree with the test in the constructor, since a category marked here can be brought
    // back only by the button that offerDeleted() makes.
    if (kind_.usage.isEmpty())
        return table_.setDeleted(key, true);
    // The table itself decides whether the category may go, and its answer picks the reason shown.
    // None means that nothing stood in the way, and no message follows.
    if (const CategoryTable::Use use = table_.remove(key); use != CategoryTable::Use::None)
        ShowMessageText(TranslateText("Det går inte att radera kategorin ") + name + "\r\r" +
                        TranslateText(use == CategoryTable::Use::Pictures
                                          ? "Det finns bilder kopplade till den."
                                          : "Det finns bildserier kopplade till den."));
}

void MediaCategoryList::exportFile()
{
    // For the picture kind and a clinic in Malmö the proposal is built from "Bildkategorier från
    // Orvand i Malmö.bkt". The place is free text, so the name passes through safePathComponent()
    // before it is joined to a folder.
    const QString proposal = safePathComponent(kind_.title + " från Orvand i " + GetClinicPlace(session_.db) +
                                               '.' + kind_.fileSuffix);
    const std::optional<QString> path = chooseFileToSave({.filter = fileFilter(),
                                                          .start = session_.context.paths.AppPath + proposal,
                                                          .defaultSuffix = kind_.fileSuffix});
    if (!path)
        return;
    table_.writeFile(*path, names());
    ShowMessageText(QString::number(rows().size()) + ' ' +
                    TranslateText(kind_.title.toLower() + " exporterades!"));
}

void MediaCategoryList::importFile()
{
    const std::optional<QString> path = chooseFileToOpen({.filter = fileFilter()});
    if (!path)
        return;
    // The list is read once before the loop, while contains() asks the table for each name. With
    // "sår" listed and a file of "Akut", "Akut" and "Sår", the first "Akut" is added, the second
    // is found by contains(), "Sår" matches the list, and added ends at 1.
    const QStringList listed = names();
    int added = 0;
    const bool imported = guarded(kSaveFailure, [&] {
        for (const QString& name : table_.readFile(*path)) {
            if (!listed.contains(name, Qt::CaseInsensitive) && !table_.contains(name)) {
                table_.add(name);
                ++added;
            }
        }
    });
    // Done after a failure as well, so that the list shows whatever was stored before the import
    // stopped.
    reload();
    if (imported)
        ShowMessageText(QString::number(added) + ' ' +
                        TranslateText(kind_.title.toLower() + " importerades!"));
}

QStringList MediaCategoryList::names() const
{
    QStringList listed;
    for (const Row& category : rows())
        listed << category.text("KATEGORI");
    return listed;
}

QString MediaCategoryList::fileFilter() const
{
    // Gives "Bildkategorier (*.bkt)" for the picture categories.
    return kind_.title + " (*." + kind_.fileSuffix + ')';
}

} // namespace orvand
