#pragma once
// "TAGgar", "Modalities" and "SOP Klasser": three lists of the same build, which hold the site's
// DICOM vocabulary.

#include "admin/register/ListPage.h"
#include "admin/register/RegisterPage.h"

namespace orvand {

class VocabularyPage : public RegisterPage {
public:
    void load() override { list_->reload(); }

protected:
    VocabularyPage(RegisterSession& session, const QString& name, const QList<ListPage::Column>& columns);
    /// Lists the table by `nameColumn`, and adds "Radera".
    void setTable(const QString& table, const QString& nameColumn, const QString& deleteQuestion);
    ListPage& list() const { return *list_; }

private:
    ListPage* list_;
};

class DicomTagsPage : public VocabularyPage {
public:
    explicit DicomTagsPage(RegisterSession& session);
    void load() override;

private:
    QComboBox* modality_;
};

class ModalitiesPage : public VocabularyPage {
public:
    explicit ModalitiesPage(RegisterSession& session);
};

class SopClassesPage : public VocabularyPage {
public:
    explicit SopClassesPage(RegisterSession& session);
};

} // namespace orvand
