#pragma once
// The pop-up menus of thumbnails. Each is built as it opens, for the thumbnail under the pointer.

#include "archive/Archive.h"

#include <QAction>
#include <QPointer>

#include <map>

class QMenu;

namespace orvand {

class PictureCommands;

class ThumbnailMenus {
public:
    ThumbnailMenus(Archive& archive, ModuleContext& context, PictureCommands& commands)
        : archive_(archive), context_(context), commands_(commands)
    {
    }

    void addCommand(ThumbnailMenu menu, QAction* action) { extras_[menu] << action; }
    void popUp(ThumbnailId id, const QPoint& globalPosition);
    void popUpForBackground(const QPoint& globalPosition, const std::function<void()>& chooseColor);

private:
    /// The command runs only if the thumbnail is still there when it is chosen.
    QAction* add(QMenu& menu, const Thumbnail& item, const char* name, const QString& text,
                 const std::function<void(const Thumbnail&)>& command);
    QMenu* newMenu() const;
    void addDefaultPicture(QMenu& menu, const Thumbnail& item);
    void addMoveToTab(QMenu& menu, const Thumbnail& item);
    void addCephalometry(QMenu& menu, const Thumbnail& item);
    void addAnalyses(QMenu& menu, const Thumbnail& item);
    void addQuickSave(QMenu& menu, const Thumbnail& item);
    void addMoveAndSign(QMenu& menu, const Thumbnail& item);
    void openInCephalometry(const Thumbnail& item, int analysis, int prognosis) const;
    /// False while a red thumbnail waits, and for what is not in the archive.
    bool isSettled(const Thumbnail& item) const;

    Archive& archive_;
    ModuleContext& context_;
    PictureCommands& commands_;
    std::map<ThumbnailMenu, QList<QPointer<QAction>>> extras_;
};

} // namespace orvand
