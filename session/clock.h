#pragma once
#include <QDateTime>
#include <QString>

namespace session {

// The process-wide short date format of the module.
inline QString shortDateFormat() { return QStringLiteral("dd/MM/yyyy"); }

// True when the server and local clocks differ by more than three hours;
// exactly three hours passes. The two are compared as instants, whatever
// zone each is given in, in whole seconds (the server gives no fraction, so
// the local one's is dropped).
inline bool relogiosDivergem(const QDateTime& server, const QDateTime& local)
{
    const qint64 diff = local.toSecsSinceEpoch() - server.toSecsSinceEpoch();
    return diff > 3 * 3600 || diff < -3 * 3600;
}

} // namespace session
