#pragma once

// The rich edit lives with the dialogs, which the graphic windows may link
// (the extended information window shows its text in one).
#include "shell/dialogs/QVRICH.h"
