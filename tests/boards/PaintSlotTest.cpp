/*
 * Checks that PaintSlot layout items end up where widgets with the same hints would, that a card
 * is laid out again only when a slot's room changes, and that paintAll draws live slots in the
 * order they were made. Each piece of a case is built twice: once as a PaintSlot in one card and
 * once as a StandIn widget in an identical box, so the two geometries can be compared. boxFor
 * gives both cards the same margins and spacing. settle pumps the event loop so that posted layout
 * requests are handled before any geometry is read.
 */
#include "CardSlots.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace orvanta;

namespace {

// Kind picks the StandIn's horizontal policy and whether the slot is set stretching; a spacer is
// no slot at all, but an Expanding QSpacerItem added to both boxes.
enum class Kind { fixed, shrinking, stretching, spacer };

struct Piece
{
    Kind kind;
    QSizeF size;
    qreal minimumWidth = -1;
    Qt::Alignment alignment = {};
    bool hidden = false;
};

// A widget with a slot's hints and policy: what a slot stood for before it
// was a layout item.
class StandIn : public QWidget
{
public:
    StandIn(const Piece &piece, QWidget *parent) : QWidget(parent), m_piece(piece)
    {
        // Across the box, fixed maps to Fixed, shrinking to Preferred (it may go down to its
        // minimum hint) and stretching to Expanding; the height is always Fixed.
        const QSizePolicy::Policy across = piece.kind == Kind::fixed       ? QSizePolicy::Fixed
                                           : piece.kind == Kind::shrinking ? QSizePolicy::Preferred
                                                                           : QSizePolicy::Expanding;
        setSizePolicy(across, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return whole(m_piece.size); }
    QSize minimumSizeHint() const override
    {
        // A stretching piece may shrink to zero width; otherwise a minimumWidth of -1 falls back
        // to the full hint, and a real one is rounded up, for example 20 giving QSize(20, height).
        const qreal least = m_piece.kind == Kind::stretching ? 0 : m_piece.minimumWidth;
        return least < 0 ? sizeHint() : QSize(int(std::ceil(least)), sizeHint().height());
    }
    // Fractional sizes are rounded up after taking off 0.01, so 30.4 becomes 31 and 18.2 becomes
    // 19, while 20 stays 20; the geometry comparison only holds if the slots round the same way.
    static QSize whole(QSizeF size)
    {
        return {int(std::ceil(size.width() - 0.01)), int(std::ceil(size.height() - 0.01))};
    }

private:
    Piece m_piece;
};

QBoxLayout *boxFor(QWidget *owner, Qt::Orientation orientation)
{
    // The static_cast gives the conditional's two branches a common type; QHBoxLayout and
    // QVBoxLayout are different classes.
    QBoxLayout *box = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(owner))
                                                    : new QVBoxLayout(owner);
    // Both cards get these same margins and spacing, which the expected positions in the second
    // test are built from: 10 on the left and 7 between slots.
    box->setContentsMargins(10, 5, 10, 5);
    box->setSpacing(7);
    return box;
}

void settle()
{
    // A single pass may post further events, such as a layout request after show, so several
    // passes run before positions are read.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

// Cards were laid out with a widget per piece; as layout items the pieces
// must land where those widgets did, hidden ones taking no room or spacing.
TEST(PaintSlot, LandsWhereAWidgetWithTheSameHintsWould)
{
    // The fractional sizes check rounding: the score is 31 wide and the line is 81 by 19.
    const QSizeF scoreSize(30.4, 20), lineSize(80, 18.2);
    struct Case
    {
        const char *name;
        Qt::Orientation orientation;
        QSize box;
        QList<Piece> pieces;
    };
    // The second piece is hidden to check that it takes neither room nor spacing, and the
    // shrinking line, with a minimum of 20, is the piece that gives way when the row is narrow.
    const QList<Piece> row = {
        {Kind::fixed, scoreSize, -1, Qt::AlignVCenter},
        {Kind::fixed, {40, 20}, -1, Qt::AlignVCenter, true},
        {Kind::shrinking, lineSize, 20, Qt::AlignVCenter},
        {Kind::spacer, {4, 0}},
        {Kind::fixed, {50, 26}, -1, Qt::AlignVCenter},
    };
    // The narrow row of 150 leaves less room than the pieces' hints ask for, so the shrinking line
    // has to give up width. The column case puts a stretching piece at the top and mixes left,
    // centered and unaligned pieces.
    const Case cases[] = {
        {"row with room", Qt::Horizontal, {400, 40}, row},
        {"row too narrow", Qt::Horizontal, {150, 40}, row},
        {"stretching",
         Qt::Horizontal,
         {300, 40},
         {{Kind::fixed, {30, 20}, -1, Qt::AlignVCenter},
          {Kind::stretching, {60, 20}, -1, Qt::AlignVCenter},
          {Kind::stretching, {0, 0}},
          {Kind::fixed, {20, 30}, -1, Qt::AlignVCenter}}},
        {"fixed pieces and room to spare",
         Qt::Horizontal,
         {300, 40},
         {{Kind::fixed, {30, 20}, -1, Qt::AlignVCenter}, {Kind::fixed, {30, 20}}, {Kind::fixed, {30, 20}, -1, Qt::AlignVCenter}}},
        {"column",
         Qt::Vertical,
         {200, 120},
         {{Kind::stretching, {0, 1}},
          {Kind::fixed, {60, 4}, -1, Qt::AlignLeft},
          {Kind::fixed, {60, 9}, -1, Qt::AlignLeft, true},
          {Kind::shrinking, {100, 12}, 10, Qt::AlignLeft},
          {Kind::fixed, {30, 10}},
          {Kind::fixed, {30, 10}, -1, Qt::AlignHCenter}}},
    };
    for (const Case &c : cases) {
        QWidget withSlots, withWidgets;
        QBoxLayout *slotBox = boxFor(&withSlots, c.orientation);
        QBoxLayout *widgetBox = boxFor(&withWidgets, c.orientation);
        QList<PaintSlot *> slotList;
        QList<QWidget *> widgets;
        // Spacers go into the boxes but into neither list, so slotList[i] and widgets[i] always
        // stand for the same piece.
        for (const Piece &piece : c.pieces) {
            if (piece.kind == Kind::spacer) {
                for (QBoxLayout *box : {slotBox, widgetBox})
                    box->addSpacerItem(new QSpacerItem(int(piece.size.width()), 0, QSizePolicy::Expanding));
                continue;
            }
            auto *slot = new PaintSlot(&withSlots);
            // The content's third member, its drawing, is left empty; only size and minimum width
            // matter to the layout.
            slot->setContent({piece.size, piece.minimumWidth, {}});
            if (piece.kind == Kind::stretching)
                slot->setStretching(true);
            // Visibility is set before the slot goes into the box, as it is for the widget, so a
            // hidden piece is hidden from the first layout pass.
            slot->setVisible(!piece.hidden);
            addSlot(slotBox, slot, piece.alignment);
            slotList.append(slot);

            auto *widget = new StandIn(piece, &withWidgets);
            widget->setVisible(!piece.hidden);
            widgetBox->addWidget(widget, 0, piece.alignment);
            widgets.append(widget);
        }
        // Both cards are sized before they are shown, so their first layout already happens at the
        // case's size.
        withSlots.resize(c.box);
        withWidgets.resize(c.box);
        withSlots.show();
        withWidgets.show();
        settle();
        for (qsizetype i = 0; i < widgets.size(); ++i) {
            // Hidden pieces are not compared, since their geometry has no meaning; they still
            // count through the card's size hints below.
            if (!widgets[i]->isHidden()) {
                EXPECT_EQ(slotList[i]->geometry(), widgets[i]->geometry()) << c.name << ", piece " << i;
            }
        }
        // The whole card's hints must match as well, which checks that hidden slots add nothing to
        // the preferred or minimum size.
        EXPECT_EQ(withSlots.sizeHint(), withWidgets.sizeHint()) << c.name;
        EXPECT_EQ(withSlots.minimumSizeHint(), withWidgets.minimumSizeHint()) << c.name;
    }
}

// A card lays out again when a piece appears, goes or changes size, and
// only then: an unchanged poll or a new score of the same width must not
// move anything.
TEST(PaintSlot, LaysTheCardOutOnlyWhenSomethingMoves)
{
    // Counts LayoutRequest events reaching the card; each step resets the count and then checks
    // whether any request came at all.
    class Card : public QWidget
    {
    public:
        int layoutRequests = 0;

    protected:
        bool event(QEvent *event) override
        {
            if (event->type() == QEvent::LayoutRequest)
                ++layoutRequests;
            return QWidget::event(event);
        }
    };
    Card card;
    QBoxLayout *box = boxFor(&card, Qt::Horizontal);
    // The slots are made hidden, put into the box and only then shown with 30 by 20 content.
    PaintSlot *first = newHiddenSlot(&card);
    PaintSlot *middle = newHiddenSlot(&card);
    PaintSlot *last = newHiddenSlot(&card);
    for (PaintSlot *slot : {first, middle, last}) {
        addSlot(box, slot, Qt::AlignVCenter);
        showSlot(slot, {{30, 20}, -1, {}});
    }
    // The trailing stretch takes up the spare width, so each slot keeps its natural width and its
    // left edge follows from the widths before it.
    box->addStretch(1);
    card.resize(300, 40);
    card.show();
    settle();
    // 10 (left margin) + 30 + 7 + 30 + 7 = 84, the third slot's left edge.
    ASSERT_EQ(last->geometry().left(), 10 + 30 + 7 + 30 + 7);

    // A drawing that does nothing: these steps only check layout, not painting.
    const auto draw = [](QPainter &, const QRectF &) {};
    struct Step
    {
        const char *name;
        std::function<void()> change;
        bool laysOut;
        // The step's expected left edge of the last slot, or -1 when it is not checked.
        int lastLeft; // -1: anywhere
    };
    // The positions follow from the widths: with the middle slot hidden, 10 + 30 + 7 = 47; shown
    // at 50 wide, 47 + 50 + 7 = 104; at 20.5 wide it is rounded up to 21, so 47 + 21 + 7 = 75. The
    // taller content changes no width, so 75 stays, but it must still lay the card out. Once the
    // slot is stretching it takes room from the stretch, so the last left edge is not checked.
    const Step steps[] = {
        {"same size, new drawing", [&] { middle->setContent({30, 20}, draw); }, false, 84},
        {"showing a shown slot", [&] { middle->show(); }, false, 84},
        {"hiding: no room, no spacing", [&] { middle->hide(); }, true, 47},
        {"hiding a hidden slot", [&] { middle->hide(); }, false, 47},
        {"a hidden slot's new size", [&] { middle->setContent({50, 20}, draw); }, false, 47},
        {"showing it at its new size", [&] { middle->show(); }, true, 104},
        {"narrower", [&] { middle->setContent({20.5, 20}, draw); }, true, 75},
        {"taller in a row with room", [&] { middle->setContent({20.5, 24}, draw); }, true, 75},
        // A card sets the policy on every update.
        {"stretching", [&] { middle->setStretching(true); }, true, -1},
        {"stretching again", [&] { middle->setStretching(true); }, false, -1},
    };
    for (const Step &step : steps) {
        card.layoutRequests = 0;
        step.change();
        settle();
        // Any number of requests counts as laying out; the step only states whether there were
        // some or none.
        EXPECT_EQ(card.layoutRequests > 0, step.laysOut) << step.name;
        if (step.lastLeft >= 0) {
            EXPECT_EQ(last->geometry().left(), step.lastLeft) << step.name;
        }
    }
}

// Slots paint in the order they were made, whatever their place in the
// layouts. A rebuilt layout deletes its slots, and the card then paints
// none of them; a slot no layout took goes with its card.
TEST(PaintSlot, CardPaintsItsLiveSlotsInTheOrderTheyWereMade)
{
    QStringList painted;
    // Each recorded slot is 10 by 10 and, when drawn, appends its name to painted.
    const auto recorder = [&painted](const QString &name) {
        return SlotContent{{10, 10}, -1, [&painted, name](QPainter &, const QRectF &) { painted << name; }};
    };
    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    // The card is owned through unique_ptr so that resetting it at the end takes its slots with
    // it, the one that no layout took included.
    auto card = std::make_unique<QWidget>();
    auto *old = new QHBoxLayout(card.get());
    // gone is placed in the first layout, so it goes away when that layout is deleted below.
    auto *gone = new PaintSlot(card.get());
    gone->setContent(recorder(QStringLiteral("gone")));
    addSlot(old, gone);

    // unplaced is made after gone but before first and second, and is never added to a layout, so
    // it must be painted first.
    auto *unplaced = new PaintSlot(card.get());
    unplaced->setContent(recorder(QStringLiteral("unplaced")));
    delete old;

    auto *layout = new QHBoxLayout(card.get());
    auto *first = new PaintSlot(card.get());
    auto *second = new PaintSlot(card.get());
    first->setContent(recorder(QStringLiteral("first")));
    second->setContent(recorder(QStringLiteral("second")));
    // second is added to the layout before first; the expected order still has first before
    // second, because painting follows the order in which they were made.
    addSlot(layout, second);
    addSlot(layout, first);
    {
        // Painting into an image needs no shown window; the painter is closed by its scope before
        // the result is checked.
        QPainter painter(&image);
        PaintSlot::paintAll(card.get(), painter);
    }
    EXPECT_EQ(painted, QStringList({"unplaced", "first", "second"}));
    card.reset();
}
