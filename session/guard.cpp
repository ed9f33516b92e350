/*
 * Three stages handle an exception in turn: silent abort, installed handler, stderr.
 */
#include "session/guard.h"

#include "session/messages.h"

#include <cstdio>

namespace session {

namespace {
ErrorHandler g_handler;
}

void setErrorHandler(ErrorHandler handler) { g_handler = std::move(handler); }

void reportException(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const msg::Abort&) {
        return; // the check already told the user
    } catch (...) {
    }
    // A handler that itself throws falls through to stderr with the original error, since leaving
    // this noexcept function by exception would end the process.
    try {
        if (g_handler) {
            g_handler(error);
            return;
        }
    } catch (...) {
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unknown error\n");
    }
}

} // namespace session
