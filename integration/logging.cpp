/*
 * Keeps the context that log lines mention and writes the module's lines. EscopoLog sets order,
 * invoice and webhook id for the current thread, and textoContextoLog turns them into a suffix.
 * instala reads the settings and makes escreve the Qt message handler, which writes "talmo."
 * categories to the error output and, if switched on, to a rotated file, and passes other lines to
 * the previous handler. The handler's state is one Saida object whose mutex guards the file.
 */
#include "integration/logging.h"

#include "session/library.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>

// Debug and info lines stay off unless a logging rule enables them. The "talmo." prefix is what
// makes escreve treat the lines as its own.
Q_LOGGING_CATEGORY(lcIntegration, "talmo.integration", QtWarningMsg)

namespace integracao {

namespace {
// One context per thread, so exchanges running side by side do not mix. A new thread starts with
// an empty context and does not inherit its creator's.
thread_local ContextoLog t_contexto;
} // namespace

// The old context is copied before anything changes. Inside a scope with order 15, a scope naming
// only invoice 8 logs both, and when it ends only order 15 is left. An empty field cannot clear an
// outer value.
EscopoLog::EscopoLog(const ContextoLog& contexto) : m_anterior(t_contexto)
{
    if (!contexto.ordem.isEmpty())
        t_contexto.ordem = contexto.ordem;
    if (!contexto.nota.isEmpty())
        t_contexto.nota = contexto.nota;
    if (!contexto.webhookId.isEmpty())
        t_contexto.webhookId = contexto.webhookId;
}

// Restores the whole context, so scopes on a thread must end in the reverse order of their
// creation, as local variables do.
EscopoLog::~EscopoLog() { t_contexto = m_anterior; }

ContextoLog contextoLog() { return t_contexto; }

// Each part starts with a space, so the text can be appended straight to a message; it is empty
// when nothing is set.
QString textoContextoLog()
{
    QString s;
    if (!t_contexto.ordem.isEmpty())
        s += QStringLiteral(" ordem=") + t_contexto.ordem;
    if (!t_contexto.nota.isEmpty())
        s += QStringLiteral(" nota=") + t_contexto.nota;
    if (!t_contexto.webhookId.isEmpty())
        s += QStringLiteral(" webhook-id=") + t_contexto.webhookId;
    return s;
}

} // namespace integracao

namespace diagnostico {

namespace {

struct Saida {
    QMutex mutex;
    bool instalado = false;
    QtMessageHandler anterior = nullptr;
    bool arquivoLigado = false;
    QString caminho;
    qint64 tamanhoMaximo = 1024 * 1024;
    int arquivos = 5;
    QFile arquivo;
    QString estacao; // named on the scales' lines

