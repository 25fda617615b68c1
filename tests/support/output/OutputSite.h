#pragma once
// A site with a patient whose pictures can be put out, and a record of the folders that get opened.

#include "output/items/OutputItem.h"
#include "support/core/ScriptedPrompts.h"
#include "support/platform/DicomObjects.h"
#include "support/platform/FolderOpener.h"
#include "support/records/PictureSite.h"

#include <QUrl>

namespace orvand {

class ImageHandler;

class OutputSite : public PictureSite {
public:
    /// Starts from no stored settings, so that no earlier test's printer is this one's.
    OutputSite();

    /// A stored picture of the patient, dated 2024-05-06.
    OutputItem fileItem(const QColor& colour = Qt::gray, const QString& extension = ".png",
                        const QList<int>& categories = {1});
    OutputItem dicomItem(const TestObject& object = {});
    /// A record whose source no longer has the object.
    OutputItem lostDicomItem();
    QString categoryName(int number);

    ScriptedPrompts prompts;
    FolderOpener opened;
    const QString outbox = scratchFolder() + '/';

private:
    std::shared_ptr<ImageHandler> source_;
};

} // namespace orvand
