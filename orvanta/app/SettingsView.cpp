/*
 * Builds the settings sheet: a header with a Done button over a scrolling column of sections for
 * favourite teams per league, accent tiles, the glass-background switch, about rows and a support
 * button. The painted helper widgets here draw its panels, separators, rows and buttons. The sheet
 * reads and writes the shared AccentSettings, GlassSetting and favourites store and follows their
 * change signals; accentChanged re-tints rows, tiles, switch and button through applyAccent. A
 * failed save shows a 'Not saved' note next to the control, which returns to the stored value.
 * Rows and tiles stay in m_rows and m_tiles so these updates reach them.
 */
#include "SettingsView.h"

#include "AccentSettings.h"
#include "BrandWatermark.h"
#include "Config.h"
#include "DarkTheme.h"
#include "FavoritesPicker.h"
#include "FavoritesStore.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "GlassSetting.h"
#include "Icons.h"
#include "Network.h"
#include "PageParts.h"
#include "PlainText.h"
#include "ScreenFit.h"
#include "Shapes.h"
#include "StoredDataNotice.h"
#include "Switch.h"
#include "WindowBackground.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace orvanta {

namespace {

using DarkTheme::white;
using Fonts::Weight;

// Interpolates each channel, alpha included, linearly: t = 0 gives `from`, t = 1 gives `to`, and t
// = 0.5 the point halfway; AccentTile passes its selection progress as t so the fill fades between
// the two.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// Replaces the alpha instead of scaling it: a colour already at 50 % alpha asked for 0.4 comes out
// at 0.4.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// The colour goes through the label's palette as WindowText; word wrap stays off unless the caller
// asks for it.
QLabel *makeLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent, bool wraps = false)
{
    auto *label = makePlainLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(wraps);
    return label;
}

// A rounded panel of white at 5.5 %, behind the display, about and support
// sections.
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Shapes::fillRoundedRect(painter, rect(), 10, white(0.055));
    }
};

// A one-pixel-high line of white at the given opacity, shortened by the inset at both ends.
class Hairline : public QWidget
{
public:
    Hairline(qreal opacity, qreal inset, QWidget *parent)
        : QWidget(parent)
        , m_opacity(opacity)
        , m_inset(inset)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // With an inset of 0, as under the header, the line runs edge to edge.
        painter.fillRect(QRectF(rect()).adjusted(m_inset, 0, -m_inset, 0), white(m_opacity));
    }

private:
    qreal m_opacity;
    qreal m_inset;
};

// One label and value line of the about panel: the value right-aligned, the label on the left in
// what width remains.
class AboutRow : public QWidget
{
public:
    AboutRow(const QString &label, const QString &value, QWidget *parent)
        : QWidget(parent)
        , m_label(label)
        , m_value(value)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // One line of the value font plus the 9 pixels above and below that paintEvent keeps; the
        // width of 200 is only a hint, as the row expands sideways.
        return QSize(200, QFontMetrics(Fonts::rounded(13, Weight::semibold)).height() + 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF content = QRectF(rect()).adjusted(14, 9, -14, -9);
        painter.setFont(Fonts::rounded(13, Weight::semibold));
        painter.setPen(white(1));
        // The value is drawn first so its measured width can end the label's rect 8 pixels before
        // it.
        painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, m_value);
        const qreal valueWidth = QFontMetricsF(painter.font()).horizontalAdvance(m_value);
        painter.setFont(Fonts::rounded(13));
        painter.setPen(white(0.5));
        painter.drawText(content.adjusted(0, 0, -valueWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter, m_label);
        // A 5 % line along the bottom, 14 pixels in from each side, separates each row from the
        // next.
        painter.fillRect(QRectF(14, height() - 1, width() - 28, 1), white(0.05));
    }

private:
    QString m_label;
    QString m_value;
};

