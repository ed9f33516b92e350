#include "receiving/pesagemgeral.h"

#include "db/core/sql.h"
#include "forms/base/pesquisaglobal5.h"
#include "session/datamodule.h"

namespace PesagemGeral {

QString Sql(bool excluiCancelados)
{
    // The dialog's search wraps this statement, so it is one line per item
    // and carries its order in the inner query.
    return QStringLiteral("SELECT P.ID_PESAGEM AS \"Número\",\n"
                          "       P.PLACA AS \"Placa\",\n"
                          "       P.DATA_CRIACAO AS \"Data\",\n"
                          "       to_char(P.PESO_BRUTO, 'FM9999990.00') AS \"Peso Bruto\",\n"
                          "       to_char(P.TARA, 'FM9999990.00') AS \"Tara\",\n"
                          "       P.OBSERVACAO AS \"Observação\"\n"
                          "  FROM TALMO_PEC.PESAGEM P\n"
                          "  JOIN TALMO_PEC.CATEGORIA_PESAGEM CA ON CA.ID_CATEGORIA_PESAGEM = P.ID_CATEGORIA_PESAGEM\n"
                          " WHERE CA.VISUALIZA_RECEBIMENTO = 1\n"
                          "%1"
                          "   AND talmo_soma_dias(P.DATA_CRIACAO, 3) >= :DATA_ABATE\n"
                          " ORDER BY P.DATA_CRIACAO DESC, P.ID_PESAGEM DESC")
        .arg(excluiCancelados ? QStringLiteral("   AND COALESCE(P.CANCELADO, 0) <> 1\n") : QString());
}

QVariant Escolhe(const QDate& dataAbate, bool excluiCancelados)
{
    // The day starts the window: a weighing made on the third day before,
    // at any hour, is offered.
    return F_PesquisaGlobal5->Open(Sql(excluiCancelados), 1, 1, 3, pgWordSearch, QString(),
                                   {{QStringLiteral("DATA_ABATE"), QDateTime(dataAbate, QTime(0, 0))}});
}

std::optional<Dados> Le(const QVariant& idPesagem)
{
    db::Query q(session::dataBase(),
                QStringLiteral("SELECT PESO_BRUTO, DATA_PESO_BRUTO, TARA, DATA_TARA, PESO_LIQUIDO, PLACA, UF_PLACA\n"
                               "  FROM TALMO_PEC.PESAGEM\n"
                               " WHERE ID_PESAGEM = :ID_PESAGEM"));
    q.exec({{QStringLiteral("ID_PESAGEM"), idPesagem}});
    if (!q.next())
        return std::nullopt;
    return Dados{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)};
}

} // namespace PesagemGeral
