#pragma once
// Starts, steps and ends an image series. While one runs, the intake stores every new picture at once
// with the settings of the current step.

#include "acquisition/series/TfrmTaBildSerie.h"

#include <QMenu>
#include <QPointer>

namespace orvand {

class Archive;
class DicomIntake;
class Intake;

class SeriesTaking : public QObject {
public:
    using Say = std::function<void(const QString&)>;

    SeriesTaking(Intake& intake, DicomIntake& dicom, Say say);
    ~SeriesTaking() override;

    /// "Ta bildserie...", with the menu of the series.
    QAction* button() const { return menu_.menuAction(); }
    /// Where a series from that menu is shown; hidden meanwhile. The main window is to adopt it.
    QWidget* pnlArkivDockable() const { return dock_; }
    /// "Ta Bildserie...": asks for a series, which gets a window of its own.
    void chooseAndStart();

    bool BildserieActive() const { return !window_.isNull(); }
    void end();

    // An X-ray program takes all the pictures before it hands any over.
    void xrayTaken();
    void xrayDeleted();
    void xraysTransferred();

private:
    void connectRoutes(Intake& intake, DicomIntake& dicom);
    void fillMenu();
    void start(int number, TfrmTaBildSerie::Form form);
    /// Null unless the next picture is to be stored for a step.
    const ImageSeries::Step* storingStep() const;
    void advance();
    void forgetWindow();

    Archive& archive_;
    Say say_;
    QMenu menu_;
    QWidget* dock_;
    QPointer<TfrmTaBildSerie> window_;
};

} // namespace orvand
