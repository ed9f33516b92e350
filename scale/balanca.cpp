/*
 * Turns the text a scale sends into a weight and a flag that says whether it is stable.
 * geraStringLeitura collects the incoming pieces and cuts out one frame at a time; processarString
 * takes a frame, picks the reading by protocol and updates FPeso, FPesoEstavel and
 * FStringProcessada. The previous weight and the repeat counters live in the object between
 * frames, so frames must be given in the order they arrive. A frame that is refused puts the
 * previous weight and flag back.
 */
#include "scale/balanca.h"

#include "scale/formato.h"
#include "scale/rotinas.h"

#include "db/core/text.h"

#include <exception>

namespace {
QString semQuebras(QString t)
{
    t.remove(u'\r');
    t.remove(u'\n');
    return t;
}

// Removes one occurrence and no more; the checks of protocol 2 rely on this, since a character
// still found afterwards was there twice.
void removePrimeiro(QString& s, QChar c)
{
    const auto i = s.indexOf(c);
    if (i >= 0)
        s.remove(i, 1);
}

// The weight field may hold digits, blanks, one comma and up to two points;
// the comma and the first point are dropped before the check. Returns the
// text to convert, or nothing when the check fails.
std::optional<QString> campoNumerico(QString w)
{
    // "1.234,50" becomes "123450", and LerPeso puts the decimals back through FatorDecimais:
    // divided by 100 for two places it is 1234.50.
    removePrimeiro(w, u',');
    removePrimeiro(w, u'.');
    QString semPonto = w;
    removePrimeiro(semPonto, u'.');
    semPonto.remove(u' ');
    if (Rotinas::SomenteNumeros(w) != semPonto)
        return std::nullopt;
    return w;
}
} // namespace

