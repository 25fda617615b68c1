#pragma once
// The top of the attribute panel: where the picture is saved and, for a picture file, as what type, under
// which date and on which tab.

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

namespace orvand {

class EditorDocument;
class ImageHandler;
class RadioGroup;
class TDicomImageManager;

class FilingPanel : public QWidget {
public:
    FilingPanel(EditorDocument& document, TDicomImageManager& manager);

    /// Throws DatabaseError.
    void load();

private:
    void layOutFilePart();
    void loadDicomTargets();
    void loadFile();
    void takeTarget(int index);
    void lockDate(bool locked);

    EditorDocument& document_;
    TDicomImageManager& manager_;
    std::vector<ImageHandler*> dicomTargets_;
    QLabel* caption_;
    QComboBox* targets_;
    QWidget* filePart_;
    RadioGroup* fileType_;
    QDateEdit* date_;
    QCheckBox* lockDate_;
    QComboBox* tabs_;
};

} // namespace orvand
