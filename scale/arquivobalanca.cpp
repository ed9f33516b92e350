/*
 * Takes one weight out of the weighing program's text file and then deletes the file.
 * LeArquivoBalanca has leConteudo fetch the bytes under its file-type and size checks, cuts out
 * the first line, converts the weight field and removes the file last, so a failure at an earlier
 * step leaves it on disk. Failures go through one lambda that records the reason, logs it and
 * returns nothing. LeArquivoBalancaOuAvisa wraps this for screens, turning nothing into a warning
 * and an abort.
 */
#include "scale/arquivobalanca.h"

#include "scale/formato.h"
#include "scale/logging.h"
#include "session/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Rotinas {

namespace {

// The file's bytes, at most the limit, or nothing with the reason.
std::optional<QByteArray> leConteudo(const QString& caminho, QString& motivo)
{
#ifdef Q_OS_UNIX
    const QByteArray nome = QFile::encodeName(caminho);
    // lstat describes the link itself, so a link fails the S_ISREG test below even when its target
    // is a regular file.
    struct stat st {};
    if (::lstat(nome.constData(), &st) != 0) {
        motivo = QStringLiteral("não existe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        motivo = QStringLiteral("não é um arquivo comum");
        return std::nullopt;
    }
    // O_NOFOLLOW and O_NONBLOCK: a link or a pipe put in its place since
    // the check above is refused, not followed or waited on.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        motivo = QStringLiteral("não abriu: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    // Closes the descriptor on each return below, whether the read succeeds or not.
    struct Fecha {
        int fd;
        ~Fecha() { ::close(fd); }
    } fecha{fd};
    // Checks the opened descriptor, since the name may have come to point at something else after
    // lstat; st is refilled here, and the size test below relies on that.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        motivo = QStringLiteral("não é um arquivo comum");
        return std::nullopt;
    }
    if (st.st_size > TamanhoMaximoArquivoBalanca) {
        motivo = QStringLiteral("maior que %1 bytes").arg(TamanhoMaximoArquivoBalanca);
        return std::nullopt;
    }
    // One byte more than the limit, so that 4096 bytes read is a full but accepted file while 4097
    // shows that the file is too large.
    QByteArray dados(int(TamanhoMaximoArquivoBalanca) + 1, Qt::Uninitialized);
    qsizetype lidos = 0;
    while (lidos < dados.size()) {
        const ssize_t n = ::read(fd, dados.data() + lidos, size_t(dados.size() - lidos));
        // A signal interrupted the read before data arrived; it is tried again rather than
        // reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            motivo = QStringLiteral("não foi lido: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (n == 0)
            break;
        lidos += n;
    }
    if (lidos > TamanhoMaximoArquivoBalanca) { // grew since it was checked
        motivo = QStringLiteral("maior que %1 bytes").arg(TamanhoMaximoArquivoBalanca);
        return std::nullopt;
    }
    dados.truncate(lidos);
    return dados;
#else
    const QFileInfo info(caminho);
    if (!info.exists() || info.isSymLink() || !info.isFile()) {
        motivo = QStringLiteral("não existe ou não é um arquivo comum");
        return std::nullopt;
    }
    if (info.size() > TamanhoMaximoArquivoBalanca) {
        motivo = QStringLiteral("maior que %1 bytes").arg(TamanhoMaximoArquivoBalanca);
        return std::nullopt;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = f.errorString();
        return std::nullopt;
    }
    QByteArray dados = f.read(TamanhoMaximoArquivoBalanca + 1);
    if (dados.size() > TamanhoMaximoArquivoBalanca) {
        motivo = QStringLiteral("maior que %1 bytes").arg(TamanhoMaximoArquivoBalanca);
        return std::nullopt;
    }
    return dados;
#endif
}

} // namespace

std::optional<LeituraArquivoBalanca> LeArquivoBalanca(const QString& caminho, QString* motivo)
{
    QString porque;
    auto falha = [&](const QString& texto) -> std::optional<LeituraArquivoBalanca> {
        porque = texto;
        if (motivo)
            *motivo = porque;
        qCWarning(lcScale).noquote() << "arquivo da balança" << caminho << "recusado:" << porque;
        return std::nullopt;
    };
    if (caminho.trimmed().isEmpty())
        return falha(QStringLiteral("caminho vazio"));
    const auto dados = leConteudo(caminho, porque);
    if (!dados)
        return falha(porque);
    // Without a line break the whole content is the first line.
    qsizetype fim = dados->indexOf('\n');
    QByteArray primeira = fim < 0 ? *dados : dados->left(fim);
    if (primeira.endsWith('\r'))
        primeira.chop(1);
    LeituraArquivoBalanca r;
    // Latin-1 makes one character of each byte, so positions do not shift on accented text. In
    // "ABC012345" mid(3, 6) takes "012345"; a shorter line yields fewer characters, or none.
    r.linha = QString::fromLatin1(primeira);
    // Characters 4 to 9, counted from 1.
    const auto peso = ConverteNumero(r.linha.mid(3, 6));
    if (!peso)
        return falha(QStringLiteral("sem peso nos caracteres 4 a 9 da primeira linha: \"%1\"").arg(r.linha.left(100)));
    r.peso = *peso;
    if (!QFile::remove(caminho))
        return falha(QStringLiteral("não foi apagado depois de lido"));
    qCDebug(lcScale).noquote() << "arquivo da balança" << caminho << "lido:" << r.peso.toString();
    return r;
}

// msg::abort must not return: no value is returned after it.
LeituraArquivoBalanca LeArquivoBalancaOuAvisa(const QString& caminho)
{
    if (auto r = LeArquivoBalanca(caminho))
        return *r;
    msg::warning(QCoreApplication::translate("Balanca", "Problemas com a balança! Verifique ou tente novamente!"));
    msg::abort();
}

} // namespace Rotinas
