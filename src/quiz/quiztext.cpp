#include "quiz/quiztext.h"
