#pragma once

#include <QDateTime>

#include <optional>

namespace orvanta::widgets {

// How long the scores widget shows each page.
inline constexpr int kPageSeconds = 30;

// Where a scores widget's page rotation stands: page `page` (from 0, of
// `pages`) on show since `since`, the next one due kPageSeconds later. A
// reload builds its timeline from it, so that the rotation keeps its place
// however often the host reloads.
struct PageRotation
{
    int pages = 1;
    int page = 0;
    QDateTime since;
    // The tap on the page button this rotation has already followed (its
    // stored time in milliseconds; 0 for none), so that a reload after the
    // tap does not start the tapped page over.
    qint64 tapFollowed = 0;

    bool operator==(const PageRotation &) const = default;
};

// A tap on the page button that is still remembered: the page asked for
// (from 1, possibly past the last) and when.
struct PageTap
{
    int page = 1;
    QDateTime at;
    qint64 key = 0;  // its stored time in milliseconds
};

// A rotation no timeline has gone on with for this long is over: the next
// one starts on the first page. Longer than the longest timeline, with room
// for a late or retried reload.
inline constexpr int kRotationMemorySeconds = 15 * 60;

// The rotation a new timeline of `pages` pages shows at `now`, advanced to
// the page on show then:
// - a tap not yet followed starts the tapped page at the tap's time (a page
//   past the last wraps, as the page button's last page asks for one more);
// - otherwise the last rotation goes on: the same page until its time is
//   up. When that page no longer exists, or the rotation is older than
//   kRotationMemorySeconds, or the clock went back before it, the page
//   starts over now (the first page, or the same page after a clock change);
// - with nothing to go on, the first page, from one second ago.
PageRotation continueRotation(const std::optional<PageRotation> &last, const std::optional<PageTap> &tap, int pages,
                              const QDateTime &now);

} // namespace orvanta::widgets
