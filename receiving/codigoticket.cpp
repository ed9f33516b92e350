#include "receiving/codigoticket.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "forms/base/impressoratexto.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

QString LinhaCodigoTicket(QSqlDatabase db, TabelaPesagem tabela, const QVariant& idPesagem)
{
    if (db::isNullValue(idPesagem) || !configuracao::daEmpresa(db, routines::getEmpresa(db)).ticketCodigo)
        return {};
    db::Query q(db,
                QStringLiteral("SELECT id_evidencia_pesagem, codigo FROM talmo_pec.evidencia_pesagem\n"
                               " WHERE tabela = :TABELA AND id_pesagem = :ID AND codigo IS NOT NULL\n"
                               " ORDER BY id_evidencia_pesagem DESC"));
    q.exec({{QStringLiteral("TABELA"), textoTabela(tabela)}, {QStringLiteral("ID"), idPesagem}});
    if (!q.next())
        return {};
    return QCoreApplication::translate("CodigoTicket", "Verificação: %1")
        .arg(evidencia::codigoTicket(db::toInt64(q.value(0)), q.value(1).toString()));
}

void ImprimeCodigoTicket(TImpressoraTexto& rd, const QString& linha)
{
    if (linha.isEmpty())
        return;
    rd.Imp(rd.TamanhoPagina(), 1, linha, rd.EstiloPadrao());
    // The code is the line's one word that reads as a ticket code, wherever
    // the label's translation puts it.
    QString codigo;
    for (const QString& palavra : linha.split(u' ', Qt::SkipEmptyParts))
        if (evidencia::leCodigoTicket(palavra)) {
            codigo = palavra;
            break;
        }
    if (codigo.isEmpty())
        return;
    const PosicaoQr q = PosicaoQrTicket(rd);
    rd.ImpQr(q.linha, q.coluna, q.linhas, codigo);
}

PosicaoQr PosicaoQrTicket(const TImpressoraTexto& rd)
{
    PosicaoQr q;
    q.linhas = kLinhasQrTicket;
    // As many columns as the square is wide at the grid's pitch.
    const int colunas = int(std::ceil(q.linhas * rd.Cpi() / 6.0));
    q.coluna = std::max(1, rd.Colunas() - colunas + 1);
    // On a 40-column page the code line takes the width the square would
    // need, so the square sits on the paper left to tear the ticket off,
    // above it; elsewhere the right end of the code line is blank.
    const int fim = rd.Colunas() <= 40 ? rd.TamanhoPagina() - 1 : rd.TamanhoPagina();
    q.linha = std::max(1, fim - q.linhas + 1);
    return q;
}

PesosDigitados PesosDigitadosTicket(QSqlDatabase db, const QVariant& idPesagemGado)
{
    PesosDigitados p;
    if (db::isNullValue(idPesagemGado))
        return p;
    const configuracao::Empresa c = configuracao::daEmpresa(db, routines::getEmpresa(db));
    if (!c.pesoDigitadoAutorizado && !c.taraArmazenada)
        return p;
    db::Query q(db,
                QStringLiteral("SELECT tipo, origem FROM talmo_pec.evidencia_pesagem\n"
                               " WHERE tabela = 'PESAGEM_GADO' AND id_pesagem = :ID AND tipo IN ('bruto', 'tara')\n"
                               " ORDER BY id_evidencia_pesagem"));
    q.exec({{QStringLiteral("ID"), idPesagemGado}});
    // The last row of each weight is the one standing.
    while (q.next()) {
        const QString origem = q.value(1).toString();
        const bool digitado = c.pesoDigitadoAutorizado && origem == textoOrigem(OrigemEvidencia::Digitado);
        if (q.value(0).toString() == textoTipo(TipoEvidencia::Bruto)) {
            p.bruto = digitado;
        } else {
            p.tara = digitado;
            p.taraArmazenada = c.taraArmazenada && origem == textoOrigem(OrigemEvidencia::TaraArmazenada);
        }
    }
    return p;
}

void ImprimeMarcaDigitado(TImpressoraTexto& rd, TicketDigitado ticket, const PesosDigitados& pesos)
{
    const QString marca = QStringLiteral("DIGITADO");
    int linhaBruto = 18, linhaTara = 20, coluna = 48;
    if (ticket == TicketDigitado::RecebimentoA) {
        linhaBruto = 11;
        linhaTara = 13;
    } else if (ticket == TicketDigitado::Recebimento40) {
        linhaBruto = 11;
        linhaTara = 12;
        coluna = 13;
    }
    if (pesos.bruto)
        rd.Imp(linhaBruto, coluna, marca, rd.EstiloPadrao());
    if (pesos.tara)
        rd.Imp(linhaTara, coluna, marca, rd.EstiloPadrao());
    else if (pesos.taraArmazenada)
        rd.Imp(linhaTara, coluna, QStringLiteral("ARMAZENADA"), rd.EstiloPadrao());
}
