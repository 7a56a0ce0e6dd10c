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

// The short form of a name where a line has little room, built on the same
// split: the first given name's initial and the family name with its suffix
// ("Harold Vance Jr." -> "H. Vance Jr."). A name of one word, or of a given
// name and a suffix only ("Carter Jr."), is returned as it is.
QString initialAndFamilyName(const QString &name);

} // namespace orvanta
