#pragma once

#include <QString>

namespace orvanta {

// A person's name as the page headers set it: the given names on a small
// line, the family name large. A generational suffix ("Jr.", "Sr.", "II"
// to "VI") stays with the family name. Words are split at spaces only,
// runs of spaces counting as one break.
struct NameLines
{
    QString first;  // empty for a one-word name
    QString second; // the name as served when it has no word at all
};

NameLines splitNameLines(const QString &name);

} // namespace orvanta
