#pragma once
// The window of a running image series: its steps with the current one marked, and how the storing
// goes. It floats, or lies in the main window.

#include "acquisition/series/ImageSeries.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTreeWidget;

namespace orvand {

class RadioGroup;

class TfrmTaBildSerie : public QWidget {
    Q_OBJECT

public:
    enum class Form { Floating, Docked };

    TfrmTaBildSerie(ImageSeries series, Form form, QWidget* parent);

    const ImageSeries& series() const { return series_; }
    /// Null for a series without steps.
    const ImageSeries::Step* currentStep() const;
    int stepIndex() const;
    /// False, and no move, when there is no such step.
    bool goToStep(int index);
    /// Asks for the current step to be said, if the user wants that.
    void announceStep();
    bool storesOnActiveTab() const;

    // These two translate their texts, and paint at once since the work goes on.
    void showStatus(const QString& status, int position);
    /// An empty text takes the banner away.
    void showBanner(const QString& text);

Q_SIGNALS:
    void wantsToSay(const QString& text);
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout(Form form);
    void bindSettings();

    ImageSeries series_;
    QTreeWidget* steps_;
    QCheckBox* sayNext_;
    RadioGroup* targetTab_;
    QLabel* LbStatus_;
    QProgressBar* progress_;
    QLabel* pnlBildserieKlar_;
    bool wasActive_ = false;
};

} // namespace orvand
