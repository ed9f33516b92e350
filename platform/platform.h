#pragma once
// What the operating system offers beyond Qt, in one place: every call of
// this module that only POSIX or only Linux has is made here, behind calls
// that say what is wanted, not how this system does it. Nothing here knows
// a database engine, a scale or a printer by name; the callers do.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// --- Libraries ---------------------------------------------------------------

// A function of a library the process has loaded already, found by the
// library's file name as the system loader knows it; null when that library
// is not loaded (it is never loaded by this call) or lacks the symbol.
void* symbolOfLoadedLibrary(const char* library, const char* symbol);

// Keeps the library whose code holds address in memory until the process
// ends, whatever unloads it later (code of it was handed to a part of the
// process that outlives an unload). True when it stays; the program itself
// always does.
bool keepLibraryLoaded(const void* address);

// The folder of the running program, links resolved, before any Qt
// application object exists (argv0: the program's first argument, used
// where the system cannot say).
QString programFolder(const char* argv0);

// --- Files and folders -------------------------------------------------------

// A folder of this user that nobody else may enter: created (mode 0700)
// when missing, refused when it is a link, belongs to someone else, or is
// open to others and its mode cannot be narrowed. Checked on an open
// descriptor, so the folder cannot be swapped between the check and the
// change of its mode.
enum class PrivateFolder { Ready, CannotCreate, NotAFolder, OtherOwner, CannotRestrict };
PrivateFolder makePrivateFolder(const QString& path);

// A file this user may read and write in place: absent (may be created) or
// a plain file of this user, never a link to another file; CannotCheck when
// the system cannot say (a folder on the way may not be entered).
enum class OwnFile { Absent, Own, NotOwn, CannotCheck };
OwnFile ownFile(const QString& path);

// Reads a plain file of at most maxBytes. A link, a device or a pipe is
// refused, also one swapped in between the check and the open (the file is
// opened without following links and without waiting), and so is a file
// that grew past the limit while it was read. On failure why says what,
// and systemError the system's wording where there is one.
enum class ReadFailure { None, Missing, NotPlain, CannotOpen, TooLarge, CannotRead };
std::optional<QByteArray> readPlainFile(const QString& path, qint64 maxBytes, ReadFailure& why, QString& systemError);

// --- Serial devices ----------------------------------------------------------

// What a serial port named only by number (COM3) is on this system, and
// whether a device name may be opened as a serial port at all: a name that
// leads (through links too) to a character device in the system's device
// folder, never a file of the working folder.
QString serialDeviceOfNumber(int number);
bool isSerialDevice(const QString& device);

// Whether the far end of an open device (a serial port's handle) is gone:
// the system reports the hang-up to every poll from then on. Nothing when
// the system cannot tell; the caller then goes by the port's own error.
std::optional<bool> deviceHungUp(qintptr handle);

// --- Printing ----------------------------------------------------------------

// The program and arguments that put raw bytes (read from its standard
// input, passed through unchanged) into a print queue; queue empty: the
// system's default queue.
struct Command {
    QString program;
    QStringList arguments;
};
Command rawPrintCommand(const QString& queue);

} // namespace platform

namespace platform {

// --- Pseudo-terminals (the scale simulator's serial line) -------------------

// A serial line inside this computer: the far end is a device a program
// opens as it would a serial port (deviceName()); this end, raw (no echo,
// no line editing), is written by the simulator.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    bool open();
    QString deviceName() const { return m_name; }
    // For a QSocketNotifier that says when the far end sent something.
    qintptr descriptor() const { return m_fd; }
    // Reads and drops whatever the far end sent, so it never fills up.
    void discardInput();
    // Writes when a program holds the far end open; otherwise the bytes are
    // lost on the line, as with a real cable.
    void sendIfListened(const QByteArray& bytes);

private:
    int m_fd = -1;
    QString m_name;
};

// Standard input as a descriptor a QSocketNotifier watches, and a read of
// what is there now: 0 at its end, < 0 on an error.
qintptr standardInputDescriptor();
qint64 readStandardInput(char* buffer, qint64 size);

} // namespace platform
