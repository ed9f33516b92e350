/*
 * Collects the texts of a tree's .cpp and .h files and blanks out the comments in such a text. The
 * two functions share no state: sob reads files into Fonte records, and semComentarios works on
 * any string, a record's texto included.
 */
#include "support/fontes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

namespace fontes {

QList<Fonte> sob(const QString& raiz, const QStringList& pular, const QString& pasta)
{
    QList<Fonte> achadas;
    QDirIterator it(pasta.isEmpty() ? raiz : raiz + u'/' + pasta, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = QDir(raiz).relativeFilePath(caminho);
        // These are plain text tests on the relative path, so src/buildinfo.h is left out just as
        // build/x.cpp is.
        if (rel.startsWith(QLatin1String("build")) || rel.contains(QLatin1String("/build")) || rel.startsWith(u'.'))
            continue;
        if (std::any_of(pular.begin(), pular.end(), [&](const QString& p) { return rel.startsWith(p); }))
            continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        achadas.push_back({rel, QString::fromUtf8(f.readAll())});
    }
    // QDirIterator promises no order; sorting by path gives the same list on every run.
    std::sort(achadas.begin(), achadas.end(), [](const Fonte& a, const Fonte& b) { return a.caminho < b.caminho; });
    return achadas;
}

// Puts out one character for each one read and keeps line breaks, so an offset or line number in
// the result also holds in s.
QString semComentarios(const QString& s)
{
    QString out;
    out.reserve(s.size());
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const QChar n = i + 1 < s.size() ? s[i + 1] : QChar();
        switch (state) {
        case Code:
            // Both opening characters are consumed at once, so the star of slash-star-slash cannot
            // also close the block.
            if (c == u'/' && (n == u'/' || n == u'*')) {
                state = n == u'/' ? Line : Block;
                out += QLatin1String("  ");
                ++i;
                continue;
            }
            if (c == u'"')
                state = Str;
            else if (c == u'\'')
                state = Chr;
            out += c;
            break;
        case Line:
            if (c == u'\n') {
                state = Code;
                out += c;
            } else
                out += u' ';
            break;
        case Block:
            if (c == u'*' && n == u'/') {
                state = Code;
                out += QLatin1String("  ");
                ++i;
                continue;
            }
            out += c == u'\n' ? c : QChar(u' ');
            break;
        case Str:
        case Chr:
            out += c;
            // The character after a backslash is copied unexamined, so an escaped quote does not
            // end the literal.
            if (c == u'\\' && i + 1 < s.size()) {
                out += n;
                ++i;
                continue;
            }
            if ((state == Str && c == u'"') || (state == Chr && c == u'\''))
                state = Code;
            break;
        }
    }
    return out;
}

} // namespace fontes
