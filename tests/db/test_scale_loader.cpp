#include "db/core/sql.h"
#include "scale/parametrizacao.h"
#include "scale/rotinas.h"
#include "session/messages.h"
#include "support/balancateste.h"
#include "support/testdb.h"

#include <QSerialPort>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

// The workstation's scale parameters: the scale item's values over the
// workstation's, the model's routine and name, and the fall-backs, on both
// backends.
class TestScaleLoader : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    QTemporaryDir pasta;

    // One row of tabela with these columns' values, then the extra ones.
    void insere(const QString& tabela, db::Params colunas, const db::Params& extra)
    {
        colunas.insert(colunas.end(), extra.begin(), extra.end());
        QStringList cols, vals;
        for (const auto& [c, v] : colunas) {
            cols << c;
            vals << ":" + c;
        }
        db::execute(db, "INSERT INTO " + tabela + " (" + cols.join(", ") + ") VALUES (" + vals.join(", ") + ")",
                    colunas);
    }
    void estacao(int id, const QString& nome, int empresa, const db::Params& extra = {})
    {
        insere("talmo_pcp.parametro_balanca",
               {{"id_parametro_balanca", id}, {"estacao", nome}, {"codigo_empresa", empresa}}, extra);
    }
    void item(int id, int estacaoId, const QVariant& balanca, const QVariant& padrao, const db::Params& extra = {})
    {
        insere("talmo_pcp.parametro_balanca_item",
               {{"id_parametro_balanca_item", id},
                {"id_parametro_balanca", estacaoId},
                {"id_balanca", balanca},
                {"padrao", padrao}},
               extra);
    }
    static QVariant dec(const char* t) { return QVariant::fromValue(Decimal::fromString(t)); }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        QVERIFY(pasta.isValid());
        qputenv("TALMO_PASTA_TEMPORARIA", pasta.path().toLocal8Bit());
        msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
        db = testdb::create("scale", true);
        db::execute(db,
                    "INSERT INTO talmo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, "
                    "posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES (101, 'lider', 'm', 1, 7, 4)");
        db::execute(db,
                    "INSERT INTO talmo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES (102, NULL, NULL)");
    }
    void cleanupTestCase()
    {
        db = QSqlDatabase();
        testdb::drop("scale");
    }

    void semLinha()
    {
        // An unknown workstation gives a usable record instead of an error: both stabilisation
        // flags default to 1, not 0. The id checks go through toInt, which gives 0 for a null as
        // well.
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "ESTACAO-INEXISTENTE");
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(p.TipoRotinaBalanca, QString());
        QCOMPARE(p.id_parametro_balanca.toInt(), 0);
        QCOMPARE(p.id_parametro_balanca_item.toInt(), 0);
        // Same name, other company: not this workstation's row either.
        estacao(110, "BALANCA-A", 1, {{"porta", "com3"}});
        QVERIFY(!CarregaParametrizacaoPeriferico(db, 2, "BALANCA-A").Parametrizado);
    }

    void estacaoSemItem()
    {
        estacao(111, "SO-ESTACAO", 1,
                {{"porta", "com2"},
                 {"sleep", 25},
                 {"balanca", "toledo"},
                 {"caracter_estab", "Estab"},
                 {"inicio_string", "2"},
                 {"fim_string", "13"},
                 {"utiliza_estabilizacao_balanca", 0},
                 {"utiliza_estabilizacao_balancao", 0},
                 {"armazena_buffer", 1},
                 {"bits_segundos", 4800},
                 {"paridade", "PAR"},
                 {"controle_fluxo", "hardware"},
                 {"bits_parada", dec("1.5")}});
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "SO-ESTACAO");
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.PortaComunicacao, QString("COM2"));
        QCOMPARE(p.TempoEspera, 25);
        QCOMPARE(p.Balanca, QString("TOLEDO"));
        QCOMPARE(p.TipoRotinaBalanca, QString("G"));
        QCOMPARE(p.TamanhoBuffer, 0);
        QCOMPARE(p.CaracterEstab, QString("E"));
        QCOMPARE(p.CaracterInicio, 2);
        QCOMPARE(p.CaracterFim, 13);
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 0);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 0);
        QVERIFY(p.ArmazenaBuffer);
        QCOMPARE(p.BitsSegundos, 4800);
        QCOMPARE(p.BitsParada, 1.5);
        QCOMPARE(p.Paridade, ppPar);
        QCOMPARE(p.ControleFluxo, cfHardware);
        QCOMPARE(p.balancaComunicacao, QString());
        QCOMPARE(p.FormaEnvioPeso, 0);
        QVERIFY(p.id_parametro_balanca_item.isNull());
        QCOMPARE(p.id_parametro_balanca.toLongLong(), 111);
    }

    void itemSobrepoeEstacao()
    {
        estacao(112, "COM-ITEM", 1,
                {{"porta", "COM1"},
                 {"sleep", 10},
                 {"caracter_estab", "E"},
                 {"paridade", "MARCA"},
                 {"tamanho_string", 6},
                 {"balanca", "TOLEDO"},
                 {"terminal_sem_porta_serial", 1}});
        item(120, 112, 101, 1,
             {{"porta", "com5"},
              {"caracter_estab", "S"},
              {"tamanho_string", 8},
              {"comunicacao", "I"},
              {"ip", "127.0.0.1"},
              {"ip_porta", 40001},
              {"posicao_inicio_seq_pesagem", 9},
              {"detectar_porta_serial", 1},
              {"protocolo_captura_peso", 2}});
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "COM-ITEM");
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.PortaComunicacao, QString("COM5")); // the item's
        QCOMPARE(p.TempoEspera, 10);                   // the workstation's, the item has none
        QCOMPARE(p.CaracterEstab, QString("S"));
        QCOMPARE(p.Paridade, ppMarca);
        QCOMPARE(p.TamanhoString, 8);
        QCOMPARE(p.Balanca, QString("LIDER")); // the model's name wins
        QCOMPARE(p.TipoRotinaBalanca, QString("M"));
        QCOMPARE(p.FormaEnvioPeso, 1);                // the model's, the item has none
        QCOMPARE(p.PosicaoInicioIndicadorPesagem, 9); // the item's
        QCOMPARE(p.TamanhoIndicadorPesagem, 4);
        QCOMPARE(p.TerminalSemPortaSerial, 1);
        QCOMPARE(p.balancaComunicacao, QString("I"));
        QCOMPARE(p.balancaIP, QString("127.0.0.1"));
        QCOMPARE(p.balancaIpPorta, 40001);
        QCOMPARE(p.detectar_porta_serial, qint16(1));
        QCOMPARE(p.protocoloCapturaPeso, qint16(2));
        QCOMPARE(p.protocoloBalancaPrix, qint16(2));
        QCOMPARE(p.id_parametro_balanca_item.toLongLong(), 120);
        QCOMPARE(p.id_parametro_balanca.toLongLong(), 112);
    }

    void itemPadrao()
    {
        // Only the default item counts; a null default counts as default.
        estacao(113, "SEM-PADRAO", 1, {{"porta", "COM1"}});
        item(130, 113, 101, 0);
        // A workstation whose only item is not the default counts as having no parameters at all,
        // although its own row exists. SO-ESTACAO, with no items, does load.
        QVERIFY(!CarregaParametrizacaoPeriferico(db, 1, "SEM-PADRAO").Parametrizado);
        estacao(114, "PADRAO-NULO", 1, {{"porta", "COM1"}, {"balanca", "toledo"}});
        item(131, 114, 101, 0, {{"porta", "COM8"}});
        // COM9 in the result can only come from this item, since the other one holds COM8 and the
        // workstation COM1.
        item(132, 114, 102, QVariant(), {{"porta", "COM9"}});
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "PADRAO-NULO");
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.PortaComunicacao, QString("COM9"));
        QCOMPARE(p.Balanca, QString("TOLEDO")); // a model without a name falls back to the workstation's
        QCOMPARE(p.TipoRotinaBalanca, QString("G"));
    }

    void valoresComoGravados()
    {
        estacao(115, "CONVERSOES", 1,
                {{"paridade", QVariant()},
                 {"controle_fluxo", "xon/xoff"},
                 {"bits_parada", QVariant()},
                 {"variacao_verificacao_peso", dec("2.6")},
                 {"equip_clas_bits_parada", dec("1.5")},
                 {"paridade_leitor", "ímpar"},
                 {"paridade_leitor_2", "IMPAR"},
                 {"porta_leitor", "com4"},
                 {"usa_spool_impressao_etiqueta", 2},
                 {"equip_clas_confirmacao_auto", 1}});
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "CONVERSOES");
        QCOMPARE(p.Paridade, ppEspaco);
        QCOMPARE(p.ControleFluxo, cfNenhum);
        QCOMPARE(p.BitsParada, 0.0);
        QCOMPARE(p.VariacaoVerificacaoPeso, Decimal(3));
        QCOMPARE(p.EquipClasBitsParada, 2.0);
        QCOMPARE(p.ParidadeLeitor, ppImpar);
        QCOMPARE(p.ParidadeLeitor2, ppEspaco);
        QCOMPARE(p.PortaComunicacaoLeitor, QString("COM4"));
        QVERIFY(!p.UsaSpoolImpressaoEtiqueta);
        QVERIFY(p.EquipClasConfirmacaoAuto);

        // A start character that is not a number fails the load.
        estacao(116, "INICIO-INVALIDO", 1, {{"inicio_string", "STX"}});
        QVERIFY_THROWS_EXCEPTION(db::Error, CarregaParametrizacaoPeriferico(db, 1, "INICIO-INVALIDO"));
    }

    // Only COMn names are upper-cased; a device path stays as the plant
    // stored it, or /dev/ttyUSB0 would become /DEV/TTYUSB0.
    void nomesDePorta()
    {
        estacao(118, "PORTAS-NATIVAS", 1,
                {{"porta", "/dev/ttyUSB0"},
                 {"porta_leitor", "com12"},
                 {"porta_leitor_2", "/dev/pts/3"},
                 {"porta_leitor_ph", "Com3x"},
                 {"equip_clas_porta", "ttyACM0"}});
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "PORTAS-NATIVAS");
        QCOMPARE(p.PortaComunicacao, QString("/dev/ttyUSB0"));
        QCOMPARE(p.PortaComunicacaoLeitor, QString("COM12"));
        QCOMPARE(p.PortaComunicacaoLeitor2, QString("/dev/pts/3"));
        QCOMPARE(p.PortaComunicacaoLeitorPH, QString("Com3x"));
        QCOMPARE(p.EquipClasPortaComunicacao, QString("ttyACM0"));
    }

    void buscaDaLista()
    {
        // Without parameters of its own, the workstation takes the company's
        // scale brand from the cattle-purchase parameters.
        db::execute(db, "UPDATE talmo_pec.parametros SET balanca = 'Lider' WHERE codigo_empresa = 2");
        // Only the brand is filled in, upper-cased from 'Lider'; Parametrizado stays false, so a
        // caller can still tell that the workstation has no row.
        TParametrizacaoPeriferico p = CarregaParametroPerifericoBusca(db, 2, "ESTACAO-INEXISTENTE");
        QVERIFY(!p.Parametrizado);
        QCOMPARE(p.Balanca, QString("LIDER"));
        // Needs the SO-ESTACAO row from estacaoSemItem, so this slot does not pass when run alone.
        p = CarregaParametroPerifericoBusca(db, 1, "SO-ESTACAO");
        QCOMPARE(p.Balanca, QString("TOLEDO"));
        QVERIFY(p.Parametrizado);
    }

    void demonstracao()
    {
        // The demo workstations read the scale simulator's default texts.
        const TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "PADRAO");
        // No test here inserts PADRAO; the row comes with the database as created.
        QVERIFY(p.Parametrizado);
        QCOMPARE(p.TipoRotinaBalanca, QString("G"));
        QCOMPARE(p.balancaComunicacao, QString("I"));
        QCOMPARE(p.balancaIP, QString("127.0.0.1"));
        QCOMPARE(p.balancaIpPorta, 4001);
        QCOMPARE(p.CaracterInicio, 2);
        QCOMPARE(p.CaracterFim, 3);
        // These positions fit a frame like the one written in portaDetectadaGravada: counting from
        // 1, byte 1 is the start character 2, byte 2 is E, bytes 3 to 10 are the eight weight
        // characters and byte 11 is the end character 3.
        QCOMPARE(p.PosicoesInicioEstab, 2);
        QCOMPARE(p.CaracterEstab, QString("E"));
        QCOMPARE(p.PosicoesInicioPeso, 3);
        QCOMPARE(p.TamanhoString, 8);
    }

    void portaDetectadaGravada()
    {
        // The scale answers on COM4 while the item says COM2: COM4 is stored
        // for the item and the port stays open there.
        int master = -1, slave = -1;
        char nome[256] = {};
        QCOMPARE(openpty(&master, &slave, nome, nullptr, nullptr), 0);
        ::close(slave);
        fcntl(master, F_SETFL, O_NONBLOCK);
        {
            QSettings ini(Rotinas::PastaTemporaria() + "PORT.INI", QSettings::IniFormat);
            for (int n = 1; n <= 20; ++n)
                ini.setValue(QString("Dispositivos/COM%1").arg(n), QString("/nonexistent/tty%1").arg(n));
            ini.setValue("Dispositivos/COM4", QString::fromLatin1(nome));
        }
        estacao(117, "DETECTA", 1, {{"porta", "COM1"}});
        item(140, 117, 101, 1, {{"porta", "COM2"}, {"comunicacao", "S"}, {"detectar_porta_serial", 1}});
        TParametrizacaoPeriferico p = CarregaParametrizacaoPeriferico(db, 1, "DETECTA");
        QCOMPARE(p.PortaComunicacao, QString("COM2"));
        QSerialPort porta;
        {
            // The scale talks from its own thread: detection blocks this one.
            balancateste::Balanca balanca(master);
            Rotinas::AbrePortaPeriferico(&porta, p); // COM2 does not exist here: warned
            msg::clearLog();
            Rotinas::DetectaPortaSerial(p, &porta, db);
        }
        QVERIFY(msg::log().empty());
        QVERIFY(porta.isOpen());
        QCOMPARE(Rotinas::NomePorta(&porta), QString("COM4"));
        QCOMPARE(CarregaParametrizacaoPeriferico(db, 1, "DETECTA").PortaComunicacao, QString("COM4"));
        QCOMPARE(p.PortaComunicacao, QString("COM2")); // the loaded record is not changed
        porta.close();
        ::close(master);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestScaleLoader)
#include "test_scale_loader.moc"
