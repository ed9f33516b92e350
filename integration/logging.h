#pragma once
// Diagnostics of the HTTP integrations, off unless switched on with the
// standard QT_LOGGING_RULES ("talmo.integration.debug=true"): each request's
// method, address (without user, password or query), status or failure,
// body sizes and time taken. Bodies and headers are never written: they
// carry credentials, keys and the plant's documents.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcIntegration)
