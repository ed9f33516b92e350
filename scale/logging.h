#pragma once
// Diagnostics of the scale connection and parsers, off unless switched on
// with the standard QT_LOGGING_RULES ("talmo.scale.debug=true"): ports and
// sockets opened, closed and refused, port detection, every text read with
// what the parser made of it, texts dropped from a full queue.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcScale)
