/*
 * Checks the dark theme's scroll areas and bars by grabbing widgets into images and reading pixel
 * colours at chosen points. A fixture saves the application's style, palette and font, applies the
 * theme for each test and puts them back in TearDown. Helpers give a parent painted in a known
 * colour, content tall enough to need a vertical bar, and an RGB32 picture of a widget. Each test
 * lays out a scroll area over the whole parent, runs the event loop once, then compares pixels
 * against the parent's colour or against black.
 */
#include "DarkTheme.h"
#include "PageParts.h"

#include <QApplication>
#include <QHoverEvent>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orvanta;

namespace {

// A pixel of this colour in a grab can only be the parent's fill showing through the area.
const QColor backdrop(200, 30, 160);

// The application's theme for the length of a test; the others run under
// the plain style.
class ThemedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The style is kept by name because TearDown builds a new one from that name with
        // QStyleFactory.
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        m_font = QApplication::font();
        DarkTheme::apply(*qApp);
    }
    void TearDown() override
    {
        // Puts back what SetUp saved, so the next test does not start under the theme's style,
        // palette or font.
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
    }

    // A parent filled with `color` holding a scroll area over all of it.
    static std::unique_ptr<QWidget> parentFilled(const QColor &color, QSize size = {200, 160})
    {
        auto parent = std::make_unique<QWidget>();
        QPalette palette = parent->palette();
        palette.setColor(QPalette::Window, color);
        parent->setPalette(palette);
        // Without auto-fill the palette's Window colour is not painted, and the grab would not
        // show the backdrop at all.
        parent->setAutoFillBackground(true);
        parent->resize(size);
        return parent;
    }

    // The default height of 900 is far taller than the parent's 160, so the area needs a vertical
    // bar; the caller's setWidget takes ownership.
    static QWidget *tallContent(int height = 900)
    {
        auto *content = new QWidget;
        content->setMinimumHeight(height);
        return content;
    }

    // A fixed format makes pixelColor comparisons against opaque colours exact.
    static QImage picture(QWidget &widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

private:
    QString m_style;
    QPalette m_palette;
    QFont m_font;
};

using ThemedScrollArea = ThemedTest;
using ThemedScrollBar = ThemedTest;

} // namespace

TEST_F(ThemedScrollArea, LeavesWidgetsOffTheStyleSheetStyle)
{
    // A style sheet anywhere above a widget makes creating and polishing it
    // several times slower.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    QScrollArea area;
    area.ensurePolished();
    // Qt wraps a widget's style in QStyleSheetStyle when a style sheet applies, so the class name
    // shows whether one reached this area.
    EXPECT_STRNE(area.style()->metaObject()->className(), "QStyleSheetStyle");
}

