/*
 * Builds the weighing ticket of a cattle receipt in one of three layouts. MontaTicketRecebimento
 * drives the order of work: count the pen weighings, size the page, hook the labels, open the job,
 * ask the caller whether to go on, then print values, marks and code. The page size has to be
 * known before the job opens, which is why the pens and the code are read first. Labels and values
 * are printed by separate functions that agree just on line and column numbers, so each pair must
 * be changed together.
 */
#include "receiving/ticketrecebimento.h"

#include "db/core/text.h"
#include "db/dataset/dataset.h"
#include "db/dataset/format.h"
#include "receiving/codigoticket.h"
#include "receiving/ticketpesagem.h"

// The inner join gives no row for a weighing that no receipt refers to. The gross and tare times
// come out as ready text, date and time in separate columns, and are printed as they are; DATA
// stays a date and goes through TextoDataTicket.
constinit const text::Literal kTicketRecebimento(
    u"SELECT PG.ID_PESAGEM_GADO,\n"
    "       PG.DATA,\n"
    "       RG.PLACA_CAMINHAO AS PLACA,\n"
    "       PG.PESO_BRUTO,\n"
    "       PG.TARA,\n"
    "       PG.PESO_LIQUIDO,\n"
    "       RG.OBSERVACAO,\n"
    "       to_char(PG.DATA_PESO_BRUTO, 'DD/MM/YYYY') AS DATA_PESO_BRUTO,\n"
    "       to_char(PG.DATA_PESO_BRUTO, 'HH24:MI') AS \"HORÁRIO PESO BRUTO\",\n"
    "       to_char(PG.DATA_TARA, 'DD/MM/YYYY') AS DATA_TARA,\n"
    "       to_char(PG.DATA_TARA, 'HH24:MI') AS \"HORÁRIO TARA\"\n"
    "  FROM TALMO_PEC.RECEBIMENTO_GADO RG\n"
    "  JOIN TALMO_PEC.PESAGEM_GADO PG ON PG.ID_PESAGEM_GADO = RG.ID_PESAGEM_GADO\n"
    " WHERE PG.ID_PESAGEM_GADO = :ID_PESAGEM_GADO");

// The row columns are all grouped on; the key among them makes each group
// one weighing.
constinit const QLatin1StringView kPesagensCurralRecebimento(
    "SELECT SUM(CASE WHEN lap.tipo_pesagem = 'V' THEN COALESCE(lap.peso, 0) ELSE 0 END) AS peso_vivo,\n"
    "       lap.id_lote_abate_pesagem,\n"
    "       lap.id_lote_abate_curral,\n"
    "       lap.id_item_recebimento_gado,\n"
    "       lap.numero_curral,\n"
    "       lap.quantidade,\n"
    "       lap.peso,\n"
    "       lap.tara,\n"
    "       lap.manual,\n"
    "       lap.tipo_pesagem,\n"
    "       lap.data_criacao,\n"
    "       lap.usuario_criacao,\n"
    "       SUM(lap.peso) OVER () AS total_peso,\n"
    "       SUM(lap.quantidade) OVER () AS total_quantidade\n"
    "  FROM talmo_pec.lote_abate_pesagem lap\n"
    "  JOIN talmo_pec.item_recebimento_gado irg ON irg.id_item_recebimento_gado = lap.id_item_recebimento_gado\n"
    " WHERE irg.id_recebimento_gado = :id_recebimento_gado\n"
    " GROUP BY lap.id_lote_abate_pesagem, lap.id_lote_abate_curral, lap.id_item_recebimento_gado, lap.numero_curral,\n"
    "          lap.quantidade, lap.peso, lap.tara, lap.manual, lap.tipo_pesagem, "
    "lap.data_criacao, lap.usuario_criacao\n"
    " ORDER BY lap.id_lote_abate_pesagem DESC");

