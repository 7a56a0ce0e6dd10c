#pragma once

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QScreen;
class QWidget;
class QWindow;

namespace orvanta {

// The screen that holds the largest part of `frame`; none where it lies on
// no screen.
QScreen *screenHolding(const QRect &frame);

// `size` no larger than the screen's available area (unchanged without a
// screen): on a small screen a window's controls must stay reachable.
QSize fitToScreen(const QSize &size, const QScreen *screen);

// Where a window whose frame is `frame` goes so that it lies in the
// `available` area: centred on `centre` when given, then moved back inside
// where it crosses an edge (its top left edges win when it is larger).
QRect placedOnScreen(QRect frame, const QRect &available, std::optional<QPoint> centre = std::nullopt);

// Room kept for a window manager's title bar, borders and resize grip until
// it has framed the window: a smaller frame leaves the window a little
// short, a larger one is fitted again once it is there.
inline constexpr QMargins assumedWindowFrame{4, 38, 4, 8};

// The frame the window manager put around `window`; while it has not framed
// it yet, that of the window a sheet opens over, else the assumed one; none
// for a window without decorations.
QMargins windowFrame(const QWidget *window);

// Opens `sheet`, not shown yet, centred over `frame` on the monitor that
// holds it rather than over the window it is a sheet of: a page that
// replaces the one its user clicked in opens over that one.
void openOver(QWidget *sheet, const QRect &frame);

// A screen as a test lays it out: its available area, and the frame its
// window manager adds around a window, unknown until it has framed it.
struct ScreenStandIn
{
    QRect available;
    std::optional<QMargins> frame;
};

// Keeps a window, with the frame its window manager adds, inside the
// available area of its monitor, so that what does not fit scrolls inside
// it instead of lying below the monitor's edge. A page inside a sheet asks
// for its preferred size only where there is room and the sheet (dialog),
// whatever size its opener gave it, opens centred over the window it came
// from, on that window's monitor, and is pushed inside the monitor only
// where it cannot be centred; a main window opens at its preferred size
// where there is room, on the primary monitor unless it opens where its
// user left it. A window is placed and sized once, before it is shown. A
// window manager frames a window after it is shown: until then room is kept
// for a frame; once the window system's reports of the new window have come
// to rest, a frame thicker than that room makes the window smaller or moves
// it inside, a thinner one changes nothing. A window is fitted to the
// monitor that holds most of its frame: when its user takes it to another
// monitor, or the monitor's area changes, a refit only shrinks what no
// longer fits and moves the window inside, and a size its user gave stays
// theirs. The window system reports where a window is after the fact, and
// may name the monitor it has just left: a report that only echoes the
// fit's own move never moves the window again. A maximised, full-screen or minimised window is left as
// its window manager made it, and restored keeps the geometry it had.
class ScreenFit : public QObject
{
public:
    enum class Sizing {
        // The page asks for at least the preferred size (pages that scroll).
        atLeast,
        // The page takes the preferred size (a sheet of fixed size).
        exactly,
        // The page is a window of its own: it opens at the preferred size
        // and keeps its own least size.
        window,
        // The page sizes the sheet it opens in itself, within room(), in
        // the function it gives: called whenever the room may have changed,
        // before the fit places the sheet.
        byPage,
    };

    ScreenFit(QWidget *page, QSize preferred, Sizing sizing = Sizing::atLeast);
    ScreenFit(QWidget *page, std::function<void()> sizeSheet);

