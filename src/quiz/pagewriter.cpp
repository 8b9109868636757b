/*
 * Collects written text in a pending string that flush empties. The page measures are read once,
 * when the writer is constructed.
 */
#include "quiz/pagewriter.h"

PrinterTextWriter::PrinterTextWriter(PageSurface &surface)
    : m_surface(surface), m_w(surface.pageWidth()), m_h(surface.pageHeight())
{
}

void PrinterTextWriter::write(const QString &text)
{
    m_pending += text;
}

void PrinterTextWriter::flush()
{
    m_pending.clear();
}
