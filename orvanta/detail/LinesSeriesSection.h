#pragma once

#include "DetailSection.h"

namespace orvanta {

// The pregame betting lines: both moneylines around the game total, each
// team's point spread under them when the spread text gives one, and a
// caption that the lines may change. Away is always on the left.
class PregameLinesSection : public DetailSection
{
public:
    using DetailSection::DetailSection;

    void setState(const DetailState &state) override;
    QSize sizeHint() const override;

    struct Texts
    {
        QString awayML;
        QString total;
        bool totalSymbol = false;
        QString homeML;
        // Both empty when neither team has a spread line.
        QString awaySpread;
        QString homeSpread;

        bool operator==(const Texts &) const = default;
    };
    // "–" stands in for a missing text.
    static Texts texts(const DetailState &state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasSpreadRow() const { return !m_texts.awaySpread.isEmpty(); }
    int contentHeight() const;

    Texts m_texts;
    bool m_set = false;
};

// The season series line under its "SERIES" heading, wrapped and centred.
class SeasonSeriesSection : public DetailSection
{
public:
    SeasonSeriesSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_series;
};

} // namespace orvanta
