#include "PageRotation.h"

#include <algorithm>

namespace orvanta::widgets {

PageRotation continueRotation(const std::optional<PageRotation> &last, const std::optional<PageTap> &tap, int pages,
                              const QDateTime &now)
{
    pages = std::max(pages, 1);
    const PageRotation *previous =
        last && last->pages >= 1 && last->page >= 0 && last->page < last->pages && last->since.isValid() ? &*last
                                                                                                       : nullptr;
    // The first entry of a new rotation is dated a second back, so the host
    // shows it at once.
    const QDateTime fresh = now.addSecs(-1);
    PageRotation next{pages, 0, fresh, last ? last->tapFollowed : 0};
    if (tap && (!last || last->tapFollowed != tap->key)) {
        next.page = (std::max(tap->page, 1) - 1) % pages;
        // A tap stored "later" than now (the clock went back) starts now.
        next.since = tap->at <= now ? tap->at : fresh;
        next.tapFollowed = tap->key;
    } else if (previous && previous->since > now) {
        next.page = previous->page < pages ? previous->page : 0;
    } else if (previous && previous->since.secsTo(now) <= kRotationMemorySeconds) {
        const qint64 turns = previous->since.msecsTo(now) / (qint64(kPageSeconds) * 1000);
        const int shown = int((previous->page + turns) % previous->pages);
        if (shown < pages) {
            next.page = shown;
            next.since = previous->since.addSecs(turns * kPageSeconds);
        }
    }
    // The page on show now: a tap may be a minute old.
    const qint64 turns = std::max<qint64>(next.since.msecsTo(now), 0) / (qint64(kPageSeconds) * 1000);
    next.page = int((next.page + turns) % pages);
    next.since = next.since.addSecs(turns * kPageSeconds);
    return next;
}

} // namespace orvanta::widgets
