#pragma once
// The page "Kategorier": the picture's categories and, for a picture file, its note and exposure data.

#include "editor/document/DocumentDetails.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace orvand {

class AnnotationTools;

/// What the X-ray information box says of the open picture.
QString xrayInformation(const EditorDocument& document);

class CategoryPage : public QWidget {
public:
    CategoryPage(EditorDocument& document, AnnotationTools& tools);

    /// Throws DatabaseError.
    void load();
    void showCategories();

private:
    QWidget* makeExposureGroup(AnnotationTools& tools);
    void takeCategories();
    void takeNote();
    void takeExposure();

    EditorDocument& document_;
    QList<Category> categories_;
    QListWidget* list_;
    QWidget* filePart_;
    QPlainTextEdit* note_;
    QLineEdit* modality_;
    QLineEdit* ma_;
    QLineEdit* kv_;
    QLineEdit* ms_;
    bool writing_ = false;
};

} // namespace orvand
