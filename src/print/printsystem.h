// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the print system (CUPS) about a queue and about the job just handed
// to it. Qt's CUPS print engine hands a finished job over when the painter ends,
// and drops the print system's answer: a queue that rejects jobs, or one removed
// meanwhile, would fail in silence. These calls ask CUPS directly. Where the
// program is built without CUPS nothing can be asked, and every answer is yes.
#pragma once

#include <QString>

// The default queue as the print system names it ("queue" or "queue/instance"),
// the user's choice first: the PRINTER or LPDEST variable, then lpoptions -d,
// then the system's default. Empty when there is none or the print system
// cannot be reached.
QString defaultPrintQueue();

// True when the queue exists and accepts jobs. False when it is missing, rejects
// jobs, or the print system cannot be reached. A queue name may carry an
// instance ("queue/instance").
bool printQueueAcceptsJobs(const QString &queue);

// True when the last request this thread made to the print system succeeded.
// Called right after a job has been handed over (printQueueAcceptsJobs() just
// before the job leaves a success behind), it tells whether the job was taken.
bool lastPrintRequestSucceeded();