// The support button: a heart and its text in black on an accent capsule.
class DonationButton : public QAbstractButton
{
public:
    explicit DonationButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Support on Pitchpot"));
        setCursor(Qt::PointingHandCursor);
        FocusRing::clickOnReturn(this);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setTint(const QColor &tint)
    {
        m_tint = tint;
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(Fonts::rounded(13, Weight::bold));
        // Width: 14 padding, 14 for the heart, a 6-pixel gap, the text, 14 padding; height: the
        // font plus 8 above and 8 below, matching the rects in paintEvent.
        return QSize(14 + 14 + 6 + metrics.horizontalAdvance(text()) + 14, metrics.height() + 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // While held down, the capsule uses a darker shade of the tint.
        Shapes::fillCapsule(painter, rect(), isDown() ? m_tint.darker(115) : m_tint);
        const QRectF content = QRectF(rect()).adjusted(14, 8, -14, -8);
        Icons::draw(painter, QRectF(content.left(), content.top(), 14, content.height()), QStringLiteral("heart.fill"),
                    Qt::black, 11);
        painter.setFont(Fonts::rounded(13, Weight::bold));
        painter.setPen(Qt::black);
        // The text starts 20 pixels into the content: the 14-pixel heart and the 6-pixel gap.
        painter.drawText(content.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (FocusRing::shows(this))
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0, FocusRing::Ground::accent);
    }

private:
    QColor m_tint;
};

// A plain text button for the header, whose text dims to 60 % white while held down.
class DoneButton : public QAbstractButton
{
public:
    explicit DoneButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("Done"));
        setCursor(Qt::PointingHandCursor);
        FocusRing::follow(this, 4);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(Fonts::font(13, Weight::semibold));
        // Four pixels wider than the text, so the centred text keeps two pixels on each side.
        return QSize(metrics.horizontalAdvance(text()) + 4, metrics.height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(Fonts::font(13, Weight::semibold));
        painter.setPen(white(isDown() ? 0.6 : 1));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Returns the section and hands its layout back through `content`, so the caller adds the
// section's body under the upper-cased title; each call overwrites `content`.
QWidget *makeSection(const QString &title, QWidget *parent, QVBoxLayout *&content)
{
    auto *section = new QWidget(parent);
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(makeLabel(title.toUpper(), Fonts::rounded(10, Weight::heavy, 1.4), white(0.38), section));
    content = layout;
    return section;
}

// Small print under a section's content, 6 points below it.
QWidget *makeFootnotes(const QStringList &texts, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(8);
    // One wrapping label per text, spaced 8 pixels apart.
    for (const QString &text : texts)
        layout->addWidget(makeLabel(text, Fonts::rounded(11), white(0.4), box, true));
    return box;
}

} // namespace

// Each progress step of the selection animation repaints the tile, so fill, border and check fade
// with it.
AccentTile::AccentTile(AccentChoice choice, QWidget *parent)
    : QAbstractButton(parent)
    , m_choice(choice)
{
    setText(title());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FocusRing::follow(this, 10);
    connect(&m_selection, &ToggleAnimation::progressChanged, this, qOverload<>(&QWidget::update));
}

QString AccentTile::emoji() const
{
    switch (m_choice) {
    case AccentChoice::lime: return QStringLiteral("🍏");
    case AccentChoice::blue: return QStringLiteral("🔵");
    case AccentChoice::pink: return QStringLiteral("🎀");
    case AccentChoice::purple: return QStringLiteral("💛");
    case AccentChoice::tieDye: return QStringLiteral("🐢");
    case AccentChoice::vice: return QStringLiteral("🌴");
    case AccentChoice::cosmic: return QStringLiteral("🌌");
    case AccentChoice::beach: return QStringLiteral("🏖️");
    }
    // Reached only when m_choice holds a value outside the listed cases.
    return {};
}

QString AccentTile::title() const
{
    switch (m_choice) {
    case AccentChoice::lime: return QStringLiteral("Lime");
    case AccentChoice::blue: return QStringLiteral("University Blue");
    case AccentChoice::pink: return QStringLiteral("Pink — BCA");
    case AccentChoice::purple: return QStringLiteral("Yinzer Yellow");
    case AccentChoice::tieDye: return QStringLiteral("Terrapin 🐢");
    case AccentChoice::vice: return QStringLiteral("Vice 🌴");
    case AccentChoice::cosmic: return QStringLiteral("Cosmic 🌌");
    case AccentChoice::beach: return QStringLiteral("Scores on the Beach 🏖️");
    }
    return {};
}

// The flag changes at once, while painting follows m_selection's progress.
void AccentTile::setChosen(bool chosen, bool animated)
{
    m_chosen = chosen;
    m_selection.setOn(chosen, animated);
}

void AccentTile::setNotSaved(bool notSaved)
{
    // Skips the repaint when nothing changes, since each click sets this on every tile.
    if (notSaved == m_notSaved)
        return;
    m_notSaved = notSaved;
    update();
}

QSize AccentTile::sizeHint() const
{
    const QFontMetrics metrics(Fonts::rounded(14, Weight::semibold));
    // The taller of the 26-pixel swatch and one line of the font, plus 12 pixels of padding above
    // and below.
    return QSize(200, std::max(26, metrics.height()) + 24);
}

void AccentTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_choice.color();
    const qreal selection = m_selection.progress();
    // The half-pixel inset puts the one-pixel border on whole pixels inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The fill moves from 5 % white to the accent at 10 % as selection goes from 0 to 1; at 0.5 it
    // lies halfway.
    Shapes::fillRoundedRect(painter, frame, 10, mix(white(0.05), withOpacity(color, 0.1), selection));
    // The border appears once selection starts and reaches 40 % opacity when fully selected.
    if (selection > 0)
        Shapes::strokeRoundedRect(painter, frame, 10, withOpacity(color, 0.4 * selection), 1);