    // Stands in for the screen and its window manager (tests). A frame
    // given for a shown window is taken in when the window next moves or is
    // exposed, as a window manager's is.
    void setStandIn(std::optional<ScreenStandIn> screen);
    std::optional<ScreenStandIn> standIn() const { return m_standIn; }
    // The available area of the monitor the window is fitted to (or the
    // stand-in's).
    std::optional<QRect> availableGeometry() const;
    QMargins frame() const;
    // The largest size the window may take with its frame on the screen.
    std::optional<QSize> room() const;
    // The least size the page asks for now.
    QSize fittedMinimum() const;
    // Moves the shown sheet or window so that it lies, with its frame, in
    // the available area, centred on `centre` when given.
    void placeWindow(std::optional<QPoint> centre = std::nullopt);
    // The size a window of its own opens at, within the room there is
    // (Sizing::window): taken when it next opens.
    void setPreferred(QSize preferred) { m_preferred = preferred; }
    // The window has just been shown, and the window system's reports of it
    // have not come to rest yet (tests).
    bool settling() const { return m_settling; }
    // How long the reports of a window just shown rest before the fit looks
    // at it (tests, which replay the reports at their own pace).
    void setSettleTime(std::chrono::milliseconds quiet) { m_settle.setInterval(quiet); }
    // Opens the window of its own, not shown yet, at `geometry` (its frame
    // not included), where its user left it, and at that size, with room
    // for the frame it had there until its window manager frames it. Where
    // no monitor holds that place any more, it opens as a new window does:
    // centred on the primary monitor.
    void openAt(const QRect &geometry, const QMargins &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *fittedWindow() const;
    // `opening`: the window is being shown, and a sheet is centred over
    // the window it came from.
    void apply(bool opening = false);
    // The monitor a window being shown opens on: its opener's for a sheet,
    // the primary one for a new window of its own.
    QScreen *openingMonitor() const;
    // Where the window being shown is centred: over its opener for a sheet,
    // on its monitor for a new window of its own; none for one placed by its
    // owner.
    std::optional<QPoint> openingCentre() const;
    // The geometry the window is to open at, when a monitor still holds it.
    std::optional<QRect> restoredGeometry() const;
    void setMonitor(QScreen *monitor);
    // Follows what the window system reports of the window: its place, its
    // frame or its screen.
    void followReport();
    void followHandle();
    // Fits the window again for a change of its monitor's area, once the
    // window system's reports of it have come to rest.
    void refit();
    // The reports of the window just shown have come to rest: it is fitted
    // where they put it, if it has to be.
    void settled();
    // Moves the window inside its monitor's available area with the frame
    // it has now, smaller only where it no longer fits there.
    void keepInside();
    // Has the layouts from the page up to `window` take in the page's least
    // size.
    void takeInLeastSize(QWidget *window);

    QWidget *m_page;
    QSize m_preferred;
    Sizing m_sizing;
    std::function<void()> m_sizeSheet;
    std::optional<ScreenStandIn> m_standIn;
    // The frame the window was last fitted for, and the size the fit last
    // gave it (a window the user has resized since keeps their size where it
    // fits).
    std::optional<QMargins> m_fittedFrame;
    std::optional<QSize> m_given;
    std::optional<QRect> m_openAt;
    std::optional<QMargins> m_openFrame;
    // The monitor the window is fitted to.
    QPointer<QScreen> m_monitor;
    // Runs for a while after the fit has moved the window from another
    // monitor: reports that put it on another monitor meanwhile are echoes
    // of where it was.
    QTimer m_moveEchoes;
    // The fit is sizing or moving the window: what that brings is its own.
    bool m_applying = false;
    // From when the window is shown until the window system's reports of it
    // come to rest. Meanwhile a report may place the window where its window
    // manager has not put it (X11 works out where a window is from reports
    // that come after the fact, and while the window manager frames a new
    // window the first one puts it at the screen's corner): a size or place
    // set then starts from there and throws the window to that corner. So
    // the fit only puts off what the reports ask for until they rest.
    bool m_settling = false;
    QTimer m_settle;
    QElapsedTimer m_shownFor;
    // A change of the monitor's area came while the reports were settling.
    bool m_refitDue = false;
    // The native window whose reports are followed.
    QPointer<QWindow> m_handle;
    QMetaObject::Connection m_screenChange;
    QMetaObject::Connection m_areaChange;
};

} // namespace orvanta
