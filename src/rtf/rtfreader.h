// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a rich-text (RTF) document into a QTextDocument, for the welcome page.
// No widgets here.
#pragma once

#include <QByteArray>

class QTextDocument;

// Groups nested deeper than this are ignored with everything inside them.
constexpr int RtfMaxGroupDepth = 256;
// Numeric parameters of control words are clamped to this magnitude.
constexpr int RtfMaxParameter = 2147483647;
// The largest font size honoured, in half-points (1638 points).
constexpr int RtfMaxHalfPoints = 3276;

// Replaces the whole content of the document with the data. Data that does not
// begin with "{\rtf" is loaded as plain text: UTF-8 when it is valid UTF-8,
// otherwise Windows-1252. A character property that the data does not set (font
// size, colour) is left unset, so the document's default font and the view's
// text colour apply. Font sizes become pixel sizes at 96 dots per inch.
//
// Bytes written as \'hh or as raw 8-bit text are decoded with the code page of
// the current font (its \fcharsetN or \cpgN in the font table), else with the
// document's \ansicpgN, else as Windows-1252. The Windows single-byte pages,
// Mac Roman and UTF-8 are always at hand; the double-byte pages (Shift-JIS and
// Mac Japanese, GBK, Hangul, Big5) where Qt has a decoder for them; a byte such a
// page cannot decode shows as the replacement character. The Symbol and
// Wingdings fonts give the characters they draw (Greek letters, mathematical
// signs, bullets), also for the private-use code points F020 to F0FF that Word
// writes for them. A group marked \* is skipped unless its control word is known
// here, so a field's \fldrslt shows while its \fldinst does not; of an \upr group
// only its Unicode part \ud shows. Table cells, nested ones too, end in a tab and
// rows end their line; the fallback Word writes for readers without nested tables
// (\nonesttables) is not shown. \caps and \scaps show text in capitals and leave
// the text itself as written.
//
// Never throws, crashes or hangs, whatever the data.
void readRtf(const QByteArray &data, QTextDocument &document);