    const QRectF content = QRectF(rect()).adjusted(12, 12, -12, -12);
    // A 26-pixel circle at the content's left edge, centred vertically.
    const QRectF swatch(content.left(), content.center().y() - 13, 26, 26);
    QPainterPath circle;
    circle.addEllipse(swatch);
    Shapes::fill(painter, circle, m_choice.shapeStyle());
    painter.setFont(Fonts::font(12));
    painter.setPen(white(1));
    painter.drawText(swatch, Qt::AlignCenter, emoji());

    // The name's right edge moves left for whichever marker is shown, with 12 pixels between; 'Not
    // saved' is drawn instead of the check, never with it.
    qreal right = content.right();
    if (m_notSaved) {
        // The check stayed where it was: say why, where it would have gone,
        // as a favourite's star that went back does.
        painter.setFont(Fonts::rounded(12, Weight::semibold));
        painter.setPen(QColor(255, 105, 97));
        const QString text = QStringLiteral("Not saved");
        const qreal width = QFontMetricsF(painter.font()).horizontalAdvance(text);
        const QRectF note(content.right() - width, content.top(), width, content.height());
        painter.drawText(note, Qt::AlignRight | Qt::AlignVCenter, text);
        right = note.left() - 12;
    } else if (selection > 0) {
        const QRectF check(content.right() - 18, content.center().y() - 9, 18, 18);
        painter.setOpacity(selection);
        Icons::draw(painter, check, QStringLiteral("checkmark.circle.fill"), color, 17);
        painter.setOpacity(1);
        right = check.left() - 12;
    }
    painter.setFont(Fonts::rounded(14, Weight::semibold));
    painter.setPen(white(1));
    // The name runs from 12 pixels past the swatch to that edge and is elided at the right when
    // longer.
    const QRectF name(swatch.right() + 12, content.top(), right - swatch.right() - 12, content.height());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(title(), Qt::ElideRight, name.width()));
}

