#pragma once

#include "LogoImages.h"

#include <QColor>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <array>
#include <functional>

namespace orvanta {

class PartFocus;

// The two-team switch of the detail sheet's sections: an away chip and a
// home chip side by side, each a logo and the abbreviation, the selected
// one in the accent on a brighter fill. A new selection eases in over 0.15
// seconds while the switch is on screen; hidden, it changes at once.
class TeamSwitch : public QWidget
{
    Q_OBJECT

public:
    static constexpr int durationMs = 150;
    static constexpr int chipHeight = 30;

    // `onChoose` gets 0 for the away chip, 1 for the home chip.
    TeamSwitch(QColor accent, std::function<void(int)> onChoose, QWidget *parent = nullptr);

    void setTeams(const QString &awayAbbr, const QString &awayLogoURL, const QString &homeAbbr,
                  const QString &homeLogoURL);
    // 0 selects the away chip, 1 the home chip, anything else neither.
    void setSelected(int value);
    // A dimmed chip is drawn faint and still answers clicks.
    void setDimmed(bool away, bool home);

    // How far each chip is selected, 0 to 1.
    qreal selection(int side) const { return m_chips.at(side).shown; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    // The chip's area: side 0 the away chip, 1 the home chip.
    QRectF chipRect(int side) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Chip
    {
        QString abbr;
        QString logoURL;
        bool dimmed = false;
        qreal from = 0;
        qreal target = 0;
        qreal shown = 0;
    };
    void follow(qreal progress);
    void settle();

    QColor m_accent;
    std::function<void(int)> m_onChoose;
    std::array<Chip, 2> m_chips;
    int m_selected = 0;
    bool m_placed = false;
    QVariantAnimation m_animation;
    LogoImages *m_logos;
    // The keyboard reaches each chip: Enter, Return or Space chooses it, Left
    // and Right choose the chip beside.
    PartFocus *m_partFocus;
};

} // namespace orvanta
