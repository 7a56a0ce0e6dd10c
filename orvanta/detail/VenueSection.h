#pragma once

#include "DetailSection.h"

#include <optional>

namespace orvanta {

// City, then "INDOOR" or the weather and its chance of rain or snow, then
// "NEUTRAL SITE", joined by "  ·  "; empty when none applies.
QString venueNotes(const DetailState &state);
// The weather symbol leading the notes line; never indoors.
std::optional<QString> venueNotesSymbol(const DetailState &state);
// "SCHEDULED" before a live record exists, else the live detail, else "LIVE".
QString statusLabel(const DetailState &state);

// The note of a scheduled game, the venue's name and its notes line.
class VenueSection : public DetailSection
{
public:
    VenueSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Lines;
    Lines lines() const;

    QString m_note;
    QString m_venue;
    QString m_notes;
    std::optional<QString> m_symbol;
};

// The game's state at the head of the single column: in the accent once
// the game has a live record.
class StatusLabelSection : public DetailSection
{
public:
    using DetailSection::DetailSection;

    void setState(const DetailState &state) override;
    QSize sizeHint() const override;
    QString text() const { return m_text; }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
};

} // namespace orvanta
