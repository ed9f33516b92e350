#include "scale/formato.h"
#include "scale/rotinas.h"

#include "db/core/text.h"

#include <exception>
#include <stdexcept>

namespace Rotinas {

QString RepeteCaractere(QChar c, int n) { return n > 0 ? QString(n, c) : QString(); }

QString RetiraEspacos(const QString& texto)
{
    int fim = int(texto.size());
    while (fim > 0 && texto[fim - 1] == u' ')
        --fim;
    int inicio = 0;
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    return texto.mid(inicio, fim - inicio);
}

QString AlinhaDireita(const QString& texto, int largura)
{
    return RepeteCaractere(u' ', largura - int(texto.size())) + RetiraEspacos(texto);
}

QString CompletaZeros(const QString& texto, int largura)
{
    return RepeteCaractere(u'0', largura - int(texto.size())) + RetiraEspacos(texto);
}

QString DigitoModulo11(const QString& digitos, int pesoMaximo, bool restoDireto)
{
    qsizetype invalido = 0;
    const std::optional<int> digito = text::modulo11(digitos, pesoMaximo, restoDireto, &invalido);
    if (!digito)
        throw std::invalid_argument(
            ("'" + QString(digitos[invalido]) + "' is not a valid integer value").toStdString());
    return QString::number(*digito);
}

QString SomenteNumeros(const QString& texto) { return text::digits(texto); }

QString ExtraiUltimoPacote(const QString& inicio, const QString& fim, const QString& texto)
{
    QString resto = texto;
    QString pacote;
    if (inicio.isEmpty() || fim.isEmpty())
        return pacote;
    for (;;) {
        const int i = int(resto.indexOf(inicio)) + 1; // 1-based, 0 when absent
        const int j = int(resto.indexOf(fim)) + 1;
        if (i > 0 && j > 0 && j >= i) {
            pacote = resto.mid(i - 1, j - i + 1);
            resto.remove(0, j);
        } else if (j > 0 && j < i) {
            resto.remove(0, j);
        } else {
            break;
        }
    }
    return pacote;
}

namespace {
// 1-based position of c in s, 0 when absent (a NUL start character, as an
// unset code gives, is simply never found).
int posicao(QChar c, const QString& s) { return int(s.indexOf(c)) + 1; }

void limitaStringLida(TPesagem& p)
{
    if (p.StringLida.size() > TamanhoMaximoStringLida)
        p.StringLida = p.StringLida.right(TamanhoMaximoStringLida);
}

Decimal potencia10(int n)
{
    Decimal r(1);
    for (int k = 0; k < (n < 0 ? -n : n); ++k)
        r = r * Decimal(10);
    return r;
}
} // namespace

void InterpretaStringBalanca(TPesagem& p, const TParametrizacaoPeriferico& r, const QString& texto)
{
    p.EstabilizadoModulo = false;
    p.EstabilizadoSistema = false;
    p.LeuString = false;
    if (r.ArmazenaBuffer)
        p.StringLida += texto;
    else
        p.StringLida = texto;

    const QChar s = QChar(char16_t(r.CaracterInicio));
    const QChar e = QChar(char16_t(r.CaracterFim));
    const QString modelo = r.Balanca.toUpper();
    QString f;
    int i = 0, j = 0;
    if (modelo == QLatin1String("TOLEDO")) {
        f = p.StringLida;
        i = posicao(s, f);
        j = posicao(e, f);
        // An end character ahead of the first start belongs to a frame whose
        // start was lost: drop it and frame again, or the buffer would never
        // frame again and grow with every text.
        if (r.ArmazenaBuffer) {
            while (j > 0 && i > j) {
                p.StringLida.remove(0, j);
                f = p.StringLida;
                i = posicao(s, f);
                j = posicao(e, f);
            }
        }
    } else if (modelo == QLatin1String("LIDER")) {
        f = ExtraiUltimoPacote(QString(s), QString(e), p.StringLida);
        i = posicao(s, f);
        j = posicao(e, f);
    } else {
        limitaStringLida(p);
        return;
    }
    if (i >= j) {
        limitaStringLida(p);
        return;
    }

    Decimal valor(0);
    const QString w = text::copy(f, i + r.PosicoesInicioPeso, r.TamanhoString).trimmed();
    const QString d = SomenteNumeros(w).trimmed();
    // A scale below zero sends a minus sign; its digits alone would read as
    // a positive weight, so such a text gives no reading.
    if (!d.isEmpty() && !w.contains(u'-')) {
        try {
            const auto n = ConverteNumero(d);
            if (n) {
                valor = r.NumeroDecimais >= 0 ? *n / potencia10(r.NumeroDecimais) : *n * potencia10(r.NumeroDecimais);
                p.LeuString = true;
            }
        } catch (const std::exception&) {
            valor = Decimal(0);
        }
    }

    const Decimal& variacao = r.VariacaoVerificacaoPeso;
    if (p.Peso - variacao <= valor && valor <= p.Peso + variacao && valor > Decimal(0))
        ++p.LeiturasIdenticas;
    else
        p.LeiturasIdenticas = 0;
    p.EstabilizadoSistema = p.LeiturasIdenticas >= r.QuantidadeVerificacaoPeso;
    // Judged by the frame itself: the raw text may hold several frames or
    // only the tail of one.
    p.EstabilizadoModulo = text::copy(f, i + r.PosicoesInicioEstab, 1) == r.CaracterEstab && !r.CaracterEstab.isEmpty();
    p.Peso = valor;
    if (const auto tela = FormataMascara(r.MascaraStringPeso, valor))
        p.PesoTela = *tela;
    p.StringLida.clear();
}

} // namespace Rotinas
