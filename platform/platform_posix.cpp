// The POSIX (Linux) side of the platform layer. A Windows build supplies the
// same calls in a file of its own (README, "Building for Windows").
#include "platform/platform.h"

#ifdef Q_OS_UNIX

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

void* symbolOfLoadedLibrary(const char* library, const char* symbol)
{
    void* lib = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!lib)
        return nullptr;
    void* f = dlsym(lib, symbol);
    dlclose(lib); // whoever loaded it keeps it loaded
    return f;
}

namespace {
// Where the program itself starts in memory: the first object the loader
// lists is the program.
int firstObject(dl_phdr_info* info, size_t, void* out)
{
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD) {
            *static_cast<const void**>(out) = reinterpret_cast<const void*>(info->dlpi_addr
                                                                            + info->dlpi_phdr[i].p_vaddr);
            break;
        }
    return 1;
}
} // namespace

bool keepLibraryLoaded(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return false;
    const void* program = nullptr;
    dl_iterate_phdr(firstObject, &program);
    if (info.dli_fbase == program)
        return true;
    // RTLD_NODELETE on a library already loaded marks it to stay; the
    // reference this takes is never given back.
    return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

QString programFolder(const char* argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists())
        return QFileInfo(self.canonicalFilePath()).absolutePath();
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

PrivateFolder makePrivateFolder(const QString& path)
{
    const QByteArray local = QFile::encodeName(path);
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST)
        return PrivateFolder::CannotCreate;
    const int fd = ::open(local.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return PrivateFolder::NotAFolder;
    struct stat st { };
    PrivateFolder r = PrivateFolder::Ready;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        r = PrivateFolder::OtherOwner;
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        r = PrivateFolder::CannotRestrict;
    ::close(fd);
    return r;
}

OwnFile ownFile(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? OwnFile::Absent : OwnFile::CannotCheck;
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() ? OwnFile::Own : OwnFile::NotOwn;
}

std::optional<QByteArray> readPlainFile(const QString& path, qint64 maxBytes, ReadFailure& why, QString& systemError)
{
    auto failure = [&](ReadFailure f, bool withErrno) -> std::optional<QByteArray> {
        why = f;
        systemError = withErrno ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
        return std::nullopt;
    };
    why = ReadFailure::None;
    systemError.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    if (::lstat(name.constData(), &st) != 0)
        return failure(ReadFailure::Missing, true);
    if (!S_ISREG(st.st_mode))
        return failure(ReadFailure::NotPlain, false);
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put in its place since
    // the check above is refused, not followed or waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(ReadFailure::CannotOpen, true);
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return failure(ReadFailure::NotPlain, false);
    if (st.st_size > maxBytes)
        return failure(ReadFailure::TooLarge, false);
    QByteArray data(qsizetype(maxBytes) + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::read(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(ReadFailure::CannotRead, true);
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes) // grew since it was checked
        return failure(ReadFailure::TooLarge, false);
    data.truncate(done);
    return data;
}

QString serialDeviceOfNumber(int number) { return QStringLiteral("/dev/ttyS%1").arg(number - 1); }

bool isSerialDevice(const QString& device)
{
    // A name without a leading '/' opens under /dev, except "./" and "../",
    // which the serial port takes from the working folder.
    if (device.isEmpty() || device.startsWith(QLatin1String("./")) || device.startsWith(QLatin1String("../")))
        return false;
    const QString path = device.startsWith(u'/') ? device : QStringLiteral("/dev/") + device;
    if (!QDir::cleanPath(path).startsWith(QLatin1String("/dev/")))
        return false;
    // Links such as /dev/serial/by-id/... are fine as long as they lead to
    // a character device under /dev.
    char real[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), real) || std::strncmp(real, "/dev/", 5) != 0)
        return false;
    struct stat st { };
    return ::stat(real, &st) == 0 && S_ISCHR(st.st_mode);
}

std::optional<bool> deviceHungUp(qintptr handle)
{
    pollfd p{int(handle), POLLIN, 0};
    if (p.fd < 0)
        return false;
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

Command rawPrintCommand(const QString& queue)
{
    // CUPS's lp: "-o raw" passes the bytes to the printer unchanged.
    Command c{QStringLiteral("lp"), {}};
    if (!queue.isEmpty())
        c.arguments << QStringLiteral("-d") << queue;
    c.arguments << QStringLiteral("-o") << QStringLiteral("raw");
    return c;
}

PseudoTerminal::~PseudoTerminal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PseudoTerminal::open()
{
    int far = -1;
    char name[256] = {};
    if (openpty(&m_fd, &far, name, nullptr, nullptr) != 0) {
        m_fd = -1;
        return false;
    }
    termios t{};
    tcgetattr(far, &t);
    cfmakeraw(&t);
    tcsetattr(far, TCSANOW, &t);
    ::close(far);
    fcntl(m_fd, F_SETFL, O_NONBLOCK);
    m_name = QString::fromLocal8Bit(name);
    return true;
}

void PseudoTerminal::discardInput()
{
    char dropped[256];
    while (m_fd >= 0 && ::read(m_fd, dropped, sizeof dropped) > 0) { }
}

void PseudoTerminal::sendIfListened(const QByteArray& bytes)
{
    if (m_fd < 0)
        return;
    pollfd p{m_fd, POLLOUT, 0};
    if (::poll(&p, 1, 0) >= 0 && !(p.revents & POLLHUP))
        (void)!::write(m_fd, bytes.constData(), size_t(bytes.size()));
}

qintptr standardInputDescriptor() { return STDIN_FILENO; }

qint64 readStandardInput(char* buffer, qint64 size) { return ::read(STDIN_FILENO, buffer, size_t(size)); }

} // namespace platform

#endif // Q_OS_UNIX
