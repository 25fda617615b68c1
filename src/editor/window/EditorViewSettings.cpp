// What the tool windows can ask of the editor's main view, and the settings that remember it.
#include "editor/window/TBildEditorForm3.h"

#include "core/settings/SettingDeclarations.h"
#include "editor/mouse/EditorViews.h"

namespace orvand {
namespace {

// The text written for a setting that is on; the setters below write "0" for off.
const QString kStoredTrue = "-1";

} // namespace

// Applies the stored values to the views directly, because the setters below would write each one
// back to the settings.
void TBildEditorForm3::loadViewSettings()
{
    views_->lens.setSize(settings::lensSize.number());
    views_->linked.setSmooth(settings::smoothViews.isOn());
    // Only the square needs setting, since a view starts out with LensShape::Circle.
    if (!settings::lensIsCircle.isOn())
        views_->view.SetShape(LensShape::Square);
}

QPoint TBildEditorForm3::GetPortCenter() const
{
    // The view keeps a fractional centre, so passing this result back to SetPortCenter can shift
    // the picture slightly.
    return ViewTransform::rounded(views_->view.GetPortCenter());
}

void TBildEditorForm3::SetPortCenter(int x, int y)
{
    views_->view.SetPortCenter(QPointF(x, y));
}

double TBildEditorForm3::GetFactor() const
{
    return views_->view.GetFactor();
}

void TBildEditorForm3::ResetFactor()
{
    views_->linked.ResetFactor();
}

void TBildEditorForm3::UpdateBitmapUsers()
{
    views_->linked.UpdateBitmapUsers();
}

bool TBildEditorForm3::GetSmooth() const
{
    return views_->view.smooth();
}

void TBildEditorForm3::SetSmooth(bool value)
{
    views_->linked.setSmooth(value);
    settings::smoothViews.write(value ? kStoredTrue : "0");
    // Comes last, so that the update runs with the new smoothing already in place.
    UpdateBitmapUsers();
}

void TBildEditorForm3::SetEffectType(TUlvEftType effecttype)
{
    views_->effect.choose(effecttype);
}

int TBildEditorForm3::GetEffextSize() const
{
    return views_->lens.size();
}

void TBildEditorForm3::SetEffextSize(int value)
{
    views_->lens.setSize(value);
    // Stores the value as it was passed in, not what the lens reports afterwards.
    settings::lensSize.write(QString::number(value));
}

bool TBildEditorForm3::GetEffectShape() const
{
    return views_->view.Shape() == LensShape::Circle;
}

void TBildEditorForm3::SetEffectShape(bool circular)
{
    // True means a circle here, in GetEffectShape and in the stored setting, so the three must
    // change together.
    views_->view.SetShape(circular ? LensShape::Circle : LensShape::Square);
    settings::lensIsCircle.write(circular ? kStoredTrue : "0");
}

void TBildEditorForm3::ShowUrval()
{
    views_->SelectionFrame.ShowUrval();
}

} // namespace orvand