namespace {

using E = TImpressoraTexto;

constexpr QLatin1StringView kFormatoPeso("##,###,##0.00");
constexpr QLatin1StringView kFormatoInteiro("##,###,##0");
constexpr QLatin1StringView kTracos("----------------------------------------");
// The rules span the full width of the 40-column ticket.
static_assert(kTracos.size() == 40);

QString numero(const Dataset& q, const char* campo, const QString& formato)
{
    return format::formatNumber(formato, q.FieldByName(QString::fromUtf8(campo)).AsDecimal());
}

QString texto(const Dataset& q, const char* campo) { return q.FieldByName(QString::fromUtf8(campo)).AsString(); }

// Leading blanks line the labels up on their right: "  Pesagem" and "    Placa" end at column 9
// like "Categoria", and valoresA starts its values at column 12.
void cabecalhoA(TImpressoraTexto& rd)
{
    const E::Estilo rotulo = E::Negrito | E::Comprimido;
    const E::Estilo linha = E::Comprimido;
    rd.Imp(5, 1, QStringLiteral("  Pesagem"), rotulo);
    rd.Imp(5, 25, QStringLiteral("Data"), rotulo);
    rd.Imp(6, 1, QStringLiteral("Categoria"), rotulo);
    rd.Imp(7, 1, QStringLiteral("    Placa"), rotulo);
    rd.Imp(8, 1, QString(75, u'_'), linha);
    rd.Imp(9, 10, QStringLiteral("Data"), rotulo);
    rd.Imp(9, 16, QStringLiteral("Hora"), rotulo);
    rd.Imp(9, 36, QStringLiteral("Peso"), rotulo);
    rd.Imp(10, 1, QString(76, u'_'), linha);
    rd.Imp(11, 1, QStringLiteral("Peso Bruto"), rotulo);
    rd.Imp(11, 45, QStringLiteral("Kg"), rotulo);
    rd.Imp(12, 1, QString(), linha);
    rd.Imp(13, 1, QStringLiteral("      Tara"), rotulo);
    rd.Imp(13, 45, QStringLiteral("Kg"), rotulo);
    rd.Imp(14, 1, QString(76, u'_'), linha);
    rd.Imp(15, 1, QStringLiteral("Liquido"), rotulo);
    rd.Imp(15, 45, QStringLiteral("Kg"), rotulo);
}

// Labels of layout B and of the default one. The left labels end at column 11, from "Peso Bruto:"
// at column 1 to "Placa:" at column 6, and the values beside them start at 13.
void cabecalho40(TImpressoraTexto& rd)
{
    rd.Imp(4, 1, kTracos, E::Normal);
    rd.Imp(5, 4, QStringLiteral("Pesagem:"), E::Negrito);
    rd.ImpD(5, 30, QStringLiteral("Data:"), E::Negrito);
    rd.ImpD(6, 30, QStringLiteral("Hora:"), E::Negrito);
    rd.Imp(7, 1, kTracos, E::Normal);
    rd.Imp(8, 6, QStringLiteral("Placa:"), E::Negrito);
    rd.Imp(9, 1, kTracos, E::Normal);
    rd.Imp(10, 1, QString(), E::Normal);
    rd.Imp(11, 1, QStringLiteral("Peso Bruto:"), E::Negrito);
    rd.Imp(12, 7, QStringLiteral("Tara:"), E::Negrito);
    rd.ImpD(13, 40, QString(12, u'-'), E::Normal);
    rd.Imp(14, 4, QStringLiteral("Liquido:"), E::Negrito);
}

void valoresA(TImpressoraTexto& rd, const Dataset& q)
{
    const E::Estilo valor = E::Comprimido;
    // Weights right-aligned in 10 characters, starting at column 35.
    const auto peso = [&q](const char* campo) { return numero(q, campo, kFormatoPeso).rightJustified(10, u' '); };
    rd.Imp(5, 12, texto(q, "ID_PESAGEM_GADO"), valor);
    rd.Imp(5, 32, TextoDataTicket(q.FieldByName(QStringLiteral("DATA")).Value()), valor);
    rd.Imp(6, 12, QStringLiteral(" "), valor);
    rd.Imp(7, 12, texto(q, "PLACA"), valor);
    rd.Imp(11, 15, texto(q, "DATA_PESO_BRUTO"), valor);
    rd.Imp(11, 26, texto(q, "HORÁRIO PESO BRUTO"), valor);
    // The date fills columns 15 to 24 and the time starts at 26, so this blank is the gap between
    // them at column 25.
    rd.Imp(11, 25, QStringLiteral(" "), valor);
    rd.Imp(11, 35, peso("PESO_BRUTO"), valor);
    rd.Imp(13, 15, texto(q, "DATA_TARA"), valor);
    rd.Imp(13, 26, texto(q, "HORÁRIO TARA"), valor);
    rd.Imp(13, 25, QStringLiteral(" "), valor);
    rd.Imp(13, 35, peso("TARA"), valor);
    rd.Imp(15, 35, peso("PESO_LIQUIDO"), E::Negrito | E::Comprimido);
    // The note is printed whole on one line, without the cutting into pieces that the truck
    // weighing ticket does.
    rd.Imp(19, 1, texto(q, "OBSERVACAO"), valor);
}

// The pens' lines from line 19; returns the line after the totals.
int currais(TImpressoraTexto& rd, Dataset& c)
{
    rd.Imp(15, 1, kTracos, E::Normal);
    rd.Imp(16, 1, QString(), E::Normal);
    rd.ImpD(17, 8, QStringLiteral("Local"), E::Negrito);
    rd.ImpD(17, 23, QStringLiteral("Quantidade"), E::Negrito);
    rd.ImpD(17, 41, QStringLiteral("Peso Liquido"), E::Negrito);
    rd.Imp(18, 1, kTracos, E::Normal);
    int linha = 19;
    for (c.First(); !c.Eof(); c.Next()) {
        rd.ImpD(linha, 8, numero(c, "numero_curral", kFormatoInteiro), E::Normal);
        rd.ImpD(linha, 23, numero(c, "quantidade", kFormatoInteiro), E::Normal);
        rd.ImpD(linha, 40, numero(c, "peso", kFormatoPeso), E::Normal);
        ++linha;
    }
    rd.ImpD(linha, 23, QString(10, u'-'), E::Normal);
    rd.ImpD(linha, 40, QString(12, u'-'), E::Normal);
    ++linha;
    // The loop leaves the query past its last row. The totals are repeated on every row, so going
    // back to the first is enough to read them; the caller has checked that there is one.
    c.First();
    rd.ImpD(linha, 23, numero(c, "total_quantidade", kFormatoInteiro), E::Negrito);
    rd.ImpD(linha, 40, numero(c, "total_peso", kFormatoPeso), E::Negrito);
    return linha + 1;
}

void valores40(TImpressoraTexto& rd, const Dataset& q, Dataset* c)
{
    rd.Imp(5, 13, texto(q, "ID_PESAGEM_GADO"), E::Normal);
    // In the 40-column layouts the date and hour at the top are those of the tare, while layout A
    // prints the weighing's DATA there.
    rd.ImpD(5, 41, texto(q, "DATA_TARA"), E::Normal);
    rd.ImpD(6, 41, texto(q, "HORÁRIO TARA"), E::Normal);
    rd.Imp(8, 13, texto(q, "PLACA"), E::Normal);
    rd.ImpD(11, 40, numero(q, "PESO_BRUTO", kFormatoPeso), E::Normal);
    rd.ImpD(12, 40, numero(q, "TARA", kFormatoPeso), E::Normal);
    rd.ImpD(14, 40, numero(q, "PESO_LIQUIDO", kFormatoPeso), E::Negrito);
    int linha = 15;
    if (c && c->Active() && !c->IsEmpty())
        linha = currais(rd, *c);
    // Paper to tear the ticket off.
    for (int i = 0; i < 9; ++i)
        rd.Imp(linha + i, 1, QString(), E::Normal);
}

} // namespace

