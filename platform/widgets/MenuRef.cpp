/*
 * Holds the shared flag-set pointer, null until something assigns it.
 */
#include "platform/widgets/MenuRef.h"

tMenuRef* MenuRef = nullptr;
