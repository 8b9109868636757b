// Reads a rich-text (RTF) document into a QTextDocument, for the welcome page.
// No widgets here.
#pragma once

#include <QByteArray>

class QTextDocument;

// Replaces the whole content of the document with the data. Data that does not
// begin with "{\rtf" is loaded as plain text (Latin-1). A character property that
// the data does not set (font size, colour) is left unset, so the document's
// default font and the view's text colour apply.
// Never throws, crashes or hangs, whatever the data.
void readRtf(const QByteArray &data, QTextDocument &document);
