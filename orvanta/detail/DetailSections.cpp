#include "DetailSection.h"

#include "BoxScoreSection.h"
#include "Fonts.h"
#include "PregameSection.h"
#include "WinProbBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvanta {

namespace {

// The game's status in the accent while it is live, else the secondary style.
class StatusLabelSection : public DetailSection
{
public:
    using DetailSection::DetailSection;

    void setState(const DetailState &state) override
    {
        m_text = state.live ? state.live->detail.toUpper()
                            : state.upcoming ? QStringLiteral("SCHEDULED") : QString();
        if (state.live && !state.isFinal())
            m_text = QStringLiteral("LIVE");
        else if (state.live)
            m_text = state.live->detail.toUpper();
        m_live = state.live.has_value();
        update();
    }
    QSize sizeHint() const override
    {
        return QSize(200, int(QFontMetricsF(Fonts::rounded(16, Fonts::Weight::black)).height()) + 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(Fonts::rounded(16, Fonts::Weight::black));
        QColor secondary(Qt::white);
        secondary.setAlphaF(0.6);
        p.setPen(m_live ? accent() : secondary);
        p.drawText(QRectF(0, 0, width(), height() - 20), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    bool m_live = false;
};

class WinProbabilitySection : public DetailSection
{
public:
    WinProbabilitySection(DetailController &controller, QColor accent, QWidget *parent)
        : DetailSection(controller, std::move(accent), parent)
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(30, 30, 30, 0);
    }

    void setState(const DetailState &state) override
    {
        const double pct = state.winPct.value_or(0.5);
        if (m_bar && m_pct == pct && m_away == state.awayAbbr() && m_home == state.homeAbbr())
            return;
        delete m_bar;
        m_pct = pct;
        m_away = state.awayAbbr();
        m_home = state.homeAbbr();
        m_bar = new WinProbBar(pct, m_away, m_home, accent(), true, this);
        m_layout->addWidget(m_bar);
    }

private:
    QVBoxLayout *m_layout;
    WinProbBar *m_bar = nullptr;
    double m_pct = -1;
    QString m_away;
    QString m_home;
};

// The game's officiating crew in one line; a click opens the crew's page.
class CrewRowSection : public DetailSection
{
public:
    CrewRowSection(DetailController &controller, QColor accent, QWidget *parent)
        : DetailSection(controller, std::move(accent), parent)
    {
        setCursor(Qt::PointingHandCursor);
    }

    void setState(const DetailState &state) override
    {
        m_chief = state.crew ? state.crew->chief : std::nullopt;
        update();
    }
    QSize sizeHint() const override { return QSize(300, 18 + 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_chief)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF row(24, 18, width() - 48, 40);
        QColor fill(Qt::white);
        fill.setAlphaF(0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(row, 10, 10);
        p.setFont(Fonts::rounded(11, Fonts::Weight::black, 1.2));
        QColor dim(Qt::white);
        dim.setAlphaF(0.5);
        p.setPen(dim);
        p.drawText(row.adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("OFFICIATING CREW"));
        p.setFont(Fonts::rounded(15, Fonts::Weight::heavy));
        p.setPen(accent());
        p.drawText(row.adjusted(0, 0, -14, 0), Qt::AlignVCenter | Qt::AlignRight, m_chief->name);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_chief && event->button() == Qt::LeftButton)
            controller().openCrew(*m_chief);
    }

private:
    std::optional<CrewChief> m_chief;
};

} // namespace

DetailSection *makeDetailSection(DetailSlot slot, DetailController &controller, const QColor &accent,
                                 QWidget *parent)
{
    switch (slot) {
    case DetailSlot::statusLabel: return new StatusLabelSection(controller, accent, parent);
    case DetailSlot::winProbability: return new WinProbabilitySection(controller, accent, parent);
    case DetailSlot::crewRow: return new CrewRowSection(controller, accent, parent);
    case DetailSlot::pregame: return new PregameSection(controller, accent, parent);
    case DetailSlot::boxScore: return new BoxScoreSection(controller, accent, 30, parent);
    default: return nullptr;
    }
}

} // namespace orvanta
