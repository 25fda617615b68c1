#pragma once
// Categories as a text with one name on each line, which is how a DICOM object carries them in its
// Image Comments.

#include "records/store/StoredPicture.h"

#include <QStringList>

namespace orvand {

/// The numbers of the categories that have a whole line to themselves, in any case.
QList<int> categoriesNamed(const QString& text, const QList<Category>& categories);

/// In the order of `categories`.
QStringList categoryNames(const QList<int>& numbers, const QList<Category>& categories);

/// The chosen categories, followed by the lines of `comments` that are somebody's remarks.
QString withCategories(const QString& comments, const QList<int>& numbers, const QList<Category>& categories);

} // namespace orvand
