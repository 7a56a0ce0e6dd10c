#pragma once

#include "BackendTest.h"
#include "ScreenFit.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QMoveEvent>
#include <QWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

// The screen of a small laptop as a test lays it out, and frames a window
// manager adds there: a thin one with a 20-pixel title bar, and one taller
// than the room a window keeps for its frame before it is framed.
inline const QRect kLaptopScreen{0, 0, 1024, 600};
inline const QMargins kThinFrame{1, 20, 1, 5};
inline const QMargins kTallFrame{4, 46, 4, 4};

inline std::ostream &operator<<(std::ostream &os, const QRect &rect)
{
    return os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

// The window `fit` keeps lies on the small screen, not framed yet.
inline void onSmallScreen(orvanta::ScreenFit &fit)
{
    fit.setStandIn(orvanta::ScreenStandIn{kLaptopScreen, std::nullopt});
}

// How the window system reports a frame: a window framed where it was
// placed is only exposed; one the window manager places anew moves too.
enum class FrameReport { exposed, moved };

// The window manager frames `window`; the fit looks at it once the window
// system's reports of a window just shown have come to rest.
inline void frameArrives(orvanta::ScreenFit &fit, QWidget *window, QMargins frame,
                         FrameReport report = FrameReport::exposed)
{
    fit.setStandIn(orvanta::ScreenStandIn{kLaptopScreen, frame});
    if (report == FrameReport::moved) {
        QMoveEvent moved(window->pos(), window->pos());
        QCoreApplication::sendEvent(window, &moved);
    } else {
        QExposeEvent exposed(QRegion(QRect(QPoint(0, 0), window->size())));
        QCoreApplication::sendEvent(window->windowHandle(), &exposed);
    }
    EXPECT_TRUE(waitUntil([&] { return !fit.settling(); }));
    QCoreApplication::processEvents();
}

// Opens `sheet`, which holds a page kept by `fit`, as the main window opens
// it (small) and as the game sheet does (taller than the screen), and has it
// framed once `ready` says the page is shown: each time the sheet and its
// frame lie inside the small screen, `width` wide and as tall as the room
// kept for a frame lets it; a frame thicker than that room makes it shorter,
// down to the screen's edge, a thinner one leaves it as it opened.
inline void opensInsideTheSmallScreen(QWidget &sheet, orvanta::ScreenFit &fit, const std::function<bool()> &ready,
                                      int width)
{
    const struct
    {
        QSize opened;
        QMargins frame;
        FrameReport report;
    } openings[] = {{QSize(520, 420), kThinFrame, FrameReport::exposed}, {QSize(560, 640), kTallFrame, FrameReport::moved}};
    for (const auto &o : openings) {
        SCOPED_TRACE(o.report == FrameReport::exposed ? "opened small" : "opened taller than the screen");
        sheet.hide();
        onSmallScreen(fit);
        sheet.resize(o.opened);
        sheet.show();
        ASSERT_TRUE(waitUntil(ready));
        frameArrives(fit, &sheet, o.frame, o.report);
        const QRect framed = sheet.geometry().marginsAdded(o.frame);
        EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;
        EXPECT_EQ(sheet.width(), width) << "the page's width";
        const int roomKept = orvanta::assumedWindowFrame.top() + orvanta::assumedWindowFrame.bottom();
        EXPECT_EQ(sheet.height(), kLaptopScreen.height() - std::max(roomKept, o.frame.top() + o.frame.bottom()))
            << "as tall as the room kept for a frame lets it";
    }
}

// Whether `widget` lies in full within the window it is in.
inline bool withinItsWindow(const QWidget *widget)
{
    return widget->window()->rect().contains(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()));
}

// Scrolls `scroll` to its end; whether `line` (or the `part` of it that a
// painted line takes) then lies in full within the part shown, and that part
// within the window.
inline bool shownAtTheEnd(QScrollArea *scroll, const QWidget *line, std::optional<QRect> part = std::nullopt)
{
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QRect inLine = part.value_or(line->rect());
    const QRect shown(line->mapTo(scroll->viewport(), inLine.topLeft()), inLine.size());
    return scroll->viewport()->rect().contains(shown) && withinItsWindow(scroll->viewport());
}

// What keeps the sheet `window` (or a page in it) inside its screen.
inline orvanta::ScreenFit *screenFitIn(const QWidget *window)
{
    for (QObject *object : window->findChildren<QObject *>()) {
        if (auto *fit = dynamic_cast<orvanta::ScreenFit *>(object))
            return fit;
    }
    return nullptr;
}

// The lowest shown piece of a page's column: its last line.
inline const QWidget *lowestPiece(const QWidget *column)
{
    const QWidget *last = nullptr;
    for (const QObject *child : column->children()) {
        const auto *piece = qobject_cast<const QWidget *>(child);
        if (piece && piece->isVisible() && (!last || piece->geometry().bottom() > last->geometry().bottom()))
            last = piece;
    }
    return last;
}
