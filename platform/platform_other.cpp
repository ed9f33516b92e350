// The platform layer where POSIX is missing (a Windows build). Written from
// the system's documentation, not built on these machines: README,
// "Building for Windows", says what each call still needs.
#include "platform/platform.h"

#ifndef Q_OS_UNIX

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace platform {

void* symbolOfLoadedLibrary(const char* library, const char* symbol)
{
#ifdef Q_OS_WIN
    // The handle comes without a reference of its own, so there is nothing to release afterwards.
    HMODULE lib = GetModuleHandleA(library); // never loads it
    return lib ? reinterpret_cast<void*>(GetProcAddress(lib, symbol)) : nullptr;
#else
    return nullptr;
#endif
}

bool keepLibraryLoaded(const void* address)
{
#ifdef Q_OS_WIN
    HMODULE lib = nullptr;
    // FROM_ADDRESS takes the pointer as a place inside the module, not as a name, and PIN holds
    // that module until the process ends, however often it is freed.
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                              static_cast<LPCWSTR>(address), &lib)
        != 0;
#else
    return false;
#endif
}

QString programFolder(const char* argv0)
{
#ifdef Q_OS_WIN
    wchar_t path[32768];
    const DWORD n = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    // A result of 0 is a failure and one equal to the buffer size a truncated path; both fall back
    // on argv0.
    if (n > 0 && n < std::size(path))
        return QFileInfo(QString::fromWCharArray(path, int(n))).absolutePath();
#endif
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

PrivateFolder makePrivateFolder(const QString& path)
{
    // The user's own profile folder is private already; a link is refused.
    if (!QDir().mkpath(path))
        return PrivateFolder::CannotCreate;
    return QFileInfo(path).isSymLink() ? PrivateFolder::NotAFolder : PrivateFolder::Ready;
}

OwnFile ownFile(const QString& path)
{
    const QFileInfo info(path);
    // Links are tested first because exists() follows them: a link to a missing target would
    // otherwise count as Absent.
    if (info.isSymLink())
        return OwnFile::NotOwn;
    return info.exists() ? OwnFile::Own : OwnFile::Absent;
}

std::optional<QByteArray> readPlainFile(const QString& path, qint64 maxBytes, ReadFailure& why, QString& systemError)
{
    why = ReadFailure::None;
    systemError.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        why = ReadFailure::Missing;
        return std::nullopt;
    }
    if (info.isSymLink() || !info.isFile()) {
        why = ReadFailure::NotPlain;
        return std::nullopt;
    }
    if (info.size() > maxBytes) {
        why = ReadFailure::TooLarge;
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = ReadFailure::CannotOpen;
        systemError = f.errorString();
        return std::nullopt;
    }
    // Asking for one byte more than allowed exposes a file that grew after the size check: with a
    // limit of 100, a file now at 150 gives 101 bytes and is refused, while exactly 100 pass.
    QByteArray data = f.read(maxBytes + 1);
    if (data.size() > maxBytes) {
        why = ReadFailure::TooLarge;
        return std::nullopt;
    }
    return data;
}

// The number is used unchanged, so 3 gives COM3; the POSIX side subtracts one because its names
// start at 0.
QString serialDeviceOfNumber(int number) { return QStringLiteral("COM%1").arg(number); }

bool isSerialDevice(const QString& device) { return !device.isEmpty(); }

// An empty answer means "cannot tell", which is different from false, "still connected".
std::optional<bool> deviceHungUp(qintptr) { return std::nullopt; }

Command rawPrintCommand(const QString& queue)
{
    // No print command comes with the system: README.
    Q_UNUSED(queue);
    // An empty program name stands for having no print command.
    return {};
}

PseudoTerminal::~PseudoTerminal() = default;
// Since opening fails, the descriptor stays -1 and the device name empty, and the calls below have
// nothing to do.
bool PseudoTerminal::open() { return false; }
void PseudoTerminal::discardInput() { }
void PseudoTerminal::sendIfListened(const QByteArray&) { }

qintptr standardInputDescriptor() { return -1; }
// A negative result reports an error; 0 would mean the end of the input.
qint64 readStandardInput(char*, qint64) { return -1; }

} // namespace platform

#endif // !Q_OS_UNIX
