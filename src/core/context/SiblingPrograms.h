// What features tell and ask the suite's other programs. This base class stands for "nobody is
// listening": it allows everything. The shell replaces it with one that talks on the user's bus.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace orvand {

/// The named values of one notice, in order, such as {"Nam", "Linje"}, {"Obj", "3"}.
using TaggedItems = QList<std::pair<QString, QString>>;

struct SavedPictureNotice {
    struct Category {
        QString name{};
        int number = 0;
    };

    int patientNr = 0;
    int pictureNr = 0;
    QString name{}; ///< The file name, or a DICOM object's SOP instance UID.
    QString date{};
    QList<TaggedItems> objects{}; ///< Per annotation: Nam, Obj and perhaps Lef, Top, Use, Fix.
    QList<Category> categories{};
};

class SiblingPrograms {
public:
    virtual ~SiblingPrograms() = default;

    /// True while a controlling program is to be asked and told about pictures.
    virtual bool ControlledByProgram() const { return false; }

    /// These two wait for the controlling program. The caller tells the user about a refusal.
    virtual bool canSavePicture(int /*patientNr*/, int /*pictureNr*/, const QString& /*name*/)
    {
        return true;
    }
    virtual bool canDeletePicture(int /*patientNr*/, int /*pictureNr*/, const QString& /*name*/)
    {
        return true;
    }

    virtual void pictureSaved(const SavedPictureNotice& /*notice*/) {}
    virtual void pictureDeleted(int /*patientNr*/, int /*pictureNr*/, const QString& /*name*/) {}

    /// Gives the floater window the open patient's personal number.
    virtual void UpdateFloater(const QString& /*personnr*/) {}
};

} // namespace orvand
