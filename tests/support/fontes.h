#pragma once
// The C++ sources of a tree, for the tests that hold every source to a rule
// (engine knowledge in db/ only, constants built at compile time, the line
// width).
#include <QList>
#include <QString>
#include <QStringList>

namespace fontes {

struct Fonte {
    QString caminho; // from the tree's root, with forward slashes
    QString texto;   // UTF-8 decoded, as read
    QStringList linhas() const { return texto.split(u'\n'); }
};

// The .cpp and .h files under raiz/pasta (the whole tree when pasta is
// empty), sorted by path: build folders and hidden entries are not sources,
// and the folders in pular (paths from raiz, "tests/") are left out.
QList<Fonte> sob(const QString& raiz, const QStringList& pular, const QString& pasta = QString());

// The text with comments blanked out, line breaks kept (line numbers stay
// right); string literals are kept.
QString semComentarios(const QString& s);

} // namespace fontes
