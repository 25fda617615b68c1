/*
 * Joins the main view, its mouse tools and the document. The tools share one effect, and the
 * document's signals pass each new source to the linked views, then end whatever the newly loaded
 * picture does not allow.
 */
#include "editor/mouse/EditorViews.h"

#include "editor/document/EditorDocument.h"

#include <QBoxLayout>

namespace orvand {

using enum TUlvEftType;

void setBackgroundColor(QWidget& panel, const QColor& color)
{
    QPalette colors;
    colors.setColor(QPalette::Window, color);
    panel.setPalette(colors);
    // Qt does not paint the background of a child widget by itself, so the palette alone would not
    // show.
    panel.setAutoFillBackground(true);
}

EditorViews::EditorViews(EditorDocument& document)
    : annotations(view, document.layer()), SelectionFrame(view, document, effect),
      rotate_(view, document, effect), windowLevel_(view, document, effect)
{
    setObjectName("picturePanel");
    setMinimumSize(200, 150);
    view.setObjectName("mainImage");
    view.setAttribute(Qt::WA_OpaquePaintEvent);
    view.setTools({&annotations, &SelectionFrame, &rotate_, &windowLevel_, &pan_, &lens, &linked});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(&view);

    connect(&document, &EditorDocument::sourceChanged, this, [&] { linked.setSource(document.source()); });
    connect(&document, &EditorDocument::pictureReplaced, this, [&] {
        // Compared before setSource(), while the view still has the former picture.
        const bool resized = document.size() != view.bitmapSize();
        lens.hide();
        linked.setSource(document.source());
        if (resized)
            linked.UpdateBitmapUsers();
    });
    connect(&document, &EditorDocument::loaded, this, [&] {
        // A drag begun on the former picture ends here; its release would otherwise put that
        // picture, turned, into the new document.
        rotate_.mouseLost();
        windowLevel_.mouseLost();
        if ((effect.is(ulveftRotate) && !document.pixelsEditable()) ||
            (effect.is(ulveftManualWindowing) && !document.window()))
            effect.choose(ulveftNone);
        linked.UpdateBitmapUsers();
    });
}

void EditorViews::endPassingEffect()
{
    if (lens.ExtraBitmapShowing() || effect.is(ulveftRotate))
        effect.choose(ulveftNone);
}

} // namespace orvand
