/*
 * Defines the category lcSession, with output below warning level off by default.
 */
#include "session/logging.h"

namespace session {
Q_LOGGING_CATEGORY(lcSession, "talmo.session", QtWarningMsg)
}
