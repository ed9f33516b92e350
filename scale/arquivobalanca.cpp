/*
 * Takes one weight from the small text file that a weighing program leaves on disk.
 * LeArquivoBalanca reads the file within its size limit, cuts the weight out of the first line and
 * deletes the file as its last step, so each earlier failure leaves it in place.
 * LeArquivoBalancaOuAvisa wraps it for screens, turning a failure into a warning and an abort.
 */
#include "scale/arquivobalanca.h"

#include "scale/formato.h"
#include "scale/logging.h"
#include "session/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "platform/platform.h"

namespace Rotinas {

namespace {

// The file's bytes, at most the limit, or nothing with the reason.
std::optional<QByteArray> leConteudo(const QString& caminho, QString& motivo)
{
    platform::ReadFailure falha = platform::ReadFailure::None;
    QString sistema;
    auto dados = platform::readPlainFile(caminho, TamanhoMaximoArquivoBalanca, falha, sistema);
    // motivo is written for failures alone; after a good read it keeps what it had.
    switch (falha) {
    case platform::ReadFailure::None: break;
    case platform::ReadFailure::Missing: motivo = QStringLiteral("não existe: %1").arg(sistema); break;
    case platform::ReadFailure::NotPlain: motivo = QStringLiteral("não é um arquivo comum"); break;
    case platform::ReadFailure::CannotOpen: motivo = QStringLiteral("não abriu: %1").arg(sistema); break;
    case platform::ReadFailure::TooLarge:
        motivo = QStringLiteral("maior que %1 bytes").arg(TamanhoMaximoArquivoBalanca);
        break;
    case platform::ReadFailure::CannotRead: motivo = QStringLiteral("não foi lido: %1").arg(sistema); break;
    }
    return dados;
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
    qsizetype fim = dados->indexOf('\n');
    QByteArray primeira = fim < 0 ? *dados : dados->left(fim);
    if (primeira.endsWith('\r'))
        primeira.chop(1);
    LeituraArquivoBalanca r;
    // Latin-1 makes one character of each byte, so the character positions are byte positions
    // whatever the file holds. For "ABC007230" the cut below takes "007230".
    r.linha = QString::fromLatin1(primeira);
    // Characters 4 to 9, counted from 1.
    const auto peso = ConverteNumero(r.linha.mid(3, 6));
    if (!peso)
        return falha(QStringLiteral("sem peso nos caracteres 4 a 9 da primeira linha: \"%1\"").arg(r.linha.left(100)));
    r.peso = *peso;
    // The weight is given up when the file cannot be deleted, because the next reading would
    // return it again as if it were new.
    if (!QFile::remove(caminho))
        return falha(QStringLiteral("não foi apagado depois de lido"));
    qCDebug(lcScale).noquote() << "arquivo da balança" << caminho << "lido:" << r.peso.toString();
    return r;
}

LeituraArquivoBalanca LeArquivoBalancaOuAvisa(const QString& caminho)
{
    if (auto r = LeArquivoBalanca(caminho))
        return *r;
    msg::warning(QCoreApplication::translate("Balanca", "Problemas com a balança! Verifique ou tente novamente!"));
    // No value is returned after this, so the function relies on msg::abort not coming back.
    msg::abort();
}

} // namespace Rotinas