TEST_F(ThemedScrollArea, ShowsItsParentsBackdropThroughWithoutAFrame)
{
    // Each kind of area is tried with setWidget before and after the first show, so the backdrop
    // must show through either way.
    struct Case {
        const char *name;
        std::function<QScrollArea *(QWidget *)> make;
        bool contentAfterShow;
    };
    const Case cases[] = {
        {"plain area, content before show", [](QWidget *p) { return new QScrollArea(p); }, false},
        {"plain area, content after show", [](QWidget *p) { return new QScrollArea(p); }, true},
        {"clear area, content before show", [](QWidget *p) { return makeClearScrollArea(p); }, false},
        {"clear area, content after show", [](QWidget *p) { return makeClearScrollArea(p); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = parentFilled(backdrop);
        QScrollArea *area = c.make(parent.get());
        area->setGeometry(parent->rect());
        // Narrower than the area, so that the viewport shows beside it.
        const auto content = [] {
            QWidget *content = tallContent();
            content->setFixedWidth(100);
            return content;
        };
        if (!c.contentAfterShow)
            area->setWidget(content());
        parent->show();
        if (c.contentAfterShow)
            area->setWidget(content());
        // Lets show and layout events run before the bar's visibility is checked and the parent is
        // grabbed.
        QCoreApplication::processEvents();

        EXPECT_EQ(area->frameWidth(), 0);
        ASSERT_TRUE(area->verticalScrollBar()->isVisible());
        // In a 200x160 parent with a 10 px bar at x 190 to 199: (150,80) is right of the 100 px
        // content, (150,0) and (150,159) are the top and bottom rows, and (195,150) is the track
        // near the bottom, below a handle that sits at the top.
        const QImage image = picture(*parent);
        // The viewport beside the content, the area's edges (where a frame
        // would be) and the bar's track below its handle.
        for (const QPoint point : {QPoint(150, 80), QPoint(150, 0), QPoint(150, 159), QPoint(195, 150)})
            EXPECT_EQ(image.pixelColor(point), backdrop) << point.x() << "," << point.y();
    }
}

TEST_F(ThemedScrollBar, ThinBarsWithAHandleInsetFromTheWindowEdges)
{
    // Content 100000 px each way, with the horizontal bar forced on, makes both bars show.
    auto parent = parentFilled(Qt::black, {200, 160});
    auto *area = new QScrollArea(parent.get());
    area->setGeometry(parent->rect());
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QWidget *content = tallContent(100000);
    content->setMinimumWidth(100000);
    area->setWidget(content);
    parent->show();
    QCoreApplication::processEvents();

    const QScrollBar *vertical = area->verticalScrollBar();
    const QScrollBar *horizontal = area->horizontalScrollBar();
    EXPECT_EQ(vertical->width(), 10);
    EXPECT_EQ(horizontal->height(), 10);
    // 190x150 is the 200x160 area less one 10 px bar on each axis.
    EXPECT_EQ(area->viewport()->geometry(), QRect(0, 0, 190, 150));

    // Huge ranges: the handles keep their least length, at the start of the
    // track; 2 px off the window's edges, none towards the content.
    const QImage image = picture(*parent);
    // The parent is black and the track shows it through, so any other colour is taken as the
    // handle.
    const auto lit = [&](int x, int y) { return image.pixelColor(x, y) != QColor(Qt::black); };
    const QRect bar(vertical->mapTo(parent.get(), QPoint()), vertical->size());
    int first = -1, last = -1;
    // Scans the column 4 px in from the bar's left; the first and last lit rows give the handle's
    // start and length.
    for (int y = 0; y < bar.height(); ++y) {
        if (lit(bar.x() + 4, bar.y() + y)) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last - first + 1, 28);
    // At row 15 the handle covers x 0 to 7 of the 10 px bar: flush with the content side, 2 px
    // clear of the window's edge at x 8 and 9.
    EXPECT_TRUE(lit(bar.x(), bar.y() + 15));
    EXPECT_TRUE(lit(bar.x() + 7, bar.y() + 15));
    EXPECT_FALSE(lit(bar.x() + 8, bar.y() + 15));

    const QRect across(horizontal->mapTo(parent.get(), QPoint()), horizontal->size());
    first = last = -1;
    for (int x = 0; x < across.width(); ++x) {
        // The same scan along a row 4 px into the horizontal bar.
        if (lit(across.x() + x, across.y() + 4)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last - first + 1, 28);
    EXPECT_TRUE(lit(across.x() + 15, across.y()));
    EXPECT_TRUE(lit(across.x() + 15, across.y() + 7));
    EXPECT_FALSE(lit(across.x() + 15, across.y() + 8));
}

TEST_F(ThemedScrollBar, HandleFollowsThePageAndLightensUnderThePointer)
{
    auto parent = parentFilled(Qt::black, {200, 202});
    auto *area = new QScrollArea(parent.get());
    area->setGeometry(parent->rect());
    area->setWidgetResizable(true);
    // With a resizable widget and no horizontal bar, the viewport is 202 tall: pageStep 202 and
    // maximum 808 - 202 = 606.
    area->setWidget(tallContent(808));  // four pages
    parent->show();
    QCoreApplication::processEvents();
    QScrollBar *bar = area->verticalScrollBar();
    ASSERT_EQ(bar->pageStep(), 202);
    ASSERT_EQ(bar->maximum(), 606);
    bar->setValue(303);  // half way

    const auto column = [&](const QImage &image) {
        QList<int> greys;
        for (int y = 0; y < bar->height(); ++y)
            greys << image.pixelColor(4, y).red();
        return greys;
    };
    // Returns the first and last positive entries; for a reverse iterator at index i, rend() - it
    // is i + 1, hence the - 1.
    const auto lit = [](const QList<int> &greys) {
        const auto first = std::find_if(greys.begin(), greys.end(), [](int grey) { return grey > 0; });
        const auto last = std::find_if(greys.rbegin(), greys.rend(), [](int grey) { return grey > 0; });
        return std::pair{int(first - greys.begin()), int(greys.rend() - last) - 1};
    };
    // The track is 198 px long, the handle a quarter of it, half way down.
    const QImage plain = picture(*bar);
    QList<int> greys = column(plain);
    const auto [top, bottom] = lit(greys);
    // The handle is 198 * 202 / 808 = 49.5, drawn 49; its offset is (198 - 49) * 303 / 606 = 74.5,
    // so 75 after the 2 px inset.
    EXPECT_EQ(top, 2 + 75);  // 74.5 rounds up
    EXPECT_EQ(bottom - top + 1, 49);
    EXPECT_EQ(greys[(top + bottom) / 2], 56);
    // Rounded ends: the handle's corner pixels are partly covered.
    EXPECT_LT(plain.pixelColor(0, top).red(), 56);

    const QPointF onHandle(4, top + 20);
    // No real pointer exists here, so the under-mouse flag is set and a hover move is sent by
    // hand; the handle stays put and only its grey changes, from 56 to 96.
    bar->setAttribute(Qt::WA_UnderMouse);
    QHoverEvent hover(QEvent::HoverMove, onHandle, bar->mapToGlobal(onHandle), QPointF(-1, -1));
    QCoreApplication::sendEvent(bar, &hover);
    greys = column(picture(*bar));
    EXPECT_EQ(lit(greys), std::pair(top, bottom));
    EXPECT_EQ(greys[(top + bottom) / 2], 96);
}