SettingsView::SettingsView(QWidget *parent)
    : QWidget(parent)
{
    // Sized to sheetSize exactly and kept inside its screen by ScreenFit.
    m_screenFit = new ScreenFit(this, sheetSize, ScreenFit::Sizing::exactly);
    // Read once for the initial tints; later accent changes come through applyAccent.
    const QColor accent = accentColor();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 16, 20, 16);
    headerLayout->addWidget(makeLabel(QStringLiteral("Settings"), Fonts::rounded(17, Weight::heavy), white(1), header));
    headerLayout->addStretch();
    m_done = new DoneButton(header);
    connect(m_done, &QAbstractButton::clicked, this, &SettingsView::dismissRequested);
    headerLayout->addWidget(m_done);
    outer->addWidget(header);
    outer->addWidget(new Hairline(0.1, 0, this));

    auto *scroll = makeClearScrollArea(this);
    // An always-on bar keeps the column's width the same whether or not it overflows.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll, 1);

    // Parentless until setClearWidget receives it, after every section has been added.
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(18, 18, 18, 18);
    columnLayout->setSpacing(24);

    // makeSection points this at each new section's layout, so what is added to `content` goes
    // into the most recent section.
    QVBoxLayout *content = nullptr;
    columnLayout->addWidget(makeSection(QStringLiteral("My Teams"), column, content));
    m_favoritesNotice = new StoredDataNotice(column);
    m_playersNotice = new StoredDataNotice(column);
    content->addWidget(m_favoritesNotice);
    content->addWidget(m_playersNotice);
    // Filled now, then again on each favourite-teams change.
    refreshNotices();
    connect(&FavoritesNotifier::instance(), &FavoritesNotifier::favoriteTeamsChanged, this,
            &SettingsView::refreshNotices);
    auto *rows = new QVBoxLayout;
    rows->setSpacing(7);
    // One row per league, tinted with the accent read above and kept in m_rows for re-tinting.
    for (Sport sport : favoriteLeagues()) {
        auto *row = new LeagueFavoritesRow(sport, accent, column);
        rows->addWidget(row);
        m_rows.append(row);
    }
    content->addLayout(rows);
    content->addWidget(makeFootnotes(
        {QStringLiteral("Pick your teams — up to 5 per league (10 for college). Favorites jump to the top of the LIVE "
                        "tab. Saved on this computer only. No account, nothing collected.")},
        column));

    columnLayout->addWidget(makeSection(QStringLiteral("Interface Color"), column, content));
    auto *tiles = new QVBoxLayout;
    tiles->setSpacing(7);
    for (AccentChoice choice : AccentChoice::allCases()) {
        auto *tile = new AccentTile(choice, column);
        // A click saves the raw value; the 'Not saved' note goes to the clicked tile only when
        // saving fails, and every other tile's note is cleared. The checks are not moved here but
        // in applyAccent.
        connect(tile, &QAbstractButton::clicked, this, [this, tile, choice] {
            const bool saved = AccentSettings::instance().setAccentRaw(choice.rawValue());
            for (AccentTile *each : std::as_const(m_tiles))
                each->setNotSaved(!saved && each == tile);
        });
        tiles->addWidget(tile);
        m_tiles.append(tile);
    }
    content->addLayout(tiles);
    content->addWidget(makeFootnotes(
        {QStringLiteral("🎀  The pink accent is here because breast cancer is personal to us. It doesn't discriminate — "
                        "it touches families, friends, and teammates without warning. We didn't add it as a trend. We "
                        "added it as a reminder. Choose pink if it means something to you."),
         QStringLiteral("Pick an accent and the whole app follows it — scores, pills, and all."),
         QStringLiteral("🐢  Terrapin mode is a nod to the Dead — a blue, green, and purple swirl across the scores and "
                        "wordmark. For the family. More to come. Just good vibes.")},
        column));

    columnLayout->addWidget(makeSection(QStringLiteral("Display"), column, content));
    auto *display = new Panel(column);
    auto *displayLayout = new QHBoxLayout(display);
    displayLayout->setContentsMargins(14, 12, 14, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(makeLabel(QStringLiteral("Glass background"), Fonts::rounded(13, Weight::semibold), white(1), display));
    texts->addWidget(makeLabel(QStringLiteral("Less contrast — blends with your desktop"), Fonts::rounded(11), white(0.4),
                               display));
    // Under the row's texts when the user's change could not be saved, as
    // an accent tile says it; the switch itself went back to what is stored.
    m_glassNotSaved = makeLabel(QStringLiteral("Not saved"), Fonts::rounded(11, Weight::semibold), QColor(255, 105, 97),
                                display);
    m_glassNotSaved->hide();
    texts->addWidget(m_glassNotSaved);
    displayLayout->addLayout(texts);
    displayLayout->addStretch();
    m_glass = new Switch(display);
    m_glass->setTint(accent);
    // Set before `toggled` is connected, so the stored value is shown without being saved again.
    m_glass->setChecked(GlassSetting::instance().value());
    connect(m_glass, &QAbstractButton::toggled, this, [this](bool on) {
        GlassSetting &glass = GlassSetting::instance();
        // The switch put back to the stored value below: nothing to save.
        if (on == glass.value())
            return;
        // Saved, it says so through `changed` below, which hides the note.
        if (!glass.setValue(on)) {
            m_glassNotSaved->show();
            m_glass->setChecked(glass.value());
        }
    });
    // Also runs for changes made elsewhere: the switch follows the stored value and the sheet
    // repaints, as paintEvent draws its background from GlassSetting.
    connect(&GlassSetting::instance(), &GlassSetting::changed, this, [this](bool glass) {
        m_glassNotSaved->hide();
        m_glass->setChecked(glass);
        update();
    });
    displayLayout->addWidget(m_glass);
    content->addWidget(display);

    columnLayout->addWidget(makeSection(QStringLiteral("About"), column, content));
    auto *about = new Panel(column);
    auto *aboutLayout = new QVBoxLayout(about);
    aboutLayout->setContentsMargins(0, 0, 0, 0);
    aboutLayout->setSpacing(0);
    // One AboutRow per pair; with an empty build number there is no Build row.
    for (const auto &[label, value] : aboutRows(Config::version(), Config::buildNumber(), Config::website()))
        aboutLayout->addWidget(new AboutRow(label, value, about));
    content->addWidget(about);

    columnLayout->addWidget(makeSection(QStringLiteral("Support Orvanta"), column, content));
    auto *support = new Panel(column);
    auto *supportLayout = new QVBoxLayout(support);
    supportLayout->setContentsMargins(12, 12, 12, 12);
    supportLayout->setSpacing(10);
    supportLayout->addWidget(makeLabel(
        QStringLiteral("Free forever. No ads, no accounts, no catch. If you'd like to help cover the developer fees and "
                       "domain costs that keep Orvanta running, we've set up a Pitchpot — every bit helps. And if you "
                       "can't, no worries at all. Enjoy the app anyway. That's what we made it for."),
        Fonts::rounded(12), white(0.55), support, true));
    auto *donate = new DonationButton(support);
    donate->setTint(accent);
    connect(donate, &QAbstractButton::clicked, this, &SettingsView::openDonationPage);
    supportLayout->addWidget(donate, 0, Qt::AlignLeft);
    // Kept for applyAccent, whose cast relies on this being the DonationButton.
    m_support = donate;
    content->addWidget(support);

    auto *watermarkBox = new QWidget(column);
    auto *watermarkLayout = new QHBoxLayout(watermarkBox);
    watermarkLayout->setContentsMargins(0, 0, 0, 12);
    watermarkLayout->addWidget(new BrandWatermark(false, 44, 13, Weight::bold, 0.22, watermarkBox), 0, Qt::AlignHCenter);
    columnLayout->addWidget(watermarkBox);
    // The stretch takes any spare height below the watermark.
    columnLayout->addStretch();

    setClearWidget(scroll, column);

    // Marks the stored accent at once, without animation, before accentChanged is followed.
    applyAccent(false);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { applyAccent(true); });
}

