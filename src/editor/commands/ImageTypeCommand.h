#pragma once
// "Bildtyp (SOPClass)...": gives a DICOM object its class, modality and categories. An object that has no
// class is asked for one when it is opened.

#include "editor/window/DicomNumbering.h"

#include <QObject>

namespace orvand {

class EditorDocument;
class EditorFrame;
struct ImageTypeChoice;

class ImageTypeCommand : public QObject {
public:
    ImageTypeCommand(EditorFrame& frame, DicomNumbering numbering);

private:
    void chooseIfMissing();
    void ChooseImageType();
    void manipulate(int operations);
    void describe(const ImageTypeChoice& choice);

    EditorFrame& frame_;
    EditorDocument& document_;
    DicomNumbering numbering_;
};

} // namespace orvand
