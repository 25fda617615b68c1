/*
 * Puts the attribute panel together and keeps it in step with the document. When a document is
 * loaded, SetImage() empties the rows, chooses the page and lets each part load itself; when an
 * attribute changes, UpdateTagProperty() refreshes just what shows it. The full attribute list is
 * filled on demand, when its page is the current one. The page last chosen is kept in the settings
 * and restored for each picture where it is offered.
 */
#include "editor/properties/TDicomProperties.h"

#include "core/context/ModuleContext.h"
#include "core/forms/Forms.h"
#include "core/prompts/Guarded.h"
#include "core/prompts/Prompts.h"
#include "core/settings/Settings.h"
#include "core/translation/Translation.h"
#include "editor/document/EditorDocument.h"
#include "editor/properties/AttributeRows.h"
#include "editor/properties/CategoryPage.h"
#include "editor/properties/DrawingPage.h"
#include "editor/properties/FilingPanel.h"
#include "editor/properties/FramePlayer.h"
#include "editor/properties/PanelWidgets.h"
#include "editor/properties/TfrmObjektInputBox.h"
#include "editor/tools/AnnotationTools.h"
#include "editor/window/EditorFrame.h"

#include <QDialog>
#include <QProxyStyle>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace orvand {

namespace {

constexpr auto kSection = "DICOMProperyEditor";

/// With the usual padding the fourth tab does not fit the tool window.
class NarrowTabStyle : public QProxyStyle {
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        constexpr int kPadding = 12;
        return metric == PM_TabBarTabHSpace ? kPadding : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

void loadGuarded(const std::function<void()>& load)
{
    guarded("Det gick inte att ladda Bild-objektets egenskaper!", load, ShowMessageText);
}

} // namespace

TDicomProperties::TDicomProperties(EditorFrame& frame)
    : document_(frame.document()), filing_(new FilingPanel(document_, frame.imageManager())),
      player_(new FramePlayer(document_, frame.dialog())), pages_(new QTabWidget),
      userRows_(new AttributeRows(document_)),
      categories_(new CategoryPage(document_, frame.annotationTools())),
      allRows_(new AttributeRows(document_))
{
    AnnotationTools& tools = frame.annotationTools();
    setObjectName("attributePanel");
    pages_->setObjectName("tdicomtt");
    auto* tabStyle = new NarrowTabStyle;
    // setStyle() does not take ownership, so the tab bar is made the parent that deletes the
    // style.
    tabStyle->setParent(pages_->tabBar());
    pages_->tabBar()->setStyle(tabStyle);
    // A narrow window scrolls the whole panel rather than shorten a tab to its first letter.
    pages_->tabBar()->setElideMode(Qt::ElideNone);
    // Without scroll buttons the tab bar asks for the width of all its tabs, which the panel then
    // passes on as its least width.
    pages_->tabBar()->setUsesScrollButtons(false);
    userRows_->setObjectName("sbUserProperties");
    allRows_->setObjectName("sbAllProperties");
    // The order of the tabs must match the values of Page, which are used as tab indexes
    // throughout.
    pages_->addTab(scrolled(userRows_), "User Edit");
    pages_->addTab(scrolled(categories_), "Kategorier");
    pages_->addTab(scrolled(new DrawingPage(document_, tools)), "Rita");
    pages_->addTab(scrolled(allRows_), "View All");
    QVBoxLayout* layout = compactColumn(this, 2);
    layout->addWidget(filing_);
    layout->addWidget(player_);
    layout->addWidget(pages_, 1);
    InitializeForm(this);

    // The handler holds a reference to the frame, which must therefore outlive any question that
    // the tools ask.
    tools.OnGetUserTextEvent = [&frame](const UserTextQuestion& question) {
        return TfrmObjektInputBox::ObjektinputBox(frame.document().context().ownConnection, question,
                                                  &frame.dialog());
    };
    frame.addCommand(EditorPlace::XrayInfoBox, "xrayInfoBox", "Lägg till röntgeninformationsruta",
                     [this, &tools] { tools.placeInfoBox(xrayInformation(document_)); });

    connect(&document_, &EditorDocument::loaded, this, &TDicomProperties::SetImage);
    connect(&document_, &EditorDocument::attributeChanged, this, &TDicomProperties::UpdateTagProperty);
    // Connected after the tabs are added, since adding the first one emits currentChanged and
    // would overwrite the stored page with 0.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        WriteSetting(kSection, "DefaultTab", page);
        loadGuarded([this] { fillViewAll(); });
    });
}

void TDicomProperties::SetImage()
{
    userRows_->clear();
    allRows_->clear();
    player_->load();
    // The page is chosen before the rows are filled, because fillViewAll() looks at the current
    // index. That call is needed below since the page change itself is silent.
    showStoredPage();
    // Each on its own, so that one failure leaves no other page showing the previous picture.
    loadGuarded([this] { filing_->load(); });
    loadGuarded([this] { categories_->load(); });
    loadGuarded([this] {
        userRows_->showStandardAttributes();
        fillViewAll();
    });
}

void TDicomProperties::showStoredPage()
{
    // Hiding a tab or falling back to another page must not count as the user's choice. If View
    // All is stored and a picture file is opened, Categories is shown, but the setting stays and
    // applies again to the next DICOM object.
    const QSignalBlocker quiet(pages_);
    for (const Page page : {UserEdit, ViewAll})
        pages_->setTabVisible(page, document_.dicom());
    const int stored = readIntSetting(kSection, "DefaultTab", UserEdit);
    const bool offered = stored >= UserEdit && stored <= ViewAll && pages_->isTabVisible(stored);
    pages_->setCurrentIndex(offered ? stored : Categories);
}

void TDicomProperties::fillViewAll()
{
    // The list is built once for each picture: SetImage() clears it, and returning to the page
    // finds it filled.
    if (document_.dicom() && pages_->currentIndex() == ViewAll && allRows_->isEmpty())
        allRows_->showAllAttributes();
}

void TDicomProperties::showCategories()
{
    // Signals are not blocked here, so a change of page is also stored as the default.
    pages_->setCurrentIndex(Categories);
}

void TDicomProperties::UpdateTagProperty(int groupId, int itemId)
{
    const DicomTag tag{quint16(groupId), quint16(itemId)};
    // Runs as a slot, so errors are caught and shown here rather than thrown into Qt's signal
    // delivery.
    try {
        userRows_->UpdateTagProperty(tag);
        // The category page presents this attribute too and has to be refreshed along with the
        // row.
        if (tag == tags::ImageComments)
            categories_->showCategories();
    } catch (const Error& error) {
        ShowMessageText(TranslateText("Det gick inte att sätta värdet") + ' ' + document_.attribute(tag) +
                        "!\r\r" + error.message());
    }
}

} // namespace orvand
