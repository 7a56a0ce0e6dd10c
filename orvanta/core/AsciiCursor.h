#pragma once

#include <QStringView>

#include <optional>

namespace orvanta {

// Walks a date or time text one character at a time. Digits are read by
// hand: the platform's number parsing would accept signs, blanks and
// other scripts' digits.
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

} // namespace orvanta
