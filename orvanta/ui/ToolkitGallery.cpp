// The gallery of every toolkit piece and effect, for `snapshot --view gallery`.

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "EffectText.h"
#include "Effects.h"
#include "Fonts.h"
#include "Icons.h"
#include "Shapes.h"
#include "SnapshotRegistry.h"
#include "StyledLabel.h"
#include "Switch.h"
#include "ThemedSpinner.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvanta {
namespace {

using DarkTheme::white;
using Fonts::Weight;

// A fixed-layout widget that paints samples of shapes, gradients, effects, type and symbols in the
// stored accent. Live spinners, switches and labels are placed beneath them at absolute positions.
class ToolkitGallery : public QWidget
{
public:
    ToolkitGallery()
    {
        // The accent is read once here; the child widgets get its colour as a tint when they are
        // built.
        const AccentChoice accent = AccentSettings::instance().accent();
        const qreal scales[] = {0.6, 1.0, 1.2};
        for (int i = 0; i < 3; ++i) {
            // Spinners at three scales in 48-pixel cells, 56 apart; ThemedSpinner leaves its size
            // to the caller, so each gets a fixed geometry.
            auto *spinner = new ThemedSpinner(scales[i], this);
            spinner->setGeometry(24 + i * 56, 628, 48, 48);
        }
        auto *on = new Switch(this);
        on->setTint(accent.color());
        // One switch on and one off, side by side, so both track states show.
        on->setChecked(true);
        on->setGeometry(200, 640, 38, 22);
        auto *off = new Switch(this);
        off->setTint(accent.color());
        off->setGeometry(248, 640, 38, 22);

        auto *shrinking = new StyledLabel(QStringLiteral("Shrinks to fit, then elides"), this);
        shrinking->setFont(Fonts::rounded(17, Weight::bold));
        shrinking->setColor(accent.color());
        // Both labels get the same 170-pixel width and 0.7 minimum, so the shorter text can show
        // shrinking and the longer one, if still too wide at 0.7, shows elision.
        shrinking->setMinimumScaleFactor(0.7);
        shrinking->setGeometry(300, 630, 170, 22);
        auto *eliding = new StyledLabel(QStringLiteral("A long status line that cannot fit here"), this);
        eliding->setFont(Fonts::rounded(17, Weight::bold));
        eliding->setColor(accent.color());
        eliding->setMinimumScaleFactor(0.7);
        eliding->setGeometry(300, 656, 170, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read again on every paint, so the painted samples follow the stored accent.
        const AccentChoice accent = AccentSettings::instance().accent();
        const NeonGlow glow = NeonGlow::forAccent(accent);

        // The caption shows the accent's raw value in capitals.
        caption(p, 24, 14, QStringLiteral("ACCENT %1").arg(accent.rawValue().toUpper()));

        // Swatches of all themes, each filled with its own style.
        const char16_t *emoji[] = {u"🍏", u"🔵", u"🎀", u"💛", u"🐢", u"🌴", u"🌌", u"🏖️"};
        // Each choice's value sets its swatch's x, 40 apart starting from 24, and picks its emoji
        // from the table.
        for (const AccentChoice each : AccentChoice::allCases()) {
            const QRectF circle(24 + each * 40, 36, 26, 26);
            // The ellipse path is built in place and filled with that choice's own shape style.
            Shapes::fill(p, QPainterPath([&] { QPainterPath c; c.addEllipse(circle); return c; }()), each.shapeStyle());
            paintText(p, circle, Qt::AlignCenter, QString::fromUtf16(emoji[each]), {Fonts::font(12)});
        }

        // Tabs, the live badge and the mode underline.
        qreal x = 24;
        const QStringList tabs{QStringLiteral("Today"), QStringLiteral("NFL"), QStringLiteral("⚽️ WC26"), QStringLiteral("NBA")};
        for (int i = 0; i < tabs.size(); ++i) {
            // Tabs 0 and 2 are drawn selected, so both the selected and unselected looks show.
            const bool selected = i == 0 || i == 2;
            const TextLook look{Fonts::rounded(12, Weight::heavy),
                                GradientSpec::flat(selected ? QColor(Qt::black) : QColor(Qt::white))};
            // Each pill is the text's width plus 11 pixels on each side; the next pill starts 6
            // pixels after it.
            const qreal width = textBounds({}, Qt::AlignLeft, tabs[i], look).width() + 22;
            const QRectF pill(x, 80, width, 24);
            // The seed feeds the accent's shape style: tab 0 uses tab-LIVE, and the others use
            // tab- followed by their label.
            const QString seed = i == 0 ? QStringLiteral("tab-LIVE") : QStringLiteral("tab-") + tabs[i];
            if (selected)
                paintShape(p, Shapes::capsule(pill), accent.shapeStyle(seed), glow.shadows(), seed);
            else
                Shapes::fillCapsule(p, pill, white(0.1));
            TextLook text = look;
            if (i == 0)
                text.shadows = DizazodeVevu{0.9, !selected, 1}.shadows(accent);
            paintText(p, pill, Qt::AlignCenter, tabs[i], text);
            x += width + 6;
        }
        const TextLook badgeLook{Fonts::rounded(9, Weight::black), GradientSpec::flat(Qt::black)};
        // The badge sits 14 pixels past the last tab and is as wide as its text plus 14.
        const QRectF badge(x + 14, 83, textBounds({}, Qt::AlignLeft, QStringLiteral("3 LIVE"), badgeLook).width() + 14, 18);
        paintShape(p, Shapes::capsule(badge), accent.shapeStyle(u"live-badge"), glow.shadows(), QStringLiteral("badge"));
        paintText(p, badge, Qt::AlignCenter, QStringLiteral("3 LIVE"), badgeLook);
        // The selected mode's underline is drawn in the accent style, beside a thinner, faint one.
        Shapes::fillCapsule(p, QRectF(x + 90, 100, 80, 3), accent.shapeStyle(u"mode-SCORES"));
        Shapes::fillCapsule(p, QRectF(x + 180, 101, 80, 2), white(0.13));

        // A score card's shape with its flash border lit.
        const QRectF card(24, 124, 300, 124);
        const QPainterPath cardShape = Shapes::roundedRect(card, 14);
        Shapes::fill(p, cardShape, white(0.05));
        Shapes::stroke(p, cardShape, white(0.09), 1);
        QColor flash1 = accent.color(), flash2 = accent.color();
        flash1.setAlphaF(0.9f);
        flash2.setAlphaF(0.6f);
        // The flash glow is made from a black 3-pixel stroke of the card shape, drawn through
        // paintShadows in a rectangle grown by 2 on each side. The visible accent stroke is then
        // drawn on top.
        paintShadows(p, card.adjusted(-2, -2, 2, 2), {{flash1, 10, {}}, {flash2, 20, {}}}, QStringLiteral("flash"),
                     [&](QPainter &q) { Shapes::stroke(q, cardShape, QBrush(Qt::black), 3); });
        Shapes::stroke(p, cardShape, accent.shapeStyle(), 3);
        paintText(p, QRectF(38, 130, 260, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Q4 2:31"),
                  {Fonts::rounded(17, Weight::bold), GradientSpec::flat(accent.color())});
        p.fillRect(QRectF(card.left(), 158, card.width(), 1), white(0.07));
        // Two team rows at 164 and 208, each with a divider just above it.
        teamRow(p, accent, 164, QStringLiteral("BUF"), QStringLiteral("24"));
        p.fillRect(QRectF(card.left(), 204, card.width(), 1), white(0.05));
        teamRow(p, accent, 208, QStringLiteral("MIA"), QStringLiteral("17"));

        // Effects forced on, whatever the theme.
        const QFont big = Fonts::rounded(24, Weight::black);
        // Each sample pairs a label with its effects and the accent they resolve against; Swirl
        // uses tieDye whatever the stored accent is.
        const struct {
            QString label;
            EffectList effects;
            AccentChoice stored;
        } samples[] = {
            {QStringLiteral("Bloom 0"), {Psychedelic{true, 1.5, 0}}, accent},
            {QStringLiteral("Bloom 1"), {Psychedelic{true, 1.5, 1}}, accent},
            {QStringLiteral("Bloom 2"), {Psychedelic{true, 1.5, 2}}, accent},
            {QStringLiteral("Swirl"), {ZivoduroDudar{QStringLiteral("odds")}}, AccentChoice::tieDye},
            {QStringLiteral("Neon"), {NeonGlow{true, DarkTheme::srgb(1.0, 0.18, 0.72)}}, accent},
            {QStringLiteral("Violet"), {NeonGlow{true, DarkTheme::srgb(0.62, 0.34, 1.0)}}, accent},
        };
        for (int i = 0; i < 6; ++i) {
            // Three columns of 120 and two rows of 64: sample 4 lands in column 1, row 1, at x
            // 470, y 188.
            const QRectF cell(350 + (i % 3) * 120, 124 + (i / 3) * 64, 110, 50);
            TextLook look{big, GradientSpec::flat(Qt::white)};
            // fillOf and shadowsOf resolve the effects the same way StyledLabel does when it
            // paints.
            look.fill = fillOf(samples[i].effects, look.fill, samples[i].stored);
            look.shadows = shadowsOf(samples[i].effects, samples[i].stored);
            paintText(p, cell, Qt::AlignCenter, samples[i].label, look);
        }
        // The wordmark, as the header draws it.
        if (accent == AccentChoice::tieDye) {
            paintText(p, QRectF(720, 20, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("terrapin"),
                      {Fonts::rounded(16, Weight::heavy, -0.4), GradientSpec::flat(Qt::white), Psychedelic{true, 1.5, 2}.shadows()});
        } else {
            const TextLook first{Fonts::rounded(16, Weight::heavy),
                                 accent.isGradient() ? accent.shapeStyle(u"Orvan") : GradientSpec::flat(Qt::white),
                                 glow.shadows()};
            // The first run's bounds give where the second run starts, so the two read as one
            // word.
            const QRectF firstBounds = textBounds(QRectF(720, 20, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvan"), first);
            paintText(p, QRectF(720, 20, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvan"), first);
            paintText(p, QRectF(firstBounds.right(), 20, 100, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ta"),
                      {Fonts::rounded(16, Weight::heavy), accent.shapeStyle(u"ta"), glow.shadows()});
        }

        // Gradients: the linear form and two seeded swirls.
        const QRectF bar(24, 262, 300, 22);
        // A bar filled with the accent's linear gradient.
        Shapes::fill(p, Shapes::roundedRect(bar, 6), accent.linearGradient());
        const AccentChoice tieDye = AccentChoice::tieDye;
        Shapes::fill(p, Shapes::roundedRect(QRectF(24, 292, 146, 90), 10), tieDye.shapeStyle());
        // The same tieDye style with two seeds side by side, captioned below, so the effect of the
        // seed can be compared.
        Shapes::fill(p, Shapes::roundedRect(QRectF(178, 292, 146, 90), 10), tieDye.shapeStyle(u"abc"));
        caption(p, 30, 300, QStringLiteral("SEED 0"));
        caption(p, 184, 300, QStringLiteral("SEED \"abc\""));

        // Type: the weights the designs name, emoji in colour, tabular digits.
        const Weight weights[] = {Weight::regular, Weight::medium, Weight::semibold, Weight::bold, Weight::heavy, Weight::black};
        // One line per weight, 22 pixels apart starting at 262.
        for (int i = 0; i < 6; ++i) {
            paintText(p, QRectF(350, 262 + i * 22, 400, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("Just Scores. No BS. 🏈 ⚽️ 🏖️ 🐢 🎀"), {Fonts::rounded(15, weights[i])});
        }
        // Two times drawn one above the other with the last TextLook flag set, so the widths of
        // their digits can be compared.
        paintText(p, QRectF(760, 262, 180, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("11:11"),
                  {Fonts::rounded(24, Weight::black), GradientSpec::flat(Qt::white), {}, true});
        paintText(p, QRectF(760, 292, 180, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("88:88"),
                  {Fonts::rounded(24, Weight::black), GradientSpec::flat(Qt::white), {}, true});
        paintText(p, QRectF(760, 330, 180, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("WIN PROBABILITY"),
                  {Fonts::font(8, Weight::black, 0.6), GradientSpec::flat(DarkTheme::secondary())});

        // Every symbol, tinted white at half opacity and in the accent.
        const QStringList symbols = Icons::allSymbols();
        for (int i = 0; i < symbols.size(); ++i) {
            // 16 symbols per row in 57x64 cells: symbol 17 sits in row 1, column 1, at x 81, y
            // 464.
            const QRectF cell(24 + (i % 16) * 57, 400 + (i / 16) * 64, 57, 64);
            Icons::draw(p, QRectF(cell.left(), cell.top(), cell.width(), 30), symbols[i],
                        i % 2 ? white(0.5) : accent.color(), 17);
            const QFont small = Fonts::font(8);
            // Names are elided in the middle to fit the cell width less 4 pixels.
            const QString name = QFontMetricsF(small).elidedText(symbols[i], Qt::ElideMiddle, cell.width() - 4);
            paintText(p, QRectF(cell.left(), cell.top() + 30, cell.width(), 14), Qt::AlignHCenter | Qt::AlignTop, name,
                      {small, GradientSpec::flat(white(0.45))});
        }
        // The caption over the live widgets that the constructor placed between y 628 and 678.
        caption(p, 24, 610, QStringLiteral("SPINNERS · SWITCHES · LABELS"));
    }

private:
    // Small, heavy, widely spaced text in faint white, in a box 400 wide and 14 tall at x and y.
    static void caption(QPainter &p, qreal x, qreal y, const QString &text)
    {
        paintText(p, QRectF(x, y, 400, 14), Qt::AlignLeft | Qt::AlignVCenter, text,
                  {Fonts::rounded(10, Weight::heavy, 1.4), GradientSpec::flat(white(0.38))});
    }

    // Draws one team row of the score card from its top edge: a faint logo circle, the
    // abbreviation, and the right-aligned score.
    static void teamRow(QPainter &p, AccentChoice accent, qreal top, const QString &abbr, const QString &score)
    {
        Shapes::fill(p, [&] { QPainterPath c; c.addEllipse(QRectF(34, top + 6, 27, 27)); return c; }(), white(0.12));
        paintText(p, QRectF(68, top, 120, 38), Qt::AlignLeft | Qt::AlignVCenter, abbr,
                  {Fonts::rounded(20, Weight::heavy), GradientSpec::flat(Qt::white), DizazodeVevu{1.0, true, 1}.shadows(accent)});
        // Neon accents fill the score with the accent style seeded by the abbreviation; its
        // shadows stack DizazodeVevu's shadows with the accent glow's.
        TextLook look{Fonts::rounded(24, Weight::black),
                      accent.isNeon() ? accent.shapeStyle(abbr) : GradientSpec::flat(Qt::white),
                      DizazodeVevu{1.4, true, 1}.shadows(accent) + NeonGlow::forAccent(accent).shadows(), true};
        paintText(p, QRectF(200, top, 110, 38), Qt::AlignRight | Qt::AlignVCenter, score, look);
    }
};

} // namespace

// Registers the gallery under the snapshot view name gallery; each snapshot builds a new gallery
// widget.
ORVANTA_SNAPSHOT_VIEW(toolkitGallery, "gallery", "Every toolkit piece and effect in the stored accent",
                      [](const SnapshotContext &) { return SnapshotView{new ToolkitGallery, {}}; });

// An empty widget, so the snapshot holds only what is drawn behind it.
ORVANTA_SNAPSHOT_VIEW(accentBackdrop, "backdrop", "The window background of the stored accent alone",
                      [](const SnapshotContext &) { return SnapshotView{new QWidget, {}}; });

} // namespace orvanta
