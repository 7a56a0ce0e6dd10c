#include "AdaptiveGrid.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(GridColumns, CountsAtWindowWidths)
{
    const struct {
        const char *name;
        GridColumns columns;
        int width;
        int count;
    } cases[] = {
        {"cards", GridColumns::cards(), 540, 1},     {"cards", GridColumns::cards(), 960, 3},
        {"cards", GridColumns::cards(), 1400, 5},    {"finals", GridColumns::finals(), 540, 2},
        {"finals", GridColumns::finals(), 960, 4},   {"finals", GridColumns::finals(), 1400, 7},
        {"standings", GridColumns::standings(), 540, 1}, {"standings", GridColumns::standings(), 960, 2},
        {"standings", GridColumns::standings(), 1400, 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.columns.columnCount(c.width), c.count) << c.name << " at " << c.width;
}

TEST(GridColumns, WidensColumnsUpToTheMaximum)
{
    const GridColumns cards = GridColumns::cards();
    EXPECT_DOUBLE_EQ(cards.columnWidth(960), (960 - 20) / 3.0);
    EXPECT_DOUBLE_EQ(cards.columnWidth(540), 330);
    // Narrower than one minimum column: the column shrinks with the view.
    EXPECT_DOUBLE_EQ(cards.columnWidth(200), 200);
}

TEST(AdaptiveGrid, KeepsTheWidgetOfAnIdAcrossUpdates)
{
    AdaptiveGrid grid(GridColumns::cards());
    grid.resize(960, 400);
    int created = 0;
    const auto make = [&](const QString &id) {
        ++created;
        auto *label = new QLabel(id);
        label->setMinimumHeight(80);
        return label;
    };
    grid.setIds({"a", "b", "c", "d"}, make);
    QPointer<QWidget> b = grid.widget("b");
    QPointer<QWidget> d = grid.widget("d");
    b->setProperty("flash", true);

    grid.setIds({"e", "b", "a"}, make);
    EXPECT_EQ(created, 5);
    EXPECT_EQ(grid.widget("b"), b.data());
    EXPECT_TRUE(b->property("flash").toBool());
    EXPECT_EQ(grid.ids(), QStringList({"e", "b", "a"}));
    EXPECT_EQ(grid.widget("d"), nullptr);
    EXPECT_TRUE(d.isNull() || d->isHidden());
    // The kept widget moved to its new place, second in the first row.
    EXPECT_GT(b->geometry().left(), grid.widget("e")->geometry().left());
    EXPECT_EQ(b->geometry().top(), grid.widget("e")->geometry().top());
}

TEST(AdaptiveGrid, HeightFollowsRowsAtTheWidth)
{
    AdaptiveGrid grid(GridColumns::cards());
    grid.setIds({"a", "b", "c", "d"}, [](const QString &) {
        auto *w = new QWidget;
        w->setFixedHeight(100);
        return w;
    });
    EXPECT_EQ(grid.heightForWidth(960), 210);  // 3 + 1 items: two rows
    EXPECT_EQ(grid.heightForWidth(540), 430);  // one column: four rows
    EXPECT_EQ(grid.heightForWidth(1400), 100); // five columns: one row
}

// Tab reaches a grid's items as they read, left to right and row by row,
// between what stands before the grid and what follows it, however late an
// item was made or became a stop; an item that takes no focus is passed over.
TEST(AdaptiveGrid, TabReachesTheItemsInTheOrderShown)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("before"));
    auto *grid = new AdaptiveGrid(GridColumns::cards());
    auto *after = new QPushButton(QStringLiteral("after"));
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    window.resize(960, 600);
    const auto make = [](const QString &id) -> QWidget * {
        if (id == QLatin1String("label"))
            return new QLabel(id);
        auto *button = new QPushButton(id);
        // "c" becomes a stop only once it is in the grid.
        if (id == QLatin1String("c"))
            button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    grid->setIds({"b", "d"}, make);
    grid->setIds({"a", "b", "label", "c", "d"}, make);
    grid->widget("c")->setFocusPolicy(Qt::StrongFocus);

    QStringList stops;
    for (QWidget *w = before->nextInFocusChain(); w != before; w = w->nextInFocusChain()) {
        if (auto *button = qobject_cast<QPushButton *>(w); button && (w->focusPolicy() & Qt::TabFocus))
            stops << button->text();
    }
    EXPECT_EQ(stops, QStringList({"a", "b", "c", "d", "after"}));
}
