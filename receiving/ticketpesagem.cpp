#include "receiving/ticketpesagem.h"

#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/format.h"
#include "receiving/codigoticket.h"

namespace {

constexpr QLatin1StringView kRegua("______________________________________________________");
static_assert(kRegua.size() == 54);

// Ten characters wide: 7,230.00 gets two blanks in front, and a full field covers columns 34 to
// 43, just before the Kg label at 45. A longer text is not cut. The field name is decoded as UTF-8
// because the query's names carry accents, as in "Peso Líquido".
QString peso(const Dataset& q, const char* campo)
{
    const QString texto = format::formatNumber(QStringLiteral("##,###,##0.00"),
                                               q.FieldByName(QString::fromUtf8(campo)).AsDecimal());
    return texto.rightJustified(10, u' ');
}

} // namespace

QString TextoDataTicket(const QVariant& data)
{
    if (db::isNullValue(data))
        return QString();
    if (data.typeId() == QMetaType::QDate)
        return format::dateText(data.toDate());
    const QDateTime dt = data.toDateTime();
    // Midnight counts as having no time, so a weighing at exactly 00:00:00 prints its date alone.
    if (dt.time() == QTime(0, 0))
        return format::dateText(dt.date());
    return format::dateText(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

void RDprint1NewPage(TImpressoraTexto& rd)
{
    const auto negrito = TImpressoraTexto::Negrito;
    rd.Imp(12, 1, QStringLiteral("  Pesagem"), negrito);
    rd.Imp(12, 25, QStringLiteral("Data"), negrito);
    rd.Imp(13, 1, QStringLiteral("Categoria"), negrito);
    rd.Imp(14, 1, QStringLiteral("    Placa"), negrito);
    rd.Imp(15, 1, kRegua, TImpressoraTexto::Normal);
    rd.Imp(16, 20, QStringLiteral("Data"), negrito);
    rd.Imp(16, 28, QStringLiteral("Hora"), negrito);
    rd.Imp(16, 38, QStringLiteral("Peso"), negrito);
    rd.Imp(17, 1, kRegua, TImpressoraTexto::Normal);
    rd.Imp(18, 1, QStringLiteral("Peso Bruto"), negrito);
    rd.Imp(18, 45, QStringLiteral("Kg"), negrito);
    rd.Imp(19, 1, QString(), negrito);
    rd.Imp(20, 1, QStringLiteral("      Tara"), negrito);
    rd.Imp(20, 45, QStringLiteral("Kg"), negrito);
    rd.Imp(21, 1, kRegua, TImpressoraTexto::Normal);
    rd.Imp(22, 1, QStringLiteral("Liquido"), negrito);
    rd.Imp(22, 45, QStringLiteral("Kg"), negrito);
}

void ImprimeValoresTicketPesagem(TImpressoraTexto& rd, const Dataset& q, bool metodoC)
{
    // After PreparaTicketPesagem the default style is compressed too, so what metodoC then changes
    // is the bold net weight.
    const TImpressoraTexto::Estilo valor = metodoC ? TImpressoraTexto::Estilo(TImpressoraTexto::Comprimido)
                                                   : rd.EstiloPadrao();
    const TImpressoraTexto::Estilo liquido = metodoC ? (TImpressoraTexto::Negrito | TImpressoraTexto::Comprimido)
                                                     : rd.EstiloPadrao();

    rd.Imp(12, 11, q.value("ID_PESAGEM_GADO").toString(), valor);
    rd.Imp(12, 31, TextoDataTicket(q.value("Data")), valor);
    rd.Imp(13, 11, QStringLiteral(" "), valor);
    rd.Imp(14, 11, q.value("Placa").toString(), valor);
    rd.Imp(18, 13, TextoDataTicket(q.value("Data Peso Bruto")), valor);
    rd.Imp(18, 34, peso(q, "Peso Bruto"), valor);
    rd.Imp(20, 13, TextoDataTicket(q.value("Data Tara")), valor);
    rd.Imp(20, 34, peso(q, "Tara"), valor);
    rd.Imp(22, 34, peso(q, "Peso Líquido"), liquido);
    const QString observacao = q.value("Observação").toString().left(156);
    rd.Imp(26, 1, observacao.mid(0, 52), valor);
    rd.Imp(27, 1, observacao.mid(52, 52), valor);
    rd.Imp(28, 1, observacao.mid(104, 52), valor);
    rd.Imp(31, 12, q.value("Balanceiro").toString(), valor);
}

void PreparaTicketPesagem(TImpressoraTexto& rd)
{
    rd.setTamanhoPagina(36);
    rd.setColunas(80);
    // The job's default font: 17 characters per inch.
    rd.setEstiloPadrao(TImpressoraTexto::Comprimido);
    rd.OnNovaPagina = [](TImpressoraTexto& r) { RDprint1NewPage(r); };
}

void ImprimeTicketPesagem(TImpressoraTexto& rd, const Dataset& pesagem, bool metodoC)
{
    ImprimeValoresTicketPesagem(rd, pesagem, metodoC);
    // The marks and the code are looked up in the database by this id, not taken from the row, so
    // the id must belong to the row whose values were just printed.
    const QVariant id = pesagem.FieldByName(QStringLiteral("ID_PESAGEM_GADO")).Value();
    ImprimeMarcaDigitado(rd, TicketDigitado::Pesagem, PesosDigitadosTicket(pesagem.Database(), id));
    ImprimeCodigoTicket(rd, LinhaCodigoTicket(pesagem.Database(), TabelaPesagem::PesagemGado, id));
}
