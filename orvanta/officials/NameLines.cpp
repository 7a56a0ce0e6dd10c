/*
 * Splits a name into its earlier words, rejoined with single spaces, and its last word.
 */
#include "NameLines.h"

#include <QStringList>

namespace orvanta {

NameLines splitNameLines(const QString &name)
{
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A blank or all-space name comes back whole as the second part.
    if (words.isEmpty())
        return {QString(), name};
    const QString last = words.takeLast();
    return {words.join(QLatin1Char(' ')), last};
}

} // namespace orvanta
