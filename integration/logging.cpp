/*
 * Defines the integrations' logging category, enabled from warning level upwards.
 */
#include "integration/logging.h"

Q_LOGGING_CATEGORY(lcIntegration, "talmo.integration", QtWarningMsg)
