/*
 * Shows a message box, or has the installed script answer in its place, and records the outcome.
 * Both show overloads end in the one that takes a caption, and fail goes through them before it
 * throws Abort. Script and log are globals, so they last from one test to the next until cleared.
 */
#include "session/messages.h"

#include <QApplication>

namespace msg {

namespace {
Script g_script;
std::vector<Shown> g_log;

// The box's caption follows the interface language; the text is the
// caller's (a check's Portuguese message stays Portuguese).
QString title(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QCoreApplication::translate("Mensagens", "Informação");
    case Kind::Warning: return QCoreApplication::translate("Mensagens", "Atenção");
    case Kind::Error: return QCoreApplication::translate("Mensagens", "Erro");
    case Kind::Confirmation: return QCoreApplication::translate("Mensagens", "Confirmação");
    }
    return {};
}
} // namespace

QMessageBox::StandardButton show(Kind kind, const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    return show(kind, title(kind), text, buttons, defaultButton);
}

QMessageBox::StandardButton show(Kind kind, const QString& caption, const QString& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The answer starts as NoButton because the script is handed this record before there is an
    // answer.
    Shown s{kind, text, caption, buttons, QMessageBox::NoButton};
    if (g_script) {
        s.answer = g_script(s);
    } else {
        QMessageBox box(kind == Kind::Information   ? QMessageBox::Information
                            : kind == Kind::Warning ? QMessageBox::Warning
                            : kind == Kind::Error   ? QMessageBox::Critical
                                                    : QMessageBox::Question,
                        caption, text, buttons, QApplication::activeWindow());
        if (defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(defaultButton);
        s.answer = QMessageBox::StandardButton(box.exec());
    }
    // Logged only once answered, so a message shown from inside the script is logged before the
    // outer one.
    g_log.push_back(s);
    return s.answer;
}

void fail(const QString& text, Kind kind)
{
    show(kind, text);
    throw Abort();
}

void setScript(Script script) { g_script = std::move(script); }
void clearScript() { g_script = nullptr; }
// This is the live vector, not a copy: later messages grow it and clearLog empties it.
const std::vector<Shown>& log() { return g_log; }
void clearLog() { g_log.clear(); }

} // namespace msg
