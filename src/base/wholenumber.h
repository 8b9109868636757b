// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers as the count fields and quiz.ini hold them. No widgets here.
#pragma once

#include <QString>

#include <optional>

// A whole number in decimal: optional leading blanks, an optional sign, digits.
// Anything else, the empty text included, or a number beyond 32 bits is none.
std::optional<int> wholeNumber(const QString &text);
