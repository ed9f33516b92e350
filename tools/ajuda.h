#pragma once
// What the programs built on QCommandLineParser (talmo-host, talmo-scale-sim,
// talmo-scale-probe) share: their help in Portuguese, the module's default
// language, and --version. Qt writes its own headings in English when no
// translation of its own is loaded, and none is before the application
// object exists; these are the parser's few fixed words.
#include "talmo_version.h"

#include <QCommandLineParser>
#include <QString>
#include <cstdio>

namespace ajuda {

inline QCommandLineOption opcaoAjuda()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda.")};
}

inline QCommandLineOption opcaoVersao()
{
    return {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Mostra a versão.")};
}

inline QString texto(const QCommandLineParser& p, const QString& programa)
{
    QString t = p.helpText();
    t.replace(QLatin1String("<executable_name>"), programa);
    t.replace(QLatin1String("Usage: "), QLatin1String("Uso: "));
    t.replace(QLatin1String(" [options]"), QStringLiteral(" [opções]"));
    t.replace(QLatin1String("\nOptions:\n"), QStringLiteral("\nOpções:\n"));
    t.replace(QLatin1String("\nArguments:\n"), QLatin1String("\nArgumentos:\n"));
    return t;
}

inline void mostra(const QCommandLineParser& p, const QString& programa)
{
    std::fputs(texto(p, programa).toUtf8().constData(), stdout);
}

inline void mostraVersao(const char* programa) { std::printf("%s %s\n", programa, TALMO_VERSION); }

} // namespace ajuda
