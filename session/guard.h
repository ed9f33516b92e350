#pragma once
// The module's last-chance error handling.
//
// The module runs inside the host's event loop and cannot own the
// application object, so every entry point from the event loop (slots of
// buttons, menus, dataset-bound controls, timers, socket reads) runs through
// guarded(): a silent abort (msg::Abort) is dropped, any other exception goes
// to the installed handler (the error dialog), and nothing ever escapes into
// Qt, which would end the host process.
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace session {

using ErrorHandler = std::function<void(std::exception_ptr)>;

// Installed by DBSync (the error dialog's Translate). Without a handler the
// message is written to stderr.
void setErrorHandler(ErrorHandler handler);
// Reports the exception; never throws.
void reportException(std::exception_ptr error) noexcept;

// Runs f, telling whether it ran through: false when it threw (a silent
// abort included), after the failure has been reported. For callers that
// put things back when an edit is refused.
template <class F> bool attempt(F&& f) noexcept
{
    try {
        f();
        return true;
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}

// attempt(), for callers with nothing to put back.
template <class F> void guarded(F&& f) noexcept { (void)attempt(std::forward<F>(f)); }

namespace detail {
// Calls f with the signal's arguments, or with the first one, or with none,
// whichever f accepts (as Qt does for slots that take fewer arguments).
template <class F, class First, class... Rest> void callWith(F& f, First&& first, Rest&&... rest)
{
    if constexpr (std::is_invocable_v<F&, First, Rest...>)
        f(std::forward<First>(first), std::forward<Rest>(rest)...);
    else if constexpr (std::is_invocable_v<F&, First>)
        f(std::forward<First>(first));
    else
        f();
}
template <class F> void callWith(F& f) { f(); }
} // namespace detail

// QObject::connect with the slot run through guarded().
template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, const QObject* context, F f)
{
    return QObject::connect(sender, signal, context, [f = std::move(f)](auto&&... args) mutable {
        guarded([&] { detail::callWith(f, std::forward<decltype(args)>(args)...); });
    });
}

} // namespace session
