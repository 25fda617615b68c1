#pragma once
// The image editor as the archive and the editor's own tool windows see it.

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

namespace orvand {

class UlvImageData;

/// What dragging with the mouse does.
enum class TUlvEftType {
    ulveftNone,
    ulveftGamma,
    ulveftLightness,
    ulveftMaxContrast,
    ulveftInvert,
    ulveftZoom,
    ulveftColorize,
    ulveftManualWindowing,
    ulveftRotate,
};

class TBildEditorForm : public QDialog {
public:
    /// The dialog's result.
    enum Result { Saved = 1, Closed = 2, Deleted = 3 };

    using QDialog::QDialog;

    virtual bool NavigateToPreviousImage() = 0;
    virtual bool NavigateToNextImage() = 0;
    virtual void CheckAndUpdateNextPrevPictures() = 0;
    virtual bool GetSmooth() const = 0;
    virtual QPoint GetPortCenter() const = 0;
    virtual double GetFactor() const = 0;
    /// Places a tool window next to the editor.
    virtual void CheckAndReposition(QWidget* frm) = 0;
    virtual void ResetFactor() = 0;
    /// Tells the tool windows that the picture has changed.
    virtual void UpdateBitmapUsers() = 0;
    virtual void SetSmooth(bool value) = 0;
    virtual void SetEffectType(TUlvEftType effecttype) = 0;
    virtual void SetEffextSize(int value) = 0;
    virtual void SetEffectShape(bool circular) = 0;
    virtual void SetPortCenter(int x, int y) = 0;
    virtual int GetEffextSize() const = 0;
    virtual bool GetEffectShape() const = 0;
    virtual void SetImage(std::shared_ptr<UlvImageData> image) = 0;
    virtual void ShowUrval() = 0;

    /// The window that was active before the editor opened.
    QPointer<QWidget> PrevWindowHwnd;
};

/// Gives a new editor that is not shown yet; the caller owns it.
using TCreateBildEditor = std::function<TBildEditorForm*()>;

} // namespace orvand
