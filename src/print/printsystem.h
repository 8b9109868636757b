// SPDX-License-Identifier: GPL-3.0-or-later
// Asking the print system (CUPS) about a queue and about the job just handed
// to it. Qt's CUPS print engine hands a finished job over when the painter ends,
// and drops the print system's answer: a queue that rejects jobs, or one removed
// meanwhile, would fail in silence, and one that is paused would hold the job
// without a word. These calls ask CUPS directly. Where the program is built
// without CUPS nothing can be asked: every queue takes jobs and none is paused.
#pragma once

#include <QString>

// The default queue as the print system names it ("queue" or "queue/instance"):
// the user's choice (the PRINTER or LPDEST variable, then lpoptions -d) where it
// names a queue that exists, otherwise the system's default (the lpoptions
// files' default, then the scheduler's). Empty when there is none or the print
// system cannot be reached.
QString defaultPrintQueue();

// True when the queue exists and accepts jobs. False when it is missing, rejects
// jobs, or the print system cannot be reached. A queue name may carry an
// instance ("queue/instance").
bool printQueueAcceptsJobs(const QString &queue);

// True when the queue exists and is paused (stopped, as cupsdisable leaves it):
// it takes jobs, but holds them until it is resumed.
bool printQueuePaused(const QString &queue);

// True when the last request this thread made to the print system succeeded.
// Called right after a job has been handed over (printQueueAcceptsJobs() just
// before the job leaves a success behind), it tells whether the job was taken.
bool lastPrintRequestSucceeded();