// The comparison is exact apart from the blanks at the ends: " LAYOUT_B " gives B, while
// "layout_b", an empty text or an unknown name gives the default layout.
LayoutTicketRecebimento LayoutTicketDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t == QLatin1String("LAYOUT_A"))
        return LayoutTicketRecebimento::A;
    if (t == QLatin1String("LAYOUT_B"))
        return LayoutTicketRecebimento::B;
    return LayoutTicketRecebimento::Padrao;
}

void PreparaTicketRecebimento(TImpressoraTexto& rd, LayoutTicketRecebimento layout, int pesagensCurral)
{
    rd.setTamanhoPagina(25);
    rd.setColunas(80);
    rd.setEstiloPadrao(layout == LayoutTicketRecebimento::A ? E::Estilo(E::Comprimido) : E::Estilo(E::Normal));
    if (layout != LayoutTicketRecebimento::B)
        return;
    rd.setColunas(40);
    // Titles, dashes, totals and their dashes around the pen lines.
    rd.setTamanhoPagina(23 + (pesagensCurral > 0 ? pesagensCurral + 6 : 0));
}

// The default layout shares the 40-column labels with B, just as ImprimeTicketRecebimento shares
// valores40 between them.
void CabecalhoTicketRecebimento(TImpressoraTexto& rd, LayoutTicketRecebimento layout)
{
    if (layout == LayoutTicketRecebimento::A)
        cabecalhoA(rd);
    else
        cabecalho40(rd);
}

