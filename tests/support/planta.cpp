/*
 * Writes the database rows that screen tests start from, and gives the expected texts for the
 * stored tare cases. The order rows go through the generic insert, which builds its statement from
 * column and value pairs, while the fixed rows are plain statements. The tare helpers belong
 * together: one stores the weighing and returns its moment, one lists the cases, and one turns
 * that moment and a case into the messages to expect.
 */
#include "support/planta.h"

#include "session/library.h"

#include <QSqlRecord>
#include <QStringList>
#include <QtTest>
#include <algorithm>

namespace planta {

void insere(QSqlDatabase db, const QString& tabela, const db::Params& valores)
{
    // Columns a and b give "INSERT INTO t (a,b) VALUES (:a,:b)". Values are bound, but the table
    // and column names go into the statement as they are, so they must be valid SQL names.
    QStringList nomes, marcas;
    for (const auto& [n, v] : valores) {
        nomes << n;
        marcas << u':' + n;
    }
    db::execute(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')),
                valores);
}

void duasEmpresas(QSqlDatabase db)
{
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES "
                               "(1, 'Frigorífico Um'), (2, 'Frigorífico Dois')"));
}

void campoGrande(QSqlDatabase db)
{
    // Each row refers to the one before: the city names the state MS, and the CEP names city 1.
    // Keep this order, which also holds where the tables have foreign keys.
    db::execute(db, QStringLiteral("INSERT INTO talmo_mat.estado (uf) VALUES ('MS')"));
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES "
                               "(1, 1, 'Campo Grande', 'MS')"));
    db::execute(db, QStringLiteral("INSERT INTO talmo_fin.cep (cep, codigo_cidade) VALUES ('79000000', 1)"));
}

void situacaoAprovada(QSqlDatabase db)
{
    db::execute(
        db,
        QStringLiteral("INSERT INTO talmo_pec.situacao_ordem_compra (situacao, descricao) VALUES ('AP', 'Aprovada')"));
}

void ordemAprovada(QSqlDatabase db, const Ordem& o, const db::Params& mais)
{
    // The columns an order gets unless mais says otherwise. A pecuarista or propriedade left unset
    // is bound as a null.
    db::Params valores{{QStringLiteral("id_ordem_compra_gado"), o.id},
                       {QStringLiteral("codigo_empresa"), o.empresa},
                       {QStringLiteral("id_linha_producao"), o.linha},
                       {QStringLiteral("data_abate"), o.abate},
                       {QStringLiteral("data_compra"), QDate(2024, 1, 10)},
                       {QStringLiteral("situacao"), QStringLiteral("AP")},
                       {QStringLiteral("id_entidade_acessor"), 1},
                       {QStringLiteral("id_entidade_proprietario"), o.pecuarista},
                       {QStringLiteral("id_propriedade_rural"), o.propriedade},
                       {QStringLiteral("usuario"), QStringLiteral("COMPRADOR")}};
    for (const auto& [n, v] : mais) {
        // An override replaces the value in place, since appending it would name the column twice
        // in the INSERT. Names are compared exactly, so they must be spelt as in the list above.
        auto it = std::find_if(valores.begin(), valores.end(), [&](const auto& p) { return p.first == n; });
        if (it != valores.end())
            it->second = v;
        else
            valores.emplace_back(n, v);
    }
    insere(db, QStringLiteral("talmo_pec.ordem_compra_gado"), valores);
}

void direitos(QSqlDatabase db, int noInsert, int noUpdate)
{
    // Clears the user's earlier rows first, so a second call in the same test replaces the rights
    // instead of adding to them.
    db::execute(db, QStringLiteral("DELETE FROM talmo.usuario_direito WHERE usuario = talmo_usuario()"));
    db::execute(db,
                QStringLiteral("INSERT INTO talmo.usuario_direito (usuario, no_insert, no_update, no_delete) "
                               "VALUES (talmo_usuario(), :i, :u, 0)"),
                {{QStringLiteral("i"), noInsert}, {QStringLiteral("u"), noUpdate}});
}

QDateTime taraArmazenada(QSqlDatabase db, int empresa, const QString& cavalo, int diasAtras)
{
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_pec.configuracao_empresa (codigo_empresa, tara_armazenada) "
                               "VALUES (:e, 1)"),
                {{QStringLiteral("e"), empresa}});
    // The age is counted from the server's clock, and the seconds are dropped: at 14:35:48 with
    // diasAtras 3, the tare is dated 14:35:00 three days before. The same value is stored and
    // returned, so a test can compare against it.
    const QDateTime agora = DataHoraServidor();
    const QDateTime quando(agora.date().addDays(-diasAtras), QTime(agora.time().hour(), agora.time().minute()));
    db::execute(db,
                QStringLiteral("INSERT INTO talmo_pec.tara_armazenada (placa_cavalo, placas_reboque, peso, data, "
                               "balanceiro, tabela, id_pesagem) VALUES (:placa, '', 7230, :d, 'OUTRO', "
                               "'PESAGEM_GADO', 77)"),
                {{QStringLiteral("placa"), cavalo}, {QStringLiteral("d"), quando}});
    return quando;
}

void casosTaraArmazenada()
{
    QTest::addColumn<int>("diasAtras");
    QTest::addColumn<bool>("usa");
    QTest::addColumn<int>("pesada");
    QTest::addColumn<bool>("oferecida");
    QTest::addColumn<QString>("aviso");
    // The scale's 7300 differs from the stored 7230 here too, but the stored tare is the one
    // taken, so no warning is expected.
    QTest::newRow("used") << 3 << true << 7300 << true << QString();
    QTest::newRow("weighed within 3 divisions") << 3 << false << 7260 << true << QString();
    // 7300 - 7230 is 70 kg, which the text calls 7 divisions, so a division is 10 kg. The case
    // before is 30 kg off, just 3 divisions, and expects no warning.
    QTest::newRow("weighed with drift")
        << 3 << false << 7300 << true
        << QStringLiteral("A tara pesada difere 7 divisões da tara armazenada (Tara armazenada 7.230 kg de %1).");
    // At 31 days the tare is not offered, and 7300 brings no warning either: the expected list is
    // empty.
    QTest::newRow("expired") << 31 << false << 7300 << false << QString();
}

QStringList mensagensTaraArmazenada(const QDateTime& armazenada, bool oferecida, const QString& aviso)
{
    const QString data = armazenada.date().toString(QStringLiteral("dd/MM/yyyy"));
    QStringList esperadas;
    if (oferecida)
        esperadas
            << QStringLiteral("Tara armazenada 7.230 kg de %1. Usar a tara armazenada em vez de pesar?").arg(data);
    // The case rows are written before the stored date is known, so their %1 is filled in here.
    if (!aviso.isEmpty())
        esperadas << aviso.arg(data);
    return esperadas;
}

QStringList linhas(QSqlDatabase db, const QString& sql, const db::Params& params)
{
    // A row of 1, an empty text and AP comes out as "1::AP". Without an ORDER BY the database
    // chooses the row order, so a test that compares the whole list should give one.
    db::Query q(db, sql);
    q.exec(params);
    QStringList out;
    while (q.next()) {
        QStringList colunas;
        for (int c = 0; c < q.record().count(); ++c)
            colunas << q.value(c).toString();
        out << colunas.join(u':');
    }
    return out;
}

} // namespace planta
