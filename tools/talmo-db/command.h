#pragma once
// What every talmo-db command shares: the usage error, and how what a
// command throws becomes its message on stderr and the exit status.
#include "db/core/sql.h"

#include <QString>
#include <QTextStream>
#include <stdexcept>

namespace talmodb {

// Arguments the command cannot take; the message says what it expects.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command's own status, or 2 after a usage error, or 1 after any other
// failure, its message on one line.
template <class F> int runCommand(F&& command)
{
    QTextStream err(stderr);
    try {
        return command();
    } catch (const UsageError& e) {
        err << "talmo-db: " << QString::fromUtf8(e.what()).simplified() << Qt::endl;
        return 2;
    } catch (const db::Error& e) {
        err << "talmo-db: " << e.message().simplified() << Qt::endl;
        return 1;
    } catch (const std::exception& e) {
        err << "talmo-db: " << QString::fromUtf8(e.what()).simplified() << Qt::endl;
        return 1;
    }
}

} // namespace talmodb
