#pragma once
// The one walk over a server's studies, series and images, for one operation. Nothing that a server
// sends is trusted: what belongs to another patient, or was not asked for, is dropped here.

#include "records/sources/DicomHandler.h"

#include <QHash>

namespace orvand {

struct ServerQuery {
    /// Nothing searches all patients; a blank id finds nobody.
    std::optional<QString> patientId;
    SearchItems keys{};
    /// Each narrows the search when it is not empty.
    QString sopInstanceUid{};
    QString studyUid{};
    QString seriesUid{};
    bool withIcons = false;
    bool withHidden = false;
    /// When it gives false, the images of that series are not asked for.
    std::function<bool(const DicomDataSet& series)> enterSeries{};
};

class ServerWalker {
public:
    using Answers = std::vector<DicomDataSetPtr>;
    enum class Level { Patient, Study, Series, Image };

    explicit ServerWalker(const DicomHandler& server);

    /// The level whose answers first carry the attribute.
    static Level levelOf(DicomTag tag);

    /// One answer for each object, completed from its own series and study.
    Answers findImages(const ServerQuery& query);
    /// One request at that level, whatever the server's query level.
    Answers find(Level level, const ServerQuery& query);

    /// The wanted objects that arrived, by SOP instance UID.
    QHash<QString, DicomDataSetPtr> move(const std::vector<DicomObjectKey>& wanted);

    /// Empty when the server does not know the patient.
    QString QueryPatientName(const QString& patientId);

private:
    Answers findSeries(const ServerQuery& query);
    /// Finds the study and series of the objects that come without them.
    void completeHierarchy(std::vector<DicomObjectKey>& keys);
    Answers withoutHidden(Answers answers) const;
    DicomDataSetPtr request(Level level, const ServerQuery& query) const;

    const DicomHandler& server_;
    DicomClient client_;
    /// The key that matches everything.
    QString universal_;
    QHash<QString, QString> names_;
};

} // namespace orvand
