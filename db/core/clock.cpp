/*
 * Supplies the current local time, either a fixed instant or the system clock moved by an offset
 * in seconds. Setting one clears the other, so they never combine. One mutex guards both values,
 * so a reader cannot see a half-made change from another thread.
 */
#include "db/core/clock.h"

#include <QMutex>

namespace db::clock {
namespace {

struct State {
    QMutex mutex;
    std::optional<QDateTime> fixed;
    qint64 offset = 0;
};

State& state()
{
    static State s;
    return s;
}

QDateTime wholeSeconds(const QDateTime& dt)
{
    // Drops the milliseconds: 10:15:30.750 becomes 10:15:30.
    return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

} // namespace

void fix(const QDateTime& instant)
{
    QMutexLocker lock(&state().mutex);
    state().fixed = wholeSeconds(instant.toLocalTime());
    state().offset = 0;
}

void shift(qint64 seconds)
{
    QMutexLocker lock(&state().mutex);
    state().fixed.reset();
    state().offset = seconds;
}

// A zero shift also clears a fixed instant.
void reset() { shift(0); }

std::optional<QDateTime> fixed()
{
    QMutexLocker lock(&state().mutex);
    return state().fixed;
}

qint64 offset()
{
    QMutexLocker lock(&state().mutex);
    return state().offset;
}

QDateTime workstationNow()
{
    QMutexLocker lock(&state().mutex);
    if (state().fixed)
        return *state().fixed;
    return QDateTime::currentDateTime().addSecs(state().offset);
}

} // namespace db::clock
