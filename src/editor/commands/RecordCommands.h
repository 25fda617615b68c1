#pragma once
// The commands that need a right of their own: signing a picture, and unlocking or deleting a DICOM object.

#include <QObject>

class QAction;

namespace orvand {

class EditorDocument;
class EditorFrame;

class RecordCommands : public QObject {
public:
    explicit RecordCommands(EditorFrame& frame);

private:
    void sign();
    void unlock();
    void deleteObject();
    QString signatureText() const;
    void updateActions();

    EditorFrame& frame_;
    EditorDocument& document_;
    QAction* sign_;
    QAction* signatureState_;
    QAction* unlock_;
    QAction* delete_;
};

} // namespace orvand
