#pragma once
// Reads ESC/P bytes the way a dot-matrix printer would and says where each
// character lands: page, line, physical column on the job's grid, bold,
// condensed. The printer modelled is the strict one: emphasised print
// cancels condensed (as on nine-pin printers), a line feed that reaches the
// form length moves to the next form.
#include "forms/base/impressoratexto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace escp {

struct Caractere {
    int pagina = 1; // the form it is printed on
    int linha = 1;  // from 1
    int x = 0;      // from the left margin, in 1/120 inch
    char c = ' ';
    bool negrito = false;
    bool comprimido = false;
    bool operator==(const Caractere&) const = default;
};

struct Impressao {
    int tamanhoForm = 66;          // lines, from ESC C
    bool formAntesDoTexto = false; // ESC C came before the first character
    int forms = 0;                 // forms fed (form feeds and line feeds past the form's end)
    QList<Caractere> caracteres;
    QStringList erros; // what the reader did not understand
};

inline Impressao le(const QByteArray& b)
{
    Impressao r;
    bool condensado = false, enfatizado = false, duplo = false;
    int linha = 1, pagina = 1, x = 0;
    bool houveTexto = false;
    for (int i = 0; i < b.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == 0x1b) {
            if (i + 1 >= b.size()) {
                r.erros << "ESC at the end";
                break;
            }
            const char op = b[++i];
            switch (op) {
            case '@': condensado = enfatizado = duplo = false; break;
            case '2': break;
            case 'P': break;
            case 'E': enfatizado = true; break;
            case 'F': enfatizado = false; break;
            case 'G': duplo = true; break;
            case 'H': duplo = false; break;
            case 'C':
                r.tamanhoForm = static_cast<unsigned char>(b.at(++i));
                if (!houveTexto)
                    r.formAntesDoTexto = true;
                break;
            case '$': {
                const int n = static_cast<unsigned char>(b.at(i + 1)) + 256 * static_cast<unsigned char>(b.at(i + 2));
                i += 2;
                x = 2 * n;
                break;
            }
            default: r.erros << QStringLiteral("ESC %1").arg(op); break;
            }
            continue;
        }
        switch (c) {
        case 0x0f: condensado = true; continue;
        case 0x12: condensado = false; continue;
        case '\r': x = 0; continue;
        case '\n':
            x = 0; // not needed by the job, which sends CR first
            if (++linha > r.tamanhoForm) {
                linha = 1;
                ++pagina;
                ++r.forms;
            }
            continue;
        case 0x0c:
            linha = 1;
            x = 0;
            ++pagina;
            ++r.forms;
            continue;
        default: break;
        }
        if (c < 0x20 || c > 0x7e) {
            r.erros << QStringLiteral("byte %1").arg(int(c));
            continue;
        }
        const bool estreito = condensado && !enfatizado;
        if (c != ' ') {
            houveTexto = true;
            r.caracteres << Caractere{pagina, linha, x, char(c), enfatizado || duplo, estreito};
        }
        x += estreito ? 7 : 12;
    }
    return r;
}

// What the grid of a job says the printer should draw: every piece of text
// (non-blank characters of one style) starting on its cell at the job's
// pitch (7/120 inch compressed, 12/120 otherwise) and going on at its own
// pitch, bold as laid out, condensed when the job or the piece is.
inline QList<Caractere> esperado(const TImpressoraTexto& rd)
{
    const bool grade = rd.EstiloPadrao() & TImpressoraTexto::Comprimido;
    const int passo = grade ? 7 : 12;
    QList<Caractere> r;
    for (int p = 1; p <= rd.Paginas(); ++p) {
        const auto& pg = rd.pagina(p);
        for (int l = 0; l < int(pg.size()); ++l)
            for (int c = 0; c < pg[l].caracteres.size(); ++c) {
                const QChar ch = pg[l].caracteres[c];
                if (ch == u' ')
                    continue;
                const auto e = pg[l].estilos[c];
                const bool condensado = grade || bool(e & TImpressoraTexto::Comprimido);
                int inicio = c;
                while (inicio > 0 && pg[l].caracteres[inicio - 1] != u' ' && pg[l].estilos[inicio - 1] == e)
                    --inicio;
                r << Caractere{p,
                               l + 1,
                               inicio * passo + (c - inicio) * (condensado ? 7 : 12),
                               char(ch.toLatin1()),
                               bool(e & TImpressoraTexto::Negrito),
                               condensado};
            }
    }
    return r;
}

inline QString texto(const Caractere& c)
{
    return QStringLiteral("p%1 l%2 x%3 '%4'%5%6")
        .arg(c.pagina)
        .arg(c.linha)
        .arg(c.x)
        .arg(QChar(c.c))
        .arg(c.negrito ? " bold" : "")
        .arg(c.comprimido ? " cond" : "");
}

// The first difference between what was printed and what was laid out, or
// an empty text when they agree.
inline QString diferenca(const QList<Caractere>& impresso, const QList<Caractere>& grade)
{
    for (int i = 0; i < std::max(impresso.size(), grade.size()); ++i) {
        if (i >= impresso.size())
            return QStringLiteral("missing: ") + texto(grade[i]);
        if (i >= grade.size())
            return QStringLiteral("extra: ") + texto(impresso[i]);
        if (!(impresso[i] == grade[i]))
            return QStringLiteral("printed ") + texto(impresso[i]) + QStringLiteral(", laid out ") + texto(grade[i]);
    }
    return QString();
}

} // namespace escp
