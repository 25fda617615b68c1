#pragma once
// "Spara", "Spara ny" and "Spara som...", and the checks that come before a save of any kind of record.

#include "editor/saving/SaveContent.h"

#include <QObject>

class QAction;

namespace orvand {

class EditorFrame;

class SaveCommands : public QObject {
    Q_OBJECT

public:
    explicit SaveCommands(EditorFrame& frame);

    /// True when the picture was stored. Otherwise the document is as it was.
    bool SaveImage(SaveMode mode);

Q_SIGNALS:
    /// Comes before the message that asks for one.
    void categoryMissing();

private:
    bool acceptsFiling();
    bool save(SaveMode mode);
    void saveByButton(SaveMode mode);
    void updateActions();

    EditorFrame& frame_;
    EditorDocument& document_;
    QAction* saveAs_;
    QAction* saveNew_;
    QAction* save_;
};

} // namespace orvand
