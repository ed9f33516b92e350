/*
 * Defines the category so that only warnings and worse pass by default.
 */
#include "scale/logging.h"

Q_LOGGING_CATEGORY(lcScale, "talmo.scale", QtWarningMsg)