void TBalanca::mantemAnterior()
{
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

// The divisor for the raw number: 2 places give 100, so 7230 reads as 72.30; -1 gives 0.1, so 723
// reads as 7230; 0 leaves the number alone.
Decimal TBalanca::FatorDecimais() const
{
    Decimal f(1);
    const int n = FCasasDecimaisPeso < 0 ? -FCasasDecimaisPeso : FCasasDecimaisPeso;
    for (int i = 0; i < n; ++i)
        f = f * Decimal(10);
    if (FCasasDecimaisPeso < 0)
        f = Decimal(1) / f;
    return f;
}

// The position counts characters after the line breaks are taken out, as the weight's position
// does.
QString TBalanca::LerCaracterEstabilizacao(const QString& texto) const
{
    return text::copy(semQuebras(texto), FPosicaoCaracterEstabilizacao, 1);
}

// A field that cannot be read yields the previous weight, not an error, so processarString sees it
// as a repeat of the last reading.
Decimal TBalanca::LerPeso(const QString& texto) const
{
    const QString t = semQuebras(texto);
    const auto w = campoNumerico(text::copy(t, FPosicaoInicioPeso, FTamanhoPeso));
    if (!w)
        return FPesoAnterior;
    // The workstation's number format: a point left over is no decimal mark.
    const auto n = Rotinas::ConverteNumero(*w);
    if (!n)
        return FPesoAnterior;
    return *n / FatorDecimais();
}

// The sequence number has no fixed width: it runs up to the first blank, and the weight is taken
// to start right after it. For "12 007230" with the indicator at 1, its size is 3 and the weight
// starts at 4. This moves FPosicaoInicioPeso, so it has to run before LerPeso on the same frame.
Decimal TBalanca::LerSequenciaPesagem(const QString& texto)
{
    const QString t = semQuebras(texto);
    const QString x = text::copy(t, FPosicaoInicioIndicadorPesagem, int(t.size()));
    FTamanhoIndicadorPesagem = qint16(x.indexOf(u' ') + 1);
    FPosicaoInicioPeso = qint16(FTamanhoIndicadorPesagem + FPosicaoInicioIndicadorPesagem);
    const auto y = campoNumerico(text::copy(t, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem));
    if (!y)
        return vSeqPesagemAnterior;
    const auto n = Rotinas::ConverteNumero(*y);
    return n ? *n : vSeqPesagemAnterior;
}

Decimal TBalanca::LerPesoProtocolo2(const QString& texto)
{
    QString t = semQuebras(texto);
    removePrimeiro(t, u'[');
    removePrimeiro(t, u']');
    t.replace(u'.', Rotinas::SeparadorDecimal);
    const QChar primeiro = t.isEmpty() ? QChar() : t[0];
    // A leading digit or minus sign marks a stable weight; a U, or anything else, an unstable one.
    // With the point as decimal mark, "[U7.230]" gives 7.230, not stable.
    FPesoEstavel = primeiro == u'-' || (primeiro >= u'0' && primeiro <= u'9');
    if (primeiro == u'U')
        t.remove(0, 1);
    const auto n = Rotinas::ConverteNumero(t);
    if (!n)
        return FPesoAnterior;
    if (*n != FPesoAnterior)
        QuantidadeVezesPesoVerificado = 0;
    else
        ++QuantidadeVezesPesoVerificado;
    // Without the stability character in use, the sign at the front is not enough: the weight must
    // also have repeated the configured number of times.
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    // FPeso still holds the weight from before this frame. processarString goes back to it while
    // the new one is unconfirmed.
    FPesoAnterior = FPeso;
    return *n;
}

void TBalanca::processarString(const QVariant& texto) { processarString(texto.toString()); }

void TBalanca::processarString(const QString& texto)
{
    FStringProcessada = false;
    // The length is compared with the line breaks still in the text, so FTamanhoBuffer must count
    // them.
    if (FTamanhoBuffer > 0 && texto.size() != FTamanhoBuffer) {
        mantemAnterior();
        return;
    }
    if (FFormaEnvioPeso == 1) {
        const Decimal s = LerSequenciaPesagem(texto);
        // A new sequence number opens a new weighing. Its first frame gives zero, flagged stable,
        // and its weight is not read; the next frame with the same number goes on to the reading
        // below.
        if (s != vSeqPesagemAnterior) {
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = Decimal(0);
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = s;
            return;
        }
    }
    if (FProtocoloCapturaPeso == 2) {
        // This copy serves the checks alone; LerPesoProtocolo2 gets the text as it came. A second
        // bracket of a kind, a second point, a second U, or a U that is not in front refuses the
        // frame.
        QString t = texto;
        removePrimeiro(t, u'[');
        removePrimeiro(t, u']');
        if (t.contains(u'[') || t.contains(u']')) {
            mantemAnterior();
            return;
        }
        removePrimeiro(t, u'.');
        if (t.contains(u'.')) {
            mantemAnterior();
            return;
        }
        if (t.indexOf(u'U') > 0) {
            mantemAnterior();
            return;
        }
        removePrimeiro(t, u'U');
        if (t.contains(u'U')) {
            mantemAnterior();
            return;
        }
        FStringProcessada = true;
    }
    try {
        if (FProtocoloCapturaPeso != 2) {
            FPeso = LerPeso(texto);
            // Compared before FPesoAnterior is overwritten below. After a change the count
            // restarts at 0, so with FQuantidadeVerificacoesPeso at 3 a new weight turns stable on
            // its fourth equal reading.
            if (FPeso == FPesoAnterior)
                ++QuantidadeVezesPesoVerificado;
            else
                QuantidadeVezesPesoVerificado = 0;

            if (FFormaEnvioPeso == 1)
                FPesoEstavel = true;
            // Without a stability character nothing can match it: a text too
            // short to reach its position would otherwise declare the
            // previous weight stable.
            else if (FUtilizaEstabilizacaoBalanca == 1 && !FCaracterPesoEstavel.isEmpty()
                     && LerCaracterEstabilizacao(texto) == FCaracterPesoEstavel)
                FPesoEstavel = true;
            else if (FUtilizaEstabilizacaoBalanca != 0)
                FPesoEstavel = false;
            else
                FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;

            // With a count of 0, readings can never decide.
            if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
                FPesoEstavel = false;
            // Comes after the other rules because it overrides them all.
            if (FUtilizaProtocoloPrt1)
                FPesoEstavel = true;
            // These two are what mantemAnterior restores when a later frame is refused.
            FPesoAnterior = FPeso;
            FPesoEstavelAnterior = FPesoEstavel;
        } else {
            FPeso = LerPesoProtocolo2(texto);
        }

        // A protocol 2 weight is accepted on its third equal reading in a row. Going from 100 to
        // 200, the first two readings of 200 put FPeso back to 100 and leave the frame
        // unprocessed; the third brings the count to 2 and 200 stays.
        if (FProtocoloCapturaPeso == 2) {
            if (FPeso == FPesoAnteriorChecagem)
                ++QuantidadeChecagemPeso;
            else
                QuantidadeChecagemPeso = 0;
            FPesoAnteriorChecagem = FPeso;
            if (QuantidadeChecagemPeso >= 2) {
                FStringProcessada = true;
            } else {
                FPeso = FPesoAnterior;
                FPesoEstavelAnterior = FPesoEstavel;
                FStringProcessada = false;
            }
        } else {
            FStringProcessada = true;
        }
    } catch (const std::exception&) {
        mantemAnterior();
    }
}

// Returns at most one frame per call, without its start character, or an empty text while none is
// complete. With a size of 5 and "*" as start, "xx*12345y" returns "12345" and keeps "y" for the
// next call.
QString TBalanca::geraStringLeitura(const QString& pedaco)
{
    QString resultado;
    try {
        FStringSerial += pedaco;
        const int l = FTamanhoBuffer > 0 ? FTamanhoBuffer : 25;
        if (FStringSerial.size() >= l) {
            const int a = int(FStringSerial.indexOf(QChar(char16_t(FCaracterInicioString)))) + 1;
            if (a > 0) {
                const QString depois = FStringSerial.mid(a, l);
                if (depois.size() < l) {
                    // The frame is still incomplete: what precedes the start character is dropped,
                    // and the character itself stays so that the next piece can complete the
                    // frame.
                    FStringSerial.remove(0, a - 1);
                } else {
                    resultado = depois;
                    FStringSerial.remove(0, l + a);
                }
            }
        }
        // Limits what piles up when no start character arrives; the newest 200 characters are
        // kept.
        if (FStringSerial.size() > 200)
            FStringSerial = FStringSerial.right(200);
    } catch (const std::exception&) {
        FStringSerial.clear();
        resultado.clear();
    }
    return resultado;
}