// Every sport but soccer and PGA, in allCases order: the leagues offered for favourite teams.
QList<Sport> SettingsView::favoriteLeagues()
{
    QList<Sport> leagues;
    for (Sport sport : Sport::allCases()) {
        if (sport != Sport::soccer && sport != Sport::pga)
            leagues.append(sport);
    }
    return leagues;
}

// Takes its values as arguments: an empty build number gives six rows, while "42" gives seven,
// with Build right after Version.
QList<QPair<QString, QString>> SettingsView::aboutRows(const QString &version, const QString &buildNumber,
                                                       const QString &website)
{
    QList<QPair<QString, QString>> rows;
    rows.append({QStringLiteral("App"), QStringLiteral("Orvanta for Linux")});
    rows.append({QStringLiteral("Version"), version});
    if (!buildNumber.isEmpty())
        rows.append({QStringLiteral("Build"), buildNumber});
    rows.append({QStringLiteral("Refresh"), QStringLiteral("Every 15 seconds")});
    rows.append({QStringLiteral("Pink accent"), QStringLiteral("BCA 🎀")});
    rows.append({QStringLiteral("Ads"), QStringLiteral("make our blood boil 😤")});
    rows.append({QStringLiteral("Website"), website});
    return rows;
}

QUrl SettingsView::supportPageUrl(const QString &address)
{
    // Only http and https pass; an invalid address or any other scheme gives an empty QUrl, which
    // openDonationPage treats as nothing to open.
    const QUrl url = strictUrl(address);
    // Only a web page: a build setting must never make the button run a
    // local file or another program's handler.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return QUrl();
    return url;
}

