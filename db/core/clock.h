#pragma once
// Where "now" comes from. The product reads the database server's clock
// (Engine::sysdate(), DataHoraServidor()) and, to compare against it, the
// workstation's. Tests move both together: a fixed instant, or an offset
// added to the real clocks, the same on every engine, so a rule that
// depends on the hour or the minute is checked without waiting for it.
#include <QDateTime>
#include <optional>

namespace db::clock {

// Every reading returns this instant (whole seconds) until reset().
void fix(const QDateTime& instant);
// Every reading returns the real clock moved by this many seconds.
void shift(qint64 seconds);
// The real clocks again.
void reset();

// The fixed instant, when one is set.
std::optional<QDateTime> fixed();
// The offset in seconds added to the real clocks (0 when fixed or reset).
qint64 offset();

// The workstation's local date-time through the same source.
QDateTime workstationNow();

// Sets a fixed instant for the lifetime of the object (a test's scope).
class Fixed {
public:
    explicit Fixed(const QDateTime& instant) { fix(instant); }
    ~Fixed() { reset(); }
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;
};

} // namespace db::clock
