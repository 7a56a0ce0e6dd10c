/*
 * Draws the possession line (football icon, team abbreviation in the accent colour, then down and
 * distance in white) centred across the top, and places one football field view below it. setState
 * rebuilds the plan from the detail state, hands any spot the keeper yields to the controller,
 * reapplies the stored field height, then showField creates or refreshes the field view and asks
 * for a new layout.
 */
#include "FieldPanelView.h"

#include "Fonts.h"
#include "FootballFieldView.h"
#include "Icons.h"

#include <QPainter>

namespace orvanta {

FieldPanelView::FieldPanelView(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FieldPanelView::setState(const DetailState &state)
{
    m_plan = planFieldPanel(state, accent());
    // When the keeper yields a held spot for the new plan, the controller is given it.
    if (auto held = m_keeper.next(m_plan))
        controller().setHeldSpot(*held);
    // The plan is rebuilt on every pass, so the stored height is copied in again; without this a
    // height from setFieldHeight would be lost.
    if (m_plan.field)
        m_plan.field->fieldHeight = m_fieldHeight;
    showField();
}

void FieldPanelView::setFieldHeight(int height)
{
    if (height == m_fieldHeight)
        return;
    m_fieldHeight = height;
    if (!m_plan.field)
        return;
    m_plan.field->fieldHeight = height;
    showField();
}

void FieldPanelView::showField()
{
    if (m_plan.field) {
        if (!m_field) {
            // Made once and afterwards only fed through setField, so the same view lives through
            // every refresh.
            m_field = new FootballFieldView(*m_plan.field, this);
            m_field->show();
        } else {
            m_field->setField(*m_plan.field);
        }
        m_field->setGeometry(fieldGeometry(width()));
        m_field->setVisible(true);
    } else if (m_field) {
        m_field->hide();
    }
    // The panel's height for width changes whenever the field appears, hides or changes height.
    updateGeometry();
    update();
}

qreal FieldPanelView::lineHeight() const
{
    if (!m_plan.visible || !m_plan.showsPossessionLine())
        return 0;
    // Uses the same font as the down and distance text in paintEvent, plus 16 of padding.
    return QFontMetricsF(Fonts::rounded(19, Fonts::Weight::black)).height() + 16;
}

QRect FieldPanelView::fieldGeometry(int width) const
{
    // At most 640 wide, centred, 24 in from the sides and below the line.
    const int inner = std::min(640, std::max(0, width - 48));
    // For width 700 the inner width is min(640, 652) = 640, placed at x = (700 - 640) / 2 = 30.
    const int h = m_field ? m_field->heightForWidth(inner) : 0;
    return QRect((width - inner) / 2, int(lineHeight()) + 24, inner, h);
}

int FieldPanelView::heightForWidth(int width) const
{
    if (!m_plan.visible)
        return 0;
    // Rounded up so the line is never clipped; zero when no line is shown.
    int h = int(std::ceil(lineHeight()));
    if (m_plan.field && m_field)
        h += 24 + m_field->heightForWidth(std::min(640, std::max(0, width - 48)));
    return h;
}

QSize FieldPanelView::sizeHint() const
{
    return QSize(700, heightForWidth(700));
}

void FieldPanelView::resizeEvent(QResizeEvent *)
{
    // The field's width and left edge depend on the panel's width.
    if (m_field)
        m_field->setGeometry(fieldGeometry(width()));
}

void FieldPanelView::paintEvent(QPaintEvent *)
{
    if (!m_plan.visible || !m_plan.showsPossessionLine())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont abbrFont = Fonts::rounded(17, Fonts::Weight::black);
    const QFont downFont = Fonts::rounded(19, Fonts::Weight::black);
    const qreal h = QFontMetricsF(downFont).height();
    // Total width: a 15 icon, an 8 gap and the abbreviation, then 8 more only if something
    // precedes the down and distance.
    qreal total = 0;
    if (!m_plan.possessionAbbr.isEmpty())
        total += 15 + 8 + QFontMetricsF(abbrFont).horizontalAdvance(m_plan.possessionAbbr);
    if (!m_plan.downDistance.isEmpty())
        total += (total > 0 ? 8 : 0) + QFontMetricsF(downFont).horizontalAdvance(m_plan.downDistance);
    // Starting at half the leftover width centres the whole line, e.g. width 700 and total 200
    // start at 250.
    qreal x = (width() - total) / 2;
    if (!m_plan.possessionAbbr.isEmpty()) {
        Icons::draw(p, QRectF(x, 0, 15, h), QStringLiteral("football.fill"), accent(), 15);
        x += 15 + 8;
        p.setFont(abbrFont);
        p.setPen(accent());
        const qreal w = QFontMetricsF(abbrFont).horizontalAdvance(m_plan.possessionAbbr);
        p.drawText(QRectF(x, 0, w + 1, h), Qt::AlignVCenter | Qt::AlignLeft, m_plan.possessionAbbr);
        x += w + 8;
    }
    if (!m_plan.downDistance.isEmpty()) {
        p.setFont(downFont);
        p.setPen(Qt::white);
        p.drawText(QRectF(x, 0, width() - x, h), Qt::AlignVCenter | Qt::AlignLeft, m_plan.downDistance);
    }
}

} // namespace orvanta
