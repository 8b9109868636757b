// The quiz text: question and options lines, StripNumber, the order in which
// the kinds take their turns. No widgets here.
#pragma once

#include <QString>
