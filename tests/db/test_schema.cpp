#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/routines.h"
#include "db/schema/demo_configuracao.h"
#include "db/schema/schema.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>
#include <vector>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The plant database as created by schema::create and talmo-db, on both
// backends: the tables and columns the screens use, the sequences, dual,
// the links that must hold and those that must not refuse a save, value
// round trips, the demo plant and the command-line program's refusals.
class TestSchema : public QObject {
    Q_OBJECT
    QSqlDatabase db;   // empty plant database (a few fixture rows)
    QSqlDatabase demo; // demo plant

    void exec(const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); }
    qint64 count(QSqlDatabase d, const QString& sql, const db::Params& p = {})
    {
        return db::selectValue(d, sql, p).toLongLong();
    }
    static QVariant dec(const char* t) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(t))); }

    qint64 nextval(QSqlDatabase d, const QString& name)
    {
        return db::selectValue(d, db::engine(d).nextvalStatement(), {{"NAME", name.toLower()}}).toLongLong();
    }

    // An order of company 1 to hang receipts, weighings and invoices on.
    void order(qint64 id)
    {
        exec("INSERT INTO talmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_abate) "
             "VALUES (:id, 1, 'AP', :d)",
             {{"id", id}, {"d", QDate(2026, 3, 10)}});
    }

    static QString program() { return QStringLiteral(TALMO_BIN_DIR "/tools/talmo-db"); }

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    Run talmoDb(const QStringList& args)
    {
        QProcess p;
        p.start(program(), args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // A port on 127.0.0.1 that nobody listens on.
    static quint16 closedPort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        const quint16 port = s.serverPort();
        s.close();
        return port;
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QVERIFY2(QFileInfo::exists(program()), qPrintable(program()));
        db = testdb::create("schema");
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORÍFICO TESTE')");
        exec(
            "INSERT INTO talmo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo) VALUES (1, 'BOI GORDO', 'M', 1)");
        demo = testdb::create("schema_demo", true);
    }

    void cleanupTestCase()
    {
        db = QSqlDatabase();
        demo = QSqlDatabase();
        testdb::drop("schema");
        testdb::drop("schema_demo");
    }

    // The demo leaves the module's own settings off; the first run of the
    // host turns them on for every company and scale workstation.
    void demoModuleSettings()
    {
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pec.configuracao_empresa"), 0);
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pec.configuracao_estacao"), 0);
        db::Transaction tx(demo);
        schema::ligaConfiguracoesDemo(demo);
        QCOMPARE(
            count(
                demo,
                "SELECT COUNT(*) FROM talmo_pec.configuracao_empresa WHERE evidencia_encadeada = 1 AND placa_normalizada = 1 "
                "AND ticket_codigo = 1"),
            count(demo, "SELECT COUNT(*) FROM talmo_fis.empresa"));
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pec.configuracao_estacao WHERE zero_entre_veiculos = 1"),
                 count(demo, "SELECT COUNT(DISTINCT estacao) FROM talmo_pcp.parametro_balanca"));
        QVERIFY(count(demo, "SELECT COUNT(*) FROM talmo_pec.configuracao_estacao") > 0);
        QCOMPARE(
            count(demo,
                  "SELECT COUNT(*) FROM talmo_pec.configuracao_empresa WHERE painel_descanso = 1 AND gta_campos = 1 "
                  "AND motivo_viagem = 1 AND descanso_minimo_horas = 24 AND descanso_maximo_horas = 72"),
            count(demo, "SELECT COUNT(*) FROM talmo_fis.empresa"));
        QCOMPARE(count(demo,
                       "SELECT COUNT(*) FROM talmo_pec.configuracao_empresa WHERE peso_digitado_autorizado = 1 "
                       "AND tara_armazenada = 1 AND integracao_gta = 1 AND regra_gta_especie = 1 "
                       "AND regra_gta_autenticidade = 1 AND estabelecimento_gta = 'DEMO-0001'"),
                 count(demo, "SELECT COUNT(*) FROM talmo_fis.empresa"));
        tx.rollback();
    }

    // --- Structure ---------------------------------------------------------------

    // Every table of the description answers for every described column.
    void describedTablesExist()
    {
        for (const schema::Table& t : schema::tables()) {
            if (t.sqliteOnly && !db::isSqlite(db))
                continue;
            QStringList cols;
            for (const schema::Column& c : t.columns)
                cols << c.name;
            try {
                db::execute(db,
                            QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(cols.join(", "), t.qualifiedName()));
            } catch (const db::Error& e) {
                QFAIL(qPrintable(t.qualifiedName() + ": " + e.message()));
            }
        }
    }

    // Tables and columns the screens read and write, named here on purpose
    // (not taken from the description) so a dropped column is noticed.
    void screenColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("hand-over") << "talmo.talmo_session"
                                   << "name, c_value, n_value";
        QTest::newRow("configuration")
            << "talmo.config_talmo"
            << "lotes_abate_manual_reservados, utiliza_ordem_recebimento, codigo_pais_empresa, calculo_faturamento, "
               "permite_pecuarista_nulo_oc, arquivo_balancao, layout_ticket_balancao_receb";
        QTest::newRow("rights") << "talmo.usuario_direito"
                                << "usuario, no_insert, no_update, no_delete";
        QTest::newRow("company permission") << "talmo.usuario_empresa"
                                            << "usuario, codigo_empresa";
        QTest::newRow("users") << "talmo.usuario_sistema"
                               << "usuario, senha_hash, ativo";
        QTest::newRow("error texts") << "talmo.mensagem_erro"
                                     << "id, padrao, mensagem";
        QTest::newRow("situations") << "talmo_pec.situacao_ordem_compra"
                                    << "situacao, descricao";
        QTest::newRow("distances") << "talmo_pec.propriedade_rural_distancia"
                                   << "id_propriedade_rural, codigo_empresa, km_terra, km_asfalto";
        QTest::newRow("order")
            << "talmo_pec.ordem_compra_gado"
            << "id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_abate, data_compra, usuario, "
               "id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural, id_propriedade_rural_receb, "
               "id_entidade_proprietario_receb, valor_total, situacao, usuario_fechamento, data_fechamento, "
               "data_aprovacao, usuario_aprovacao, pesar_balanca, sequencial_transportadora, observacao_recebimento, "
               "peso_morto, rastreado, id_destino_abate, id_ordem_compra_integracao";
        QTest::newRow("receipt")
            << "talmo_pec.recebimento_gado"
            << "id_recebimento_gado, id_ordem_compra_gado, conferente, data_emissao, id_propriedade_rural, "
               "id_entidade_proprietario, pecuarista_principal, observacao, id_pesagem_gado, tempo_viagem, "
               "meio_transporte, sequencial_transportadora, km_recebimento, km_negociado, km_negociado_terra, "
               "data_embarque, data_chegada, motorista, codigo_motorista, placa_caminhao, uf_placa, minuta, "
               "codigo_tipo_frota, equipamento_codigo, id_recebimento_gado_assinatura, data_fechamento, "
               "usuario_fechamento, id_recebimento_gado_integra, valor_frete, cabecas_negociada";
        QTest::newRow("receipt item")
            << "talmo_pec.item_recebimento_gado"
            << "id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade, id_raca";
        QTest::newRow("pens")
            << "talmo_pec.lote_abate_curral"
            << "id_lote_abate_curral, id_item_recebimento_gado, id_lote_abate, numero_curral, quantidade, quantidade_morto, "
               "quantidade_rejeitado, quantidade_emergencia, observacao, rastreado, situacao";
        QTest::newRow("animal weighing")
            << "talmo_pec.lote_abate_pesagem"
            << "id_lote_abate_pesagem, id_lote_abate_curral, id_item_recebimento_gado, numero_curral, quantidade, "
               "peso, tara, manual, tipo_pesagem, data_criacao, usuario_criacao";
        QTest::newRow("truck weighing")
            << "talmo_pec.pesagem_gado"
            << "id_pesagem_gado, id_ordem_compra_gado, id_propriedade_rural, data, placa_caminhao, uf_placa, "
               "km_rodado, data_embarque, data_chegada, motorista, quantidade_bovino, peso_bruto, data_peso_bruto, "
               "tara, data_tara, peso_liquido, balanceiro, observacao";
        QTest::newRow("invoice")
            << "talmo_pec.nota_fiscal_produtor"
            << "id_nota_fiscal_produtor, id_ordem_compra_gado, id_recebimento_gado, id_entidade, id_propriedade_rural, "
               "codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, modelo_documento_fiscal, especie, "
               "chave_acesso, data_emissao, data_entrada, valor_total, base_calculo_icms, aliquota_icms, valor_icms, "
               "valor_icms_frete_rec_origem, id_controle_timbrado, forma_pagamento";
        QTest::newRow("invoice item")
            << "talmo_pec.item_nota_fiscal_produtor"
            << "id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, id_especie_gado, quantidade, valor, observacao, "
               "base_calculo_icms, aliquota_icms, valor_icms";
        QTest::newRow("certificate") << "talmo_pec.atestado_sanitario"
                                     << "id_atestado_sanitario, id_nota_fiscal_produtor, numero_atestado";
        QTest::newRow("signature check")
            << "talmo_pec.recebimento_gado_assinatura"
            << "id_recebimento_gado_assinatura, id_pecuarista_assinatura, id_ordem_compra_gado, data_conferencia, "
               "usuario_conferencia, responsavel_propriedade_nome, responsavel_propriedade_cpf, documentacao_aceita, "
               "id_motivo_recusa_documentacao";
        QTest::newRow("parameters")
            << "talmo_pec.parametros"
            << "codigo_empresa, balanca, pesagem_recebimento, itens_compra_automatico, itens_recebido_automatico, "
               "pesagem_item_recebimento, tipo_lote_abate, informar_veiculo_ponto1, aprovacao_ordem_compra, "
               "local_recebimento_animais, natureza_fora_estado, natureza_dentro_estado, sequencial_grupo_icms";
        QTest::newRow("line")
            << "talmo_pcp.linha_producao"
            << "id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo, pesagem_item_recebimento, "
               "utiliza_integ_api_brevanto, modo_operacao_integracao";
        QTest::newRow("scale item")
            << "talmo_pcp.parametro_balanca_item"
            << "id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, porta, sleep, comunicacao, ip, "
               "ip_porta, detectar_porta_serial, tamanho_buffer, protocolo_captura_peso";
        QTest::newRow("scale station")
            << "talmo_pcp.parametro_balanca"
            << "id_parametro_balanca, estacao, codigo_empresa, balanca, terminal_sem_porta_serial, "
               "utiliza_estabilizacao_balancao, tamanho_string_leitor_ph, tamanho_string_leitor_2, terminal_dif";
        QTest::newRow("log")
            << "talmo_mat.integracao_log"
            << "id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, chave_caracter, situacao, "
               "json_envio, json_retorno, mensagem_retorno, resolve_integracao, id_resolve_integracao, "
               "id_brevantoapi_contingencia";
        QTest::newRow("resource")
            << "talmo_mat.integracao_recurso"
            << "id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, frequencia, id_job, "
               "ponteiro_integracao, ultima_mensagem, resolve_automatico";
        QTest::newRow("employee")
            << "talmo_rh.funcionario"
            << "codigo_funcionario, id_entidade, nome, situacao, username, permite_recepcionar_especie, "
               "permite_pesomanual_recebimento";
        QTest::newRow("vehicle")
            << "talmo_fro.equipamento"
            << "codigo_equipamento, codigo_tipo, numero_placa, uf_placa, carimbo_recepcao, ativo_inativo";
        QTest::newRow("entity view") << "talmo_ven.v_entidade"
                                     << "id_entidade, codigo_entidade, nome, cpf_cnpj";
        QTest::newRow("city") << "talmo_fin.cidade"
                              << "id_cidade, codigo, descricao, uf";
        QTest::newRow("postal code") << "talmo_fin.cep"
                                     << "cep, codigo_cidade";
    }
    void screenColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        try {
            db::execute(db, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns, table));
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
        // The description agrees, so the JSON converters find every type.
        if (!table.endsWith("v_entidade"))
            for (const QString& c : columns.split(',', Qt::SkipEmptyParts))
                QVERIFY2(schema::columnType(table.toUpper(), c.trimmed().toUpper()).has_value(),
                         qPrintable(table + "." + c));
    }

    void describedTypes()
    {
        QCOMPARE(*schema::columnType("talmo_pec.nota_fiscal_produtor", "valor_total"), schema::Type::Money);
        QCOMPARE(*schema::columnType("talmo_pec.pesagem_gado", "peso_bruto"), schema::Type::Quantity);
        QCOMPARE(*schema::columnType("talmo_pec.ordem_compra_gado", "data_abate"), schema::Type::Date);
        QCOMPARE(*schema::columnType("talmo_pec.recebimento_gado", "data_chegada"), schema::Type::DateTime);
        QCOMPARE(*schema::columnType("talmo_mat.integracao_log", "chave"), schema::Type::BigInt);
        QCOMPARE(*schema::columnType("talmo_mat.integracao_log", "chave_caracter"), schema::Type::Text);
        QCOMPARE(*schema::columnType("talmo_mat.integracao_log", "json_envio"), schema::Type::Clob);
        QVERIFY(!schema::columnType("talmo_pec.recebimento_gado", "nao_existe"));
        QVERIFY(!schema::table("talmo_pec.nao_existe"));
        // Columns the integrations send as "every column": nothing of our own.
        QCOMPARE(int(schema::table("talmo_pec.pesagem_gado")->columns.size()), 18);
        QCOMPARE(int(schema::table("talmo_pec.nota_fiscal_produtor")->columns.size()), 20);
        QCOMPARE(int(schema::table("talmo_pec.item_nota_fiscal_produtor")->columns.size()), 9);
    }

    void sequencesGiveIncreasingValues()
    {
        QCOMPARE(int(schema::sequences().size()), 12);
        for (const schema::Sequence& s : schema::sequences()) {
            const qint64 a = nextval(db, s.name);
            const qint64 b = nextval(db, s.name.toUpper()); // callers spell names in either case
            QVERIFY2(a > 0 && b > a, qPrintable(s.name));
            QVERIFY(schema::table(s.table) && schema::table(s.table)->column(s.column));
        }
    }

    void dualHasOneRow()
    {
        QCOMPARE(count(db, "SELECT COUNT(*) FROM dual"), 1);
        QCOMPARE(db::selectValue(db, "SELECT 7 * 6 AS VALOR FROM dual").toInt(), 42);
        QVERIFY_THROWS_EXCEPTION(db::Error, exec("INSERT INTO dual (dummy) VALUES ('Y')"));
    }

    void secondCreateIsRefused()
    {
        QVERIFY(schema::hasPlantSchema(db));
        QVERIFY_THROWS_EXCEPTION(db::Error, schema::create(db));
        QVERIFY(db::exists(db, "SELECT 1 FROM talmo_fis.empresa WHERE codigo_empresa = 1"));
    }

    // --- Links -------------------------------------------------------------------

    // Saves the screens make that a hard key must not refuse.
    void linksThatMustNotRefuse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("receipt takes its weighing id before the weighing is written") << 1;
        QTest::newRow("receipt whose own weighing is never written") << 2;
        QTest::newRow("weighing deleted while a receipt points to it") << 3;
        QTest::newRow("receipt item written before its receipt") << 4;
        QTest::newRow("certificate stored before its invoice") << 5;
        QTest::newRow("log without contingency period (0 and null)") << 6;
        QTest::newRow("log settled by a row written afterwards") << 7;
        QTest::newRow("fleet type and carrier codes typed by hand") << 8;
    }
    void linksThatMustNotRefuse()
    {
        QFETCH(int, kind);
        const qint64 ord = 1000 + kind;
        order(ord);
        db::Transaction tx(db);
        const qint64 w = nextval(db, "talmo_pec.sq_pesagem_gado");
        const qint64 r = nextval(db, "talmo_pec.sq_recebimento_gado");
        auto receipt = [&] {
            exec(
                "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_pesagem_gado) VALUES (:r, :o, :w)",
                {{"r", r}, {"o", ord}, {"w", w}});
        };
        auto weighing = [&] {
            exec(
                "INSERT INTO talmo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, peso_bruto) VALUES (:w, :o, 0)",
                {{"w", w}, {"o", ord}});
        };
        switch (kind) {
        case 1:
            receipt();
            weighing();
            break;
        case 2: receipt(); break;
        case 3:
            weighing();
            receipt();
            exec("DELETE FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :w", {{"w", w}});
            break;
        case 4:
            exec(
                "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
                "VALUES (:i, :r, 1, 10)",
                {{"i", nextval(db, "talmo_pec.sq_item_recebimento_gado")}, {"r", r}});
            receipt();
            break;
        case 5:
            exec(
                "INSERT INTO talmo_pec.atestado_sanitario (id_atestado_sanitario, id_nota_fiscal_produtor, numero_atestado) "
                "VALUES (:a, :n, 'GTA 1')",
                {{"a", nextval(db, "talmo_pec.sq_atestado_sanitario")},
                 {"n", nextval(db, "talmo_pec.sq_nota_fiscal_produtor")}});
            break;
        case 6:
        case 7: {
            exec("INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome) VALUES (:a, 'BREVANTOAPI')",
                 {{"a", kind}});
            exec(
                "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) VALUES (:a, :a, 'Recebimento')",
                {{"a", kind}});
            const qint64 l1 = nextval(db, "talmo_mat.sq_integracao_log");
            const qint64 l2 = nextval(db, "talmo_mat.sq_integracao_log");
            exec(
                "INSERT INTO talmo_mat.integracao_log (id_integracao_log, id_integracao_recurso, chave, id_brevantoapi_contingencia, "
                "id_resolve_integracao) VALUES (:l, :a, :c, :k, :res)",
                {{"l", l1},
                 {"a", kind},
                 {"c", ord},
                 {"k", kind == 6 ? QVariant(0) : QVariant()},
                 {"res", kind == 7 ? QVariant(l2) : QVariant()}});
            if (kind == 7)
                exec(
                    "INSERT INTO talmo_mat.integracao_log (id_integracao_log, id_integracao_recurso, chave_caracter) VALUES (:l, :a, '10/03/2026')",
                    {{"l", l2}, {"a", kind}});
            break;
        }
        case 8:
            receipt();
            exec(
                "UPDATE talmo_pec.recebimento_gado SET codigo_tipo_frota = 987, sequencial_transportadora = 654 WHERE id_recebimento_gado = :r",
                {{"r", r}});
            break;
        }
        try {
            tx.commit();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Links that do hold: a child of nothing, and deleting a receipt that
    // still has items.
    void linksThatHold()
    {
        order(2001);
        {
            db::Transaction tx(db);
            exec(
                "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
                "VALUES (900001, 900001, 1, 5)");
            QVERIFY_THROWS_EXCEPTION(db::Error, tx.commit());
        }
        QCOMPARE(
            count(db, "SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = 900001"),
            0);

        exec(
            "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (900002, 2001)");
        exec(
            "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade) "
            "VALUES (900002, 900002, 1, 5)");
        auto deleteReceipt = [&] {
            db::Transaction tx(db);
            exec("DELETE FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 900002");
            tx.commit();
        };
        QVERIFY_THROWS_EXCEPTION(db::Error, deleteReceipt());
        QCOMPARE(count(db, "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = 900002"), 1);
        // A species that does not exist.
        QVERIFY_THROWS_EXCEPTION(
            db::Error,
            exec("INSERT INTO talmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
                 "id_ordem_compra_gado, id_especie_gado, quantidade) VALUES (900003, 2001, 99, 1)"));
    }

    // --- Values ------------------------------------------------------------------

    void decimalsRoundTrip_data()
    {
        QTest::addColumn<QString>("valor");    // money
        QTest::addColumn<QString>("aliquota"); // rate, 4 places
        QTest::newRow("plain") << "1234.56"
                               << "12";
        QTest::newRow("cents") << "0.01"
                               << "0.0001";
        QTest::newRow("large") << "99999999.99"
                               << "17.5";
        QTest::newRow("negative") << "-5.50"
                                  << "7.1234";
        QTest::newRow("binary-unfriendly") << "0.10"
                                           << "0.3";
        QTest::newRow("whole") << "100"
                               << "3";
    }
    void decimalsRoundTrip()
    {
        QFETCH(QString, valor);
        QFETCH(QString, aliquota);
        static qint64 id = 5000;
        ++id;
        order(id);
        exec(
            "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, valor_total, aliquota_icms, "
            "data_emissao) VALUES (:id, :id, :v, :a, :d)",
            {{"id", id},
             {"v", QVariant::fromValue(Decimal::fromString(valor))},
             {"a", QVariant::fromValue(Decimal::fromString(aliquota))},
             {"d", QDateTime(QDate(2026, 3, 9), QTime(23, 59, 58))}});
        exec(
            "INSERT INTO talmo_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, quantidade, valor) "
            "VALUES (:id, :id, 3, :v)",
            {{"id", id}, {"v", QVariant::fromValue(Decimal::fromString(valor))}});
        db::Query q(
            db,
            "SELECT n.valor_total, n.aliquota_icms, n.data_emissao, o.data_abate, i.valor / i.quantidade AS unitario "
            "FROM talmo_pec.nota_fiscal_produtor n "
            "JOIN talmo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = n.id_ordem_compra_gado "
            "JOIN talmo_pec.item_nota_fiscal_produtor i ON i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor "
            "WHERE n.id_nota_fiscal_produtor = :id");
        q.exec({{"id", id}});
        QVERIFY(q.next());
        QVERIFY(isDecimal(q.value("valor_total")));
        QCOMPARE(q.value("valor_total").value<Decimal>(), Decimal::fromString(valor));
        QCOMPARE(q.value("aliquota_icms").value<Decimal>(), Decimal::fromString(aliquota));
        QCOMPARE(q.value("data_emissao").toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(23, 59, 58)));
        QCOMPARE(q.value("data_abate").toDate(), QDate(2026, 3, 10));
        // Dividing a whole amount by a head count never truncates to an integer.
        const Decimal expected = Decimal::fromString(valor) / Decimal(3);
        QCOMPARE(q.value("unitario").value<Decimal>().toString(2), expected.toString(2));
    }

    // --- Demo plant ----------------------------------------------------------------

    void demoPlant()
    {
        const QDate tomorrow = QDate::currentDate().addDays(1);
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_fis.empresa"), 2);
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pcp.linha_producao WHERE tipo_processo = 'M' AND ativa = 1"),
                 2);
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pcp.linha_producao WHERE ativa <> 1"), 1);
        // Orders due tomorrow that the receiving list shows, on each active line.
        db::Query q(demo,
                    "SELECT l.id_linha_producao, COUNT(*) FROM talmo_pcp.linha_producao l "
                    "JOIN talmo_pec.ordem_compra_gado c ON c.id_linha_producao = l.id_linha_producao "
                    "JOIN talmo_pec.parametros r ON r.codigo_empresa = c.codigo_empresa "
                    "JOIN talmo_pec.parametro_ordem_compra_gado pa ON pa.codigo_empresa = c.codigo_empresa "
                    "WHERE l.ativa = 1 AND c.data_abate = :d "
                    "AND ((r.aprovacao_ordem_compra = 1 AND c.situacao IN ('AP', 'RE')) "
                    "  OR (r.aprovacao_ordem_compra = 0 AND c.situacao IN ('FE', 'RE'))) "
                    "GROUP BY l.id_linha_producao");
        q.exec({{"d", tomorrow}});
        int lines = 0;
        while (q.next()) {
            ++lines;
            QVERIFY(q.value(1).toInt() >= 3);
        }
        QCOMPARE(lines, 2);
        // Every situation the list filters on, and some it leaves out.
        for (const char* s : {"AP", "FE", "RE", "AB", "CA"})
            QVERIFY2(
                count(demo, "SELECT COUNT(*) FROM talmo_pec.ordem_compra_gado WHERE situacao = :s", {{"s", s}}) > 0, s);
        QCOMPARE(
            count(demo,
                  "SELECT COUNT(*) FROM talmo_pec.ordem_compra_gado o "
                  "LEFT JOIN talmo_pec.situacao_ordem_compra s ON s.situacao = o.situacao WHERE s.situacao IS NULL"),
            0);
        // The list must open: no reserved lots, no receiving-order mode, no weighbridge file.
        db::Query c(
            demo,
            "SELECT lotes_abate_manual_reservados, utiliza_ordem_recebimento, arquivo_balancao FROM talmo.config_talmo");
        c.exec();
        QVERIFY(c.next());
        QVERIFY(c.value(0).toInt() != 1 && c.value(1).toInt() != 1 && c.value(2).isNull());
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo.config_talmo"), 1);
        // Nothing tries to connect anywhere by default.
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pcp.linha_producao WHERE utiliza_integ_api_brevanto = 1"), 0);
        QCOMPARE(count(demo,
                       "SELECT COUNT(*) FROM talmo_mat.integracao_api a JOIN talmo_mat.integracao_recurso r "
                       "ON r.id_integracao_api = a.id_integracao_api WHERE upper(a.nome) LIKE '%BREVANTOWEBHOOKS%' "
                       "AND upper(r.nome_recurso) = 'RECEBIMENTOANIMAIS' AND a.url IS NOT NULL"),
                 0);
        QCOMPARE(
            count(
                demo,
                "SELECT COUNT(*) FROM talmo_mat.integracao_api WHERE upper(nome) LIKE '%PROTHEUS%' AND url IS NOT NULL"),
            0);
        QCOMPARE(
            count(
                demo,
                "SELECT COUNT(*) FROM talmo_mat.integracao_api WHERE url IS NOT NULL AND url NOT LIKE 'http://127.0.0.1:%'"),
            0);
        // Scale parameters of the fallback workstation, on the local simulator.
        QCOMPARE(
            count(demo,
                  "SELECT COUNT(*) FROM talmo_pcp.parametro_balanca p "
                  "JOIN talmo_pcp.parametro_balanca_item i ON i.id_parametro_balanca = p.id_parametro_balanca "
                  "WHERE p.estacao = 'PADRAO' AND i.comunicacao = 'I' AND i.ip = '127.0.0.1' AND i.ip_porta = 4001"),
            2);
    }

    // Demo rows agree with each other the way the screens check them.
    void demoPlantIsConsistent()
    {
        // Invoice totals equal their items (the invoice screen's totals check).
        QCOMPARE(
            count(demo,
                  "SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor n WHERE EXISTS (SELECT 1 FROM "
                  "talmo_pec.item_nota_fiscal_produtor i WHERE i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor) "
                  "AND n.valor_total <> (SELECT SUM(i.valor) FROM talmo_pec.item_nota_fiscal_produtor i "
                  "WHERE i.id_nota_fiscal_produtor = n.id_nota_fiscal_produtor)"),
            0);
        // No item has more head in pens than received.
        QCOMPARE(
            count(
                demo,
                "SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado i WHERE i.quantidade < (SELECT "
                "COALESCE(SUM(quantidade + quantidade_morto + quantidade_rejeitado + COALESCE(quantidade_emergencia, 0)), 0) "
                "FROM talmo_pec.lote_abate_curral c WHERE c.id_item_recebimento_gado = i.id_item_recebimento_gado)"),
            0);
        // Animal-weighed items count exactly their weighed head.
        QCOMPARE(count(demo,
                       "SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado i WHERE EXISTS (SELECT 1 FROM "
                       "talmo_pec.lote_abate_pesagem p WHERE p.id_item_recebimento_gado = i.id_item_recebimento_gado) "
                       "AND i.quantidade <> (SELECT SUM(p.quantidade) FROM talmo_pec.lote_abate_pesagem p "
                       "WHERE p.id_item_recebimento_gado = i.id_item_recebimento_gado)"),
                 0);
        // Every receipt's property belongs to its producer (check before save).
        QCOMPARE(
            count(
                demo,
                "SELECT COUNT(*) FROM talmo_pec.recebimento_gado r JOIN talmo_pec.propriedade_rural p "
                "ON p.id_propriedade_rural = r.id_propriedade_rural WHERE p.id_entidade <> r.id_entidade_proprietario"),
            0);
        // Sequences continue after the demo's keys.
        for (const schema::Sequence& s : schema::sequences()) {
            const qint64 top = count(demo,
                                     QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(s.column, s.table));
            QVERIFY2(nextval(demo, s.name) > top, qPrintable(s.name));
        }
    }

    void demoUsers()
    {
        QVERIFY(routines::verifyCredentials(demo, "GERENTE", "gerente"));
        QVERIFY(routines::verifyCredentials(demo, "portaria", "portaria"));
        QVERIFY(!routines::verifyCredentials(demo, "PORTARIA", "gerente"));
        QCOMPARE(count(demo, "SELECT no_delete FROM talmo.usuario_direito WHERE usuario = 'PORTARIA'"), 1);
        QCOMPARE(count(demo,
                       "SELECT no_insert + no_update + no_delete FROM talmo.usuario_direito WHERE usuario = 'GERENTE'"),
                 0);
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_rh.funcionario WHERE username IN ('GERENTE', 'PORTARIA')"), 2);
    }

    void generateOnTopOfDemo()
    {
        const qint64 orders = count(demo, "SELECT COUNT(*) FROM talmo_pec.ordem_compra_gado");
        int lastProgress = 0;
        // Enough orders to reach back past today, where orders are received.
        schema::generate(demo, 2000, [&](int done) { lastProgress = done; });
        QCOMPARE(lastProgress, 2000);
        QCOMPARE(count(demo, "SELECT COUNT(*) FROM talmo_pec.ordem_compra_gado"), orders + 2000);
        QVERIFY(count(demo, "SELECT COUNT(*) FROM talmo_pec.recebimento_gado") > 300);
        QVERIFY(count(demo, "SELECT COUNT(*) FROM talmo_pec.lote_abate_pesagem") > 0);
        demoPlantIsConsistent();
        // Receipts hold the heads their orders bought.
        QCOMPARE(
            count(
                demo,
                "SELECT COUNT(*) FROM talmo_pec.ordem_compra_gado o WHERE o.situacao = 'RE' AND o.id_ordem_compra_gado > 30001 "
                "AND (SELECT SUM(quantidade) FROM talmo_pec.item_ordem_compra_gado i WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado) "
                "<> (SELECT SUM(ir.quantidade) FROM talmo_pec.item_recebimento_gado ir JOIN talmo_pec.recebimento_gado r "
                "ON r.id_recebimento_gado = ir.id_recebimento_gado WHERE r.id_ordem_compra_gado = o.id_ordem_compra_gado)"),
            0);
    }

    // --- talmo-db ------------------------------------------------------------------

    void programRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("setup"); // 0 nothing, 1 non-empty target folder, 2 target is a file
        QTest::newRow("no arguments") << QStringList{} << 0;
        QTest::newRow("unknown command") << QStringList{"drop", "--sqlite", "@"} << 0;
        QTest::newRow("no target") << QStringList{"create", "--demo"} << 0;
        QTest::newRow("two targets") << QStringList{"create", "--sqlite", "@", "--postgres",
                                                    "postgresql://x@127.0.0.1/y"}
                                     << 0;
        QTest::newRow("missing value") << QStringList{"create", "--sqlite"} << 0;
        QTest::newRow("bad count") << QStringList{"create", "--sqlite", "@", "--generate", "muitas"} << 0;
        QTest::newRow("negative count") << QStringList{"create", "--sqlite", "@", "--generate", "-5"} << 0;
        QTest::newRow("unknown option") << QStringList{"create", "--sqlite", "@", "--turbo"} << 0;
        QTest::newRow("non-empty target") << QStringList{"create", "--sqlite", "@", "--demo"} << 1;
        QTest::newRow("target is a file") << QStringList{"create", "--sqlite", "@"} << 2;
        QTest::newRow("parent missing") << QStringList{"create", "--sqlite", "@/falta/banco"} << 0;
        QTest::newRow("bad url") << QStringList{"create", "--postgres", "mysql://127.0.0.1/x"} << 0;
        QTest::newRow("server unreachable")
            << QStringList{"create", "--postgres", "postgresql://talmo:s3nhaSecreta@127.0.0.1:#/talmo", "--demo"} << 0;
    }
    void programRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, setup);
        QTemporaryDir parent;
        const QString target = parent.filePath("banco");
        if (setup == 1) {
            QDir().mkpath(target);
            QFile f(target + "/leia-me.txt");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("conteúdo anterior");
        } else if (setup == 2) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList before =
            QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (QString& a : args) {
            a.replace("@", target);
            a.replace("#", QString::number(closedPort()));
        }
        const Run r = talmoDb(args);
        QVERIFY2(r.exitCode > 0, qPrintable(QString::number(r.exitCode)));
        const QString err = r.err.trimmed();
        QVERIFY2(!err.isEmpty() && !err.contains('\n'), qPrintable(r.err));
        QVERIFY(err.startsWith("talmo-db: "));
        QVERIFY2(!err.contains("s3nhaSecreta"), qPrintable(err)); // a password in the URL is never echoed
        // Nothing left behind, nothing touched.
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        if (setup == 1)
            QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"leia-me.txt"});
    }

    // A database made by the program opens and holds the plant; the
    // program refuses to make it twice.
    void programCreates()
    {
        QTemporaryDir parent;
        QStringList target;
        QString pgName;
        if (testdb::isPostgres()) {
            pgName = QStringLiteral("talmo_tdb_%1").arg(QCoreApplication::applicationPid());
            QUrl admin(qEnvironmentVariable("TALMO_TEST_PG_URL"));
            {
                QSqlDatabase a = db::openPostgres(admin.toString(), "schema_admin");
                db::execute(a, "DROP DATABASE IF EXISTS " + pgName);
                db::execute(a, "CREATE DATABASE " + pgName);
            }
            db::closeConnection("schema_admin");
            admin.setPath("/" + pgName);
            target << "--postgres" << admin.toString();
        } else {
            QDir().mkpath(parent.filePath("vazia")); // an empty folder is accepted
            target << "--sqlite" << parent.filePath("vazia");
        }
        const Run r = talmoDb(QStringList{"create"} + target + QStringList{"--demo"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(r.err.isEmpty());
        {
            QSqlDatabase made = target[0] == "--sqlite" ? db::openSqlite(target[1], "schema_made")
                                                        : db::openPostgres(target[1], "schema_made");
            QVERIFY(schema::hasPlantSchema(made));
            QVERIFY(count(made, "SELECT COUNT(*) FROM talmo_pec.ordem_compra_gado WHERE data_abate = :d",
                          {{"d", QDate::currentDate().addDays(1)}})
                    > 0);
        }
        db::closeConnection("schema_made");
        if (target[0] == "--sqlite")
            QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"vazia"});

        const Run again = talmoDb(QStringList{"create"} + target);
        QVERIFY(again.exitCode > 0);
        QVERIFY2(!again.err.trimmed().contains('\n'), qPrintable(again.err));

        if (!pgName.isEmpty()) {
            {
                QSqlDatabase a = db::openPostgres(qEnvironmentVariable("TALMO_TEST_PG_URL"), "schema_admin");
                db::execute(a, "DROP DATABASE IF EXISTS " + pgName + " WITH (FORCE)");
            }
            db::closeConnection("schema_admin");
        }
    }

    // Plants set up at the same moment on one server share the demo users'
    // roles, which belong to the whole server: every set-up succeeds.
    void demoSetUpsAtOnceOnOneServer()
    {
        if (!testdb::isPostgres())
            QSKIP("roles are shared only on a PostgreSQL server");
        constexpr int kSetUps = 8;
        QUrl admin(qEnvironmentVariable("TALMO_TEST_PG_URL"));
        QStringList names;
        {
            QSqlDatabase a = db::openPostgres(admin.toString(), "schema_admin");
            for (int i = 0; i < kSetUps; ++i) {
                names << QStringLiteral("talmo_tdb_%1_%2").arg(QCoreApplication::applicationPid()).arg(i);
                db::execute(a, "DROP DATABASE IF EXISTS " + names.back());
                db::execute(a, "CREATE DATABASE " + names.back());
            }
        }
        db::closeConnection("schema_admin");
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QString& name : names) {
            QUrl url = admin;
            url.setPath("/" + name);
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(program(), {"create", "--postgres", url.toString(), "--demo"});
        }
        QStringList failures;
        for (auto& p : runs) {
            if (!p->waitForFinished(120000))
                p->kill();
            p->waitForFinished();
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
                failures << QString::fromUtf8(p->readAllStandardError()).trimmed();
        }
        {
            QSqlDatabase a = db::openPostgres(admin.toString(), "schema_admin");
            for (const QString& name : names)
                db::execute(a, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        }
        db::closeConnection("schema_admin");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
