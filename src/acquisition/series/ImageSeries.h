#pragma once
// An image series as the register defines it: the pictures to take, in order. Reading one may throw.

#include "acquisition/intake/IntakeRoutes.h"
#include "records/store/StoredPicture.h"

namespace orvand {

class Connection;
struct StartupValues;

struct ImageSeries {
    struct Step {
        /// The main category first.
        QList<Category> categories{};
        /// 1 plus the bits for ApplyImageOperations.
        int operations = 0;
        std::optional<int> tab{};
        QString modality{};
        QString sopClass{};
        QString studyDescription{};

        const QString& name() const { return categories.first().name; }
    };

    int number = 0;
    QString name{};
    SeriesFormat format = SeriesFormat::Jpg;
    /// Below 1: the site's default target.
    int dicomServer = 0;
    QList<Step> steps{};
};

/// The series that this site can take, by name and without their steps.
QList<ImageSeries> availableSeries(Connection& db, const StartupValues& site);

std::optional<ImageSeries> loadSeries(Connection& db, int number);

} // namespace orvand