void ImprimeTicketRecebimento(TImpressoraTexto& rd, LayoutTicketRecebimento layout, const Dataset& ticket,
                              Dataset* currais)
{
    // The pens are handed on for layout B alone. For the others the caller's query may never have
    // been opened, and null keeps valores40 from looking at it.
    if (layout == LayoutTicketRecebimento::A)
        valoresA(rd, ticket);
    else
        valores40(rd, ticket, layout == LayoutTicketRecebimento::B ? currais : nullptr);
}

// The job is left open on return, whether this succeeds or antesDeImprimir refuses, so closing it
// is the caller's part. An empty ticket query is not checked for here.
bool MontaTicketRecebimento(TImpressoraTexto& rd, const Dataset& ticket, Dataset& currais,
                            LayoutTicketRecebimento layout, const QVariant& idPesagemGado,
                            const QVariant& idRecebimento, const std::function<bool()>& antesDeImprimir)
{
    int pesagensCurral = 0;
    if (layout == LayoutTicketRecebimento::B) {
        // Closing first lets the caller reuse one query for several receipts: it runs again with
        // the new id, and the count below belongs to this receipt.
        currais.Close();
        currais.setParam(QStringLiteral("id_recebimento_gado"), idRecebimento);
        currais.Open();
        pesagensCurral = currais.RecordCount();
    }
    PreparaTicketRecebimento(rd, layout, pesagensCurral);
    const QSqlDatabase db = ticket.Database();
    const QString codigo = LinhaCodigoTicket(db, TabelaPesagem::PesagemGado, idPesagemGado);
    // Layout B's page has no spare line after the blank ones, so a code needs one more: 33 lines
    // instead of 32 with three pens. An empty code prints on the unchanged size.
    if (!codigo.isEmpty() && layout == LayoutTicketRecebimento::B)
        rd.setTamanhoPagina(rd.TamanhoPagina() + 1);
    // Set before Abrir so that the first page gets its labels too. The layout is captured by value
    // because the hook stays on rd after this function has returned.
    rd.OnNovaPagina = [layout](TImpressoraTexto& r) { CabecalhoTicketRecebimento(r, layout); };
    rd.Abrir();
    if (antesDeImprimir && !antesDeImprimir())
        return false;
    ImprimeTicketRecebimento(rd, layout, ticket, &currais);
    // The marks' places differ between the compressed ticket and the 40-column ones, so the kind
    // follows the layout; the default layout uses the same kind as B.
    ImprimeMarcaDigitado(
        rd, layout == LayoutTicketRecebimento::A ? TicketDigitado::RecebimentoA : TicketDigitado::Recebimento40,
        PesosDigitadosTicket(db, idPesagemGado));
    ImprimeCodigoTicket(rd, codigo);
    return true;
}

bool MontaTicketRecebimento(TImpressoraTexto& rd, QSqlDatabase db, LayoutTicketRecebimento layout,
                            const QVariant& idPesagemGado, const QVariant& idRecebimento)
{
    Dataset ticket(db, kTicketRecebimento);
    ticket.setParam(QStringLiteral("ID_PESAGEM_GADO"), idPesagemGado);
    ticket.Open();
    // Stops before rd is touched when no receipt refers to the weighing. idRecebimento plays no
    // part in this test; it selects the pens of layout B.
    if (ticket.IsEmpty())
        return false;
    Dataset currais(db, kPesagensCurralRecebimento);
    return MontaTicketRecebimento(rd, ticket, currais, layout, idPesagemGado, idRecebimento);
}
