#pragma once

#include "FootballField.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvanta {

// The touchdown box's five seconds. Times are milliseconds on any clock
// that only moves forward; the box's look follows from the time alone, so
// the view repaints only while it pops in or fades out.
class TouchdownFlash
{
public:
    static constexpr qint64 holdMs = 5000;
    static constexpr qint64 popMs = 450;
    static constexpr qint64 fadeMs = 450;

    // A new key starts a flash (a non-empty one) or ends the running one
    // (an empty one); the same key again changes nothing. Returns whether
    // anything changed.
    bool setKey(const QString &key, const std::optional<TouchdownInfo> &info, qint64 nowMs);

    // Whether the box counts as shown (it may still be fading out after).
    bool isVisible(qint64 nowMs) const;

    struct Look
    {
        qreal opacity = 1;
        qreal scale = 1;
    };
    // How the box is drawn now, or nothing when it is gone.
    std::optional<Look> look(qint64 nowMs) const;
    // The touchdown the box announces (kept through its fade-out).
    const std::optional<TouchdownInfo> &info() const { return m_info; }
    // Whether the look is changing at `nowMs` (popping in or fading out).
    bool isAnimating(qint64 nowMs) const;
    // When the box next changes from steady to moving, if it will.
    std::optional<qint64> nextChangeMs(qint64 nowMs) const;

private:
    QString m_key;
    std::optional<TouchdownInfo> m_info;
    std::optional<qint64> m_shownAt;
    std::optional<qint64> m_hiddenAt;
};

} // namespace orvanta
