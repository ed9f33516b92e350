#include "receiving/codigoticket.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "forms/base/impressoratexto.h"

#include <QCoreApplication>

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

void ImprimeCodigoTicket(TImpressoraTexto& rd, const QString& linha, bool acrescentaLinha)
{
    if (linha.isEmpty())
        return;
    if (acrescentaLinha)
        rd.setTamanhoPagina(rd.TamanhoPagina() + 1);
    rd.Imp(rd.TamanhoPagina(), 1, linha, rd.EstiloPadrao());
}
