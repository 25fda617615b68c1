#pragma once
// The three pictures that the journal shows with a visit, for the registration chosen above them.

#include "archive/grid/Thumbnail.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;

namespace orvand {

class VisitSlot;
struct ModuleContext;

class VisitPictures : public QWidget {
public:
    /// Hands over, later, the icon of one of the patient's DICOM objects, or a null picture.
    using DicomIcons = std::function<void(const QString& sopInstanceUid, std::function<void(const QImage&)>)>;

    VisitPictures(ModuleContext& context, DicomIcons dicomIcons);

    /// Lists the patient's latest registration of each category; 0 empties everything.
    void setPatient(int patientNr);
    /// Lists all her registrations and selects this one.
    void selectRegistration(int lopNr);
    /// Shows no pictures until the next refresh.
    void blank();
    void refresh();
    void emptySlot(int slot);

    QSize sizeHint() const override { return {180, 400}; }

private:
    void listRegistrations(const QString& sql, std::optional<int> selected);
    void showSlot(VisitSlot& slot, const QString& value);
    void drop(int slot, const Thumbnail& item);
    void store(int slot, const QString& value, const QString& failure);

    ModuleContext& context_;
    DicomIcons dicomIcons_;
    /// Tells an icon that arrives whether the slots have been filled again since it was asked for.
    int refreshes_ = 0;
    int patientNr_ = 0;
    QComboBox* registrations_;
    std::array<VisitSlot*, 3> slots_{};
};

} // namespace orvand