    // A library unloaded with its handler still installed would leave Qt
    // calling code that is gone.
    ~Saida()
    {
        if (instalado)
            qInstallMessageHandler(anterior);
    }
};

// Created on first use, so a message logged early still finds it ready.
Saida& saida()
{
    static Saida s;
    return s;
}

const char* nomeTipo(QtMsgType tipo)
{
    switch (tipo) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "debug";
}

// A relative XDG_STATE_HOME is ignored, as the XDG base directory rules require.
QString pastaEstado()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/talmo");
}

// Keeps talmo.log, talmo.log.1 ... talmo.log.N-1, the oldest dropped.
void gira(Saida& s)
{
    // Files move from the oldest to the newest because QFile::rename does not overwrite. With
    // arquivos = 5: .4 is deleted, .3 becomes .4, .2 becomes .3, .1 becomes .2 and the current
    // file .1. With 1 the current file is simply deleted.
    s.arquivo.close();
    QFile::remove(s.caminho + u'.' + QString::number(s.arquivos - 1));
    for (int i = s.arquivos - 2; i >= 1; --i)
        QFile::rename(s.caminho + u'.' + QString::number(i), s.caminho + u'.' + QString::number(i + 1));
    if (s.arquivos > 1)
        QFile::rename(s.caminho, s.caminho + QStringLiteral(".1"));
    else
        QFile::remove(s.caminho);
}

bool abre(Saida& s)
{
    if (s.arquivo.isOpen())
        return true;
    s.arquivo.setFileName(s.caminho);
    // The lines name orders and invoices: the user's own.
    if (!s.arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    // Set after each opening, since rotation makes a new file.
    s.arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void escreve(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    Saida& s = saida();
    const char* categoria = contexto.category ? contexto.category : "default";
    if (qstrncmp(categoria, "talmo.", 6) != 0) {
        if (s.anterior) {
            s.anterior(tipo, contexto, texto);
            return;
        }
        std::fprintf(stderr, "%s\n", qPrintable(texto));
        std::fflush(stderr);
        return;
    }
    const QByteArray linha = formataLinha(tipo, categoria, texto).toUtf8() + '\n';
    // Taken after the line is formatted and only for the module's own lines. The mutex is not
    // recursive: logging to a "talmo." category while it is held would block the thread on itself.
    QMutexLocker lock(&s.mutex);
    std::fwrite(linha.constData(), 1, size_t(linha.size()), stderr);
    std::fflush(stderr);
    if (s.arquivoLigado && abre(s)) {
        // Rotates before writing, so the limit is not passed: with 1048576 bytes allowed, a file
        // of 1048500 and a line of 100 rotates first. The test for a non-empty file lets a line
        // longer than the limit be written to a fresh file.
        if (s.arquivo.size() + linha.size() > s.tamanhoMaximo && s.arquivo.size() > 0) {
            gira(s);
            if (!abre(s))
                return;
        }
        s.arquivo.write(linha);
        s.arquivo.flush();
    }
}

} // namespace

QString formataLinha(QtMsgType tipo, const char* categoria, const QString& texto)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Qt's ISO format writes an offset only for a time that carries one explicitly; a plain local
    // time would be printed without it.
    QString linha = agora.toOffsetFromUtc(agora.offsetFromUtc()).toString(Qt::ISODateWithMs) + u' '
        + QLatin1String(categoria) + u' ' + QLatin1String(nomeTipo(tipo)) + QStringLiteral(": ") + texto;
    if (qstrcmp(categoria, "talmo.scale") == 0) {
        const QString estacao = saida().estacao;
        if (!estacao.isEmpty())
            linha += QStringLiteral(" estacao=") + estacao;
    }
    return linha;
}

// May be called again to reread the settings: the open file is closed and the next line opens it
// anew. The handler itself goes in only once, otherwise escreve would become its own previous
// handler and call itself without end.
void instala()
{
    Saida& s = saida();
    {
        QMutexLocker lock(&s.mutex);
        QSettings ini(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("talmo"),
                      QStringLiteral("recebimento"));
        ini.beginGroup(QStringLiteral("diagnostico"));
        const bool ligado = ini.value(QStringLiteral("arquivo"), false).toBool();
        const qint64 kb = ini.value(QStringLiteral("tamanho_kb"), 1024).toLongLong();
        const int arquivos = ini.value(QStringLiteral("arquivos"), 5).toInt();
        // Out-of-range settings are pulled in: a size of 0 or text that is no number becomes 1 KB,
        // 0 files become 1, and 500 become 100.
        s.tamanhoMaximo = qMax<qint64>(kb, 1) * 1024;
        s.arquivos = qBound(1, arquivos, 100);
        if (s.arquivo.isOpen())
            s.arquivo.close();
        s.arquivoLigado = false;
        s.caminho.clear();
        if (ligado) {
            const QString pasta = pastaEstado();
            // If the folder cannot be made the file stays off and lines go to the error output
            // alone.
            if (QDir().mkpath(pasta)) {
                QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                s.caminho = pasta + QStringLiteral("/talmo.log");
                s.arquivoLigado = true;
            }
        }
        if (s.estacao.isEmpty())
            s.estacao = NomeComputador();
        if (s.instalado)
            return;
        s.instalado = true;
    }
    s.anterior = qInstallMessageHandler(escreve);
}

void desinstala()
{
    Saida& s = saida();
    QMutexLocker lock(&s.mutex);
    if (!s.instalado)
        return;
    qInstallMessageHandler(s.anterior);
    s.instalado = false;
    s.anterior = nullptr;
    s.arquivo.close();
}

QString arquivoLog()
{
    Saida& s = saida();
    QMutexLocker lock(&s.mutex);
    return s.arquivoLigado ? s.caminho : QString();
}

} // namespace diagnostico
