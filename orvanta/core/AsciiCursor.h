#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

namespace orvanta {

// Walks a date or time text one character at a time; the strict
// timestamp reader and the pages' tolerant one share it and the pieces
// below. Digits are read by hand: the platform's number parsing would
// accept signs, blanks and other scripts' digits.
class AsciiCursor
{
public:
    explicit AsciiCursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    qsizetype remaining() const { return m_text.size() - m_pos; }
    char16_t peek() const { return atEnd() ? u'\0' : m_text[m_pos].unicode(); }
    bool isDigit() const { return peek() >= u'0' && peek() <= u'9'; }

    bool take(char16_t c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    // Exactly `count` ASCII digits; nothing is taken when they are not there.
    std::optional<int> digits(int count)
    {
        if (remaining() < count)
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char16_t c = m_text[m_pos + i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c - u'0');
        }
        m_pos += count;
        return value;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// "yyyy-MM-dd" naming a day that exists.
inline std::optional<QDate> readDay(AsciiCursor &in)
{
    const auto year = in.digits(4);
    if (!year || !in.take(u'-'))
        return std::nullopt;
    const auto month = in.digits(2);
    if (!month || !in.take(u'-'))
        return std::nullopt;
    const auto day = in.digits(2);
    if (!day || *year < 1)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The digits of a fraction of a second, at least one, in milliseconds;
// digits past the third are read and dropped.
inline std::optional<int> readMilliseconds(AsciiCursor &in)
{
    if (!in.isDigit())
        return std::nullopt;
    int millisecond = 0;
    int scale = 100;
    while (in.isDigit()) {
        millisecond += *in.digits(1) * scale;
        scale /= 10;
    }
    return millisecond;
}

} // namespace orvanta
