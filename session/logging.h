#pragma once
// Diagnostics of the module's life in the host, off unless switched on
// (QT_LOGGING_RULES="talmo.session.info=true"):
//
//   talmo.session   the module's version when the host hands its
//                   connection over, and LibExit
#include <QLoggingCategory>

namespace session {
Q_DECLARE_LOGGING_CATEGORY(lcSession)
}
