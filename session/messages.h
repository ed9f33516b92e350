#pragma once
// Every message box of the module goes through here, so tests can answer
// them by script and see what was shown, and so a check can stop an action
// after its message with a silent abort.
#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>
#include <vector>

namespace msg {

enum class Kind { Information, Warning, Error, Confirmation };

struct Shown {
    Kind kind;
    QString text;
    QString caption; // the box's title: the kind's own unless a caller names one
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton answer;
};

// Shows text modally and returns the button pressed. With a script installed
// the script answers instead and nothing is shown.
QMessageBox::StandardButton show(Kind kind, const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The same with a title of the caller's own in place of the kind's.
QMessageBox::StandardButton show(Kind kind, const QString& caption, const QString& text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

inline void information(const QString& text) { show(Kind::Information, text); }
inline void warning(const QString& text) { show(Kind::Warning, text); }
inline void warning(const QString& caption, const QString& text) { show(Kind::Warning, caption, text); }
inline void error(const QString& text) { show(Kind::Error, text); }
// Yes/No question; true for Yes.
inline bool confirm(const QString& text)
{
    return show(Kind::Confirmation, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The silent abort: raised after a check has shown its own message; it
// cancels the post or the action and is never reported again.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] inline void abort() { throw Abort(); }
// Shows the message, then aborts silently.
[[noreturn]] void fail(const QString& text, Kind kind = Kind::Warning);

// Test hooks. The script gets each message and returns the answer; the log
// keeps every message shown since the last clear.
using Script = std::function<QMessageBox::StandardButton(const Shown&)>;
void setScript(Script script);
void clearScript();
const std::vector<Shown>& log();
void clearLog();

} // namespace msg