QString SettingsView::favoritesNotice() const
{
    return m_favoritesNotice->text();
}

QString SettingsView::playersNotice() const
{
    return m_playersNotice->text();
}

void SettingsView::refreshNotices()
{
    // Both stores' problems are read again on each call, so a notice can appear or clear after the
    // stored data changes.
    m_favoritesNotice->setText(favoriteTeamsNotice(favoriteTeamsProblem()));
    m_playersNotice->setText(trackedPlayersNotice(trackedPlayersProblem()));
}

bool SettingsView::isGlassNotSaved() const
{
    // isHidden, not isVisible: the note counts as shown even while the sheet itself is off screen.
    return !m_glassNotSaved->isHidden();
}

QColor SettingsView::accentColor() const
{
    return AccentSettings::instance().accent().color();
}

void SettingsView::openDonationPage()
{
    // An address that supportPageUrl rejects makes the button do nothing.
    const QUrl url = supportPageUrl(Config::supportUrl());
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

void SettingsView::applyAccent(bool animated)
{
    const QString raw = AccentSettings::instance().accentRaw();
    for (AccentTile *tile : std::as_const(m_tiles)) {
        // Matching on the raw value checks the tile whose raw value equals the stored one, and
        // none when no choice matches.
        const bool chosen = tile->choice().rawValue() == raw;
        if (chosen != tile->isChosen() || !animated)
            tile->setChosen(chosen, animated);
    }
    const QColor accent = accentColor();
    for (LeagueFavoritesRow *row : std::as_const(m_rows))
        row->setAccent(accent);
    m_glass->setTint(accent);
    // The cast holds because the constructor sets m_support only to the DonationButton it makes.
    static_cast<DonationButton *>(m_support)->setTint(accent);
    update();
}

void SettingsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Glass or not is read from the stored setting on every paint, with a fixed near-black sRGB
    // colour as the last argument.
    WindowBackground::paint(painter, rect(), GlassSetting::instance().value(), DarkTheme::srgb(0.04, 0.044, 0.051));
}

} // namespace orvanta
