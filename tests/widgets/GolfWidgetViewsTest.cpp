/*
 * Checks that the golf leaderboard views draw a player's thru value whole and inside its column,
 * for the medium, large and extra large families. The thru value is either holes played or a tee
 * time. TextRecorder captures the drawn text.
 */
#include "GolfWidgetViews.h"
#include "TextRecorder.h"
#include "WidgetFamily.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;

// Before a round the thru column holds a tee time, wider than the holes
// played: it must show whole, never cut to "12:3…".
TEST(GolfWidgetViews, TheThruColumnFitsTeeTimesWhole)
{
    // A tee time is shown without its AM or PM suffix, so "12:30 PM" appears as "12:30".
    const struct
    {
        const char *thru;
        const char *shown;
    } cases[] = {
        {"F", "F"},
        {"12", "12"},
        {"12:30 PM", "12:30"},
        {"9:05 AM", "9:05"},
    };
    const struct
    {
        widgetkit::WidgetFamily family;
        // The thru text must end at or before this edge; half a pixel is allowed below for
        // rounding.
        qreal thruRight; // the column's trailing edge
    } families[] = {
        {widgetkit::WidgetFamily::systemMedium, 364 - 10},
        {widgetkit::WidgetFamily::systemLarge, 364 - 8},
        {widgetkit::WidgetFamily::systemExtraLarge, 764 - 8},
    };
    for (const auto &f : families) {
        const QSize size = widgetkit::familySize(f.family);
        for (const auto &c : cases) {
            const GolfPlayer player{"1", "T4", "Cole Reddick", "-7", QString::fromUtf8(c.thru), {}, {}, {}};
            TextRecorder recorder(size);
            {
                QPainter painter(&recorder);
                // The medium family has a view of its own. Large and extra large share one view,
                // with a flag for the extra large.
                if (f.family == widgetkit::WidgetFamily::systemMedium)
                    paintMediumGolfView(painter, QRectF(QPointF(), size), {player}, "Harbor Pines", Qt::green);
                else
                    paintWidgetGolfView(painter, QRectF(QPointF(), size), {player}, "Harbor Pines", Qt::green,
                                        f.family == widgetkit::WidgetFamily::systemExtraLarge);
            }
            const TextRecorder::Text *thru = recorder.find(QString::fromUtf8(c.shown));
            ASSERT_TRUE(thru) << widgetkit::familyName(f.family).toStdString() << ' ' << c.thru;
            // The font may shrink to fit, but not below 7 pixels.
            EXPECT_GE(thru->font.pixelSize(), 7) << c.thru << ": shrunk no further than it must";
            EXPECT_LE(thru->right(), f.thruRight + 0.5) << c.thru;
        }
    }
}
