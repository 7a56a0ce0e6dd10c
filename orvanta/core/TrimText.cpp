/*
 * Scans inward from both ends past spaces and tabs only, then copies the middle; text made only of
 * those gives an empty result.
 */
#include "TrimText.h"

namespace orvanta {

QString trimSpacesAndTabs(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace orvanta
