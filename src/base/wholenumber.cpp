// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/wholenumber.h"

#include <climits>

std::optional<int> wholeNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Blanks alone, a lone sign or the empty text hold no digits and give none.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The limit is one above INT_MAX so that "-2147483648" gets through, and it stops long
        // runs of digits before the 64-bit value could overflow; "2147483648" passes here but is
        // refused after the sign is applied.
        if (value > qint64(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return std::nullopt;
    return int(value);
}
