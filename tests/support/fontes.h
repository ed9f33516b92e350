#pragma once
// The C++ sources of a tree as the tests that review the code read them:
// every .cpp and .h below a folder, by path relative to the tree's root,
// leaving out build folders, hidden ones (.git, .ci) and the folders given.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace fontes {

struct Fonte {
    QString caminho; // relative to the root
    QString texto;
};

// pasta is relative to raiz (empty: the whole tree); pula holds prefixes
// of relative paths ("tests/").
inline QList<Fonte> daArvore(const QString& raiz, const QString& pasta, const QStringList& pula)
{
    QList<Fonte> out;
    QDirIterator it(pasta.isEmpty() ? raiz : raiz + u'/' + pasta, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(raiz).relativeFilePath(path);
        if (rel.startsWith(QLatin1String("build")) || rel.contains(QLatin1String("/build")) || rel.startsWith(u'.'))
            continue;
        bool pulada = false;
        for (const QString& p : pula)
            pulada = pulada || rel.startsWith(p);
        if (pulada)
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.append({rel, QString::fromUtf8(f.readAll())});
    }
    return out;
}

} // namespace fontes
