/*
 * Exercises the free functions that screens call for the server's clock, the current company,
 * single-field lookups, sequences, enabling of controls, access keys and integration settings.
 * Most of them take no connection: they work on the session opened in initTestCase(), which is why
 * a company set through db shows up in EmpresaAtual(). Messages are answered by a script and kept
 * in a log, so a test reads what the user would have been shown. Just that log is cleared between
 * tests; rows, the chosen company and integration records stay, so a new test must use ids of its
 * own and not change the counts that others check.
 */
#include "db/core/clock.h"
#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "db/schema/rows.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/telas.h"
#include "support/testdb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

// The library routines every screen uses, on the module's session.
class TestLibrary : public QObject {
    Q_OBJECT
    QSqlDatabase db;

    void exec(const QString& sql, const db::Params& p = {}) { db::execute(db, sql, p); }
    QVariant value(const QString& sql, const db::Params& p = {}) { return db::selectValue(db, sql, p); }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        // Attaches the session the library functions read from and keeps its connection, so rows
        // written through db are the ones those functions see.
        db = telas::anexaSessao("library", "ana");
        exec(
            "INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigorífico São João', 'SP')");
        exec("INSERT INTO talmo_fis.empresa (codigo_empresa, razao_social, uf) VALUES (2, 'Frigorífico Dois', 'MS')");
        // The three states of "ativa", namely 1, 0 and NULL, for entityActive(). recordChanged()
        // also relies on entity 1 being named 'Ativo', and erpResources() on there being exactly
        // three entities.
        exec("INSERT INTO talmo_ven.entidade (id_entidade, nome, ativa) VALUES (1, 'Ativo', 1)");
        exec("INSERT INTO talmo_ven.entidade (id_entidade, nome, ativa) VALUES (2, 'Inativo', 0)");
        exec("INSERT INTO talmo_ven.entidade (id_entidade, nome, ativa) VALUES (3, 'Sem marca', NULL)");
        // Answers each message with Ok, so that no dialog waits for a user during the run.
        msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        msg::clearScript();
        // The handle is let go before the session that owns the connection is taken down.
        db = QSqlDatabase();
        telas::largaSessao("library");
    }
    // Tests compare the number of messages shown, so each starts from an empty log.
    void init() { msg::clearLog(); }

    void serverClockUserAndCompany()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // The server's clock and this machine's are read at different moments, hence the tolerance
        // of 5 seconds. Milliseconds are cut off, which lets callers compare the value with
        // whole-second times.
        QVERIFY(qAbs(DataHoraServidor().secsTo(now)) <= 5);
        QCOMPARE(DataHoraServidor().time().msec(), 0);
        QCOMPARE(UsuarioAtual(), db::sessionUser(db));
        QVERIFY(!UsuarioAtual().isEmpty());
        routines::setEmpresa(db, 2);
        QCOMPARE(EmpresaAtual(), 2);
        // The name comes back in upper case, accents included, although it is stored in mixed
        // case; BuscaCampo() returns it as stored. Zero and negative codes mean all companies,
        // while an unknown positive code gives an empty text.
        QCOMPARE(RazaoSocialEmpresa(1), QString("FRIGORÍFICO SÃO JOÃO"));
        QCOMPARE(RazaoSocialEmpresa(0), QString("<Todas>"));
        QCOMPARE(RazaoSocialEmpresa(-3), QString("<Todas>"));
        QVERIFY(RazaoSocialEmpresa(77).isEmpty());
    }

    // The clock tests set: a fixed instant or an offset, read alike by
    // DataHoraServidor, by statements that write the server's time and by
    // the workstation's side; reset gives the real clocks back.
    void serverClockFixedOrShifted()
    {
        const QDateTime instante(QDate(2026, 2, 28), QTime(23, 59, 58));
        // Writes the server's time through an SQL statement and reads it back. The expression is
        // asked of the engine on each call, since it must follow the clock in force at that
        // moment.
        auto gravado = [&] {
            db::execute(db, QStringLiteral("DELETE FROM relogio_t"));
            db::execute(db, QStringLiteral("INSERT INTO relogio_t (d) VALUES (%1)").arg(db::engine(db).sysdate()));
            return db::selectValue(db, "SELECT d FROM relogio_t").toDateTime();
        };
        db::execute(db, "CREATE TEMP TABLE relogio_t (d timestamp)");
        {
            // 700 ms are added on purpose: all three readings must still give 23:59:58 sharp, so
            // the fraction is dropped on the server's side, the workstation's side and in SQL
            // alike.
            db::clock::Fixed relogio(instante.addMSecs(700));
            QCOMPARE(DataHoraServidor(), instante);
            QCOMPARE(DataHoraLocal(), instante);
            QCOMPARE(gravado(), instante);
        }
        // The fixed clock ended with its block.
        QCOMPARE(db::clock::fixed(), std::nullopt);
        // The offset is in seconds: -86400 is one day back. Unlike the fixed instant, time keeps
        // running, so the checks below allow a few seconds.
        db::clock::shift(-86400);
        const QDateTime ontem = QDateTime::currentDateTime().addDays(-1);
        QVERIFY2(qAbs(DataHoraServidor().secsTo(ontem)) <= 5,
                 qPrintable(DataHoraServidor().toString() + " " + ontem.toString()));
        QVERIFY(qAbs(DataHoraLocal().secsTo(ontem)) <= 5);
        QVERIFY(qAbs(gravado().secsTo(ontem)) <= 5);
        QCOMPARE(DataHoraServidor().time().msec(), 0);
        // The shift is not tied to a block, so it has to be undone by hand before other tests read
        // the clock.
        db::clock::reset();
        QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) <= 5);
        db::execute(db, "DROP TABLE relogio_t");
    }

    void companyLogo()
    {
        // A small image of a size that is easy to recognise. PNG loses nothing, so the pixel can
        // be compared exactly after the trip through the database.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        exec("UPDATE talmo_fis.empresa SET logotipo = :l WHERE codigo_empresa = 1", {{"l", png}});
        exec("UPDATE talmo_fis.empresa SET logotipo = :l WHERE codigo_empresa = 2",
             {{"l", QByteArray("not an image")}});

        routines::setEmpresa(db, 1);
        const QImage logo = LogotipoEmpresa();
        QCOMPARE(logo.size(), QSize(4, 3));
        QCOMPARE(logo.pixelColor(0, 0), QColor(Qt::red));
        routines::setEmpresa(db, 2);
        // Bytes that cannot be decoded give a null image, just as a missing company does, so a
        // caller has one case to test for.
        QVERIFY(LogotipoEmpresa().isNull());
        routines::setEmpresa(db, 9); // no such company
        QVERIFY(LogotipoEmpresa().isNull());
    }

    // --- BuscaCampo / BuscaConfiguracao ------------------------------------------------

    void lookupField()
    {
        // The arguments are table, wanted column, key column and key value; names are accepted in
        // either case. A key with no row gives a null value, not an error.
        QCOMPARE(BuscaCampo("TALMO_FIS.EMPRESA", "UF", "CODIGO_EMPRESA", 1).toString(), QString("SP"));
        QCOMPARE(BuscaCampo("talmo_fis.empresa", "uf", "codigo_empresa", "2").toString(),
                 QString("MS")); // key given as text
        QVERIFY(BuscaCampo("talmo_fis.empresa", "uf", "codigo_empresa", 3).isNull());
        // The extra condition is added to the key, not put in its place: company 1 is in SP and is
        // found, while company 2 is in MS, so uf = 'SP' together with code 2 finds nothing. Its
        // values are passed as named parameters.
        QCOMPARE(
            BuscaCampo("talmo_fis.empresa", "razao_social", "uf", "SP", "codigo_empresa = :EMPRESA", {{"EMPRESA", 1}})
                .toString(),
            QString("Frigorífico São João"));
        QVERIFY(
            BuscaCampo("talmo_fis.empresa", "razao_social", "uf", "SP", "codigo_empresa = :EMPRESA", {{"EMPRESA", 2}})
                .isNull());
    }

    // Table and column names cannot be bound as parameters, so they end up in the statement's text
    // and must be plain names. Each row spoils one of the three places; the quoted name would be
    // valid SQL and is refused all the same.
    void lookupFieldRefusesWhatIsNotAName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("key");
        QTest::newRow("statement in the table") << "talmo_fis.empresa; DELETE FROM talmo_fis.empresa"
                                                << "uf"
                                                << "codigo_empresa";
        QTest::newRow("comment in the column") << "talmo_fis.empresa"
                                               << "uf FROM talmo_fis.empresa --"
                                               << "codigo_empresa";
        QTest::newRow("expression as key") << "talmo_fis.empresa"
                                           << "uf"
                                           << "1=1 OR codigo_empresa";
        QTest::newRow("quoted name") << "\"talmo_fis\".empresa"
                                     << "uf"
                                     << "codigo_empresa";
        QTest::newRow("empty column") << "talmo_fis.empresa"
                                      << ""
                                      << "codigo_empresa";
    }
    void lookupFieldRefusesWhatIsNotAName()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, key);
        try {
            BuscaCampo(table, column, key, 1);
            QFAIL("accepted");
        } catch (const db::Error& e) {
            // The error is caught by hand because its contents matter: the message says which kind
            // of name was refused, and an empty statement shows that nothing was sent to the
            // database.
            QVERIFY(e.message().startsWith("Nome de "));
            QVERIFY(e.statement().isEmpty()); // refused before any SQL
        }
        // Both companies are still there, so the DELETE hidden in the first row's table name did
        // not run.
        QCOMPARE(value("SELECT COUNT(*) FROM talmo_fis.empresa").toInt(), 2);
    }

    void configuration()
    {
        // The table is emptied so that the case without any row can be checked before the single
        // row is written.
        exec("DELETE FROM talmo.config_talmo");
        QVERIFY(BuscaConfiguracao("CODIGO_PAIS_EMPRESA").isNull()); // no row
        exec(
            "INSERT INTO talmo.config_talmo (id_config_talmo, codigo_pais_empresa, arquivo_balancao) VALUES (1, 55, NULL)");
        QCOMPARE(BuscaConfiguracao("CODIGO_PAIS_EMPRESA").toInt(), 55);
        QVERIFY(BuscaConfiguracao("arquivo_balancao").isNull()); // null value: the same as no row
        // Two different refusals with the same error type: the first text is not a column name at
        // all, the second is well formed but no such column exists.
        QVERIFY_THROWS_EXCEPTION(db::Error, BuscaConfiguracao("codigo_pais_empresa, (SELECT 1)"));
        QVERIFY_THROWS_EXCEPTION(db::Error, BuscaConfiguracao("coluna_que_nao_existe"));
    }

    void entityActive()
    {
        // The answer is a number, not a bool. A null mark and an unknown entity both count as
        // inactive, so callers cannot tell them from an entity switched off.
        QCOMPARE(EntidadeAtiva(1), 1);
        QCOMPARE(EntidadeAtiva(2), 0);
        QCOMPARE(EntidadeAtiva(3), 0);
        QCOMPARE(EntidadeAtiva(404), 0);
    }

    void nextNumber()
    {
        const qint64 a = ProximoSequencial("talmo_pec.sq_recebimento_gado");
        // Blanks around the name and its case do not matter: both spellings draw from the same
        // sequence, so the second number follows the first directly.
        QCOMPARE(ProximoSequencial(" TALMO_PEC.SQ_RECEBIMENTO_GADO "), a + 1);
        try {
            ProximoSequencial(" talmo_pec.sq_inexistente ");
            QFAIL("accepted");
        } catch (const db::Error& e) {
            // The message carries the name without the blanks it was passed with.
            QCOMPARE(e.message(), QString("Sequence talmo_pec.sq_inexistente não existe!"));
        }
    }

    // --- NomeComputador ----------------------------------------------------------------

    void terminalName_data()
    {
        // A client name is used if it has at least four characters once trimmed, is neither
        // "Console" nor "MS Sans Serif", and holds no question mark or U+00FF; otherwise the
        // machine's own name is taken. So "abc" gives LOCAL-PC and "abcd" gives ABCD. The result
        // is in upper case either way.
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not set") << ""
                                 << "LOCAL-PC";
        QTest::newRow("blanks") << "   "
                                << "LOCAL-PC";
        QTest::newRow("Console") << "Console"
                                 << "LOCAL-PC";
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "LOCAL-PC";
        QTest::newRow("three letters") << "abc"
                                       << "LOCAL-PC";
        QTest::newRow("four letters") << "abcd"
                                      << "ABCD";
        QTest::newRow("six letters, lower case") << "guarit"
                                                 << "GUARIT";
        QTest::newRow("question mark") << "ter?minal"
                                       << "LOCAL-PC";
        QTest::newRow("y with diaeresis") << QString("termin") + QChar(0xFF) << "LOCAL-PC";
        QTest::newRow("blanks around") << "  balanca01 "
                                       << "BALANCA01";
    }
    void terminalName()
    {
        QFETCH(QString, clientName);
        QFETCH(QString, expected);
        // The second argument stands in for the machine's name, which makes the expected text the
        // same on every computer.
        QCOMPARE(NomeComputador(clientName, "local-pc"), expected);
    }

    void terminalNameFromTheEnvironment()
    {
        // The variable belongs to the whole process, so it is put back below. A null value means
        // it was not set, which differs from set but empty; hence the choice between unsetting and
        // restoring.
        const QByteArray saved = qgetenv("ClientName");
        qputenv("ClientName", "estacao-remota");
        QCOMPARE(NomeComputador(), QString("ESTACAO-REMOTA"));
        qputenv("ClientName", "abc");
        // Without arguments the fallback is the real host name, again in upper case.
        QCOMPARE(NomeComputador(), QSysInfo::machineHostName().toUpper());
        if (saved.isNull())
            qunsetenv("ClientName");
        else
            qputenv("ClientName", saved);
    }

    // --- HabilitaControles ---------------------------------------------------------------

    void switchingControls()
    {
        // The form lives on the stack and owns the controls through their parents, including the
        // page once addTab() has taken it in; nothing here is deleted by hand.
        QWidget form;
        auto* edit = new QLineEdit("texto", &form);
        auto* panel = new QFrame(&form);
        // A frame inside a frame, so that a button two levels down shows whether the search goes
        // beyond direct children.
        auto* inner = new QFrame(panel);
        auto* nested = new QPushButton("Gravar", inner);
        auto* check = new QCheckBox(&form);
        auto* radio = new QRadioButton(panel);
        auto* combo = new QComboBox(&form);
        // An editable combo box holds a QLineEdit as a child of its own, which a search for line
        // edits inside the form would find as well.
        combo->setEditable(true);
        auto* date = new QDateEdit(&form);
        auto* grid = new QTableView(&form);
        auto* memo = new QPlainTextEdit(&form);
        auto* label = new QLabel("Rótulo", &form);
        auto* tabs = new QTabWidget(&form);
        auto* page = new QWidget;
        auto* pageEdit = new QLineEdit(page);
        auto* pageButton = new QPushButton(page);
        tabs->addTab(page, "Aba");
        form.show();

        HabilitaControles(&form, false);
        // A line edit is made read-only instead of disabled, so its text can still be selected and
        // copied. The other input controls and the buttons are disabled.
        QVERIFY(edit->isEnabled());
        QVERIFY(edit->isReadOnly());
        QVERIFY(!nested->isEnabled());
        // In Qt, disabling a container disables everything inside it, so switching a panel off
        // would also grey its labels and line edits.
        QVERIFY(panel->isEnabled() && inner->isEnabled()); // panels stay as they are
        QVERIFY(!check->isEnabled());
        QVERIFY(!radio->isEnabled());
        QVERIFY(!combo->isEnabled());
        QVERIFY(!combo->lineEdit()->isReadOnly()); // the combo box's own editor is not a screen field
        QVERIFY(!date->isEnabled());
        QVERIFY(!grid->isEnabled());
        QVERIFY(!memo->isEnabled());
        QVERIFY(label->isEnabled());
        // The tab widget stays enabled so that the user can still move between pages, while the
        // fields on a page are switched like the rest.
        QVERIFY(tabs->isEnabled());
        QVERIFY(pageEdit->isReadOnly());
        QVERIFY(!pageButton->isEnabled());

        // The way back has to undo both kinds of change, the read-only flag as well as the
        // disabled state.
        HabilitaControles(&form, true);
        QVERIFY(!edit->isReadOnly());
        QVERIFY(nested->isEnabled());
        QVERIFY(check->isEnabled() && radio->isEnabled() && combo->isEnabled() && date->isEnabled());
        QVERIFY(grid->isEnabled() && memo->isEnabled() && pageButton->isEnabled());
        QVERIFY(!pageEdit->isReadOnly());

        HabilitaControles(nullptr, false); // nothing to do
    }

    // --- ValidaChaveAcesso -------------------------------------------------------------

    void accessKey_data()
    {
        // State 35, issued 12/2026, issuer 12.345.678/0001-95, model 55,
        // series 1, number 12345.
        const QString key = "35261212345678000195550010000123451876543216";
        const QString cr = "\r\n";
        const QString head = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: " + cr;
        const QString tail = "Por Favor Corrija a Informação e Tente Novamente!";
        // The key holds the year and month alone, so the day and the time play no part in the
        // comparison.
        const QDateTime dec2026(QDate(2026, 12, 5), QTime(10, 0));
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("uf");
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QDateTime>("issued");
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("doc2");
        QTest::addColumn<QString>("expected");
        // An empty result means that the key and the typed data agree.
        QTest::newRow("agrees") << key << 35 << "12345678000195" << dec2026 << 1 << 12345 << ""
                                << "";
        // The issuer is passed with two leading blanks, which must not count as a difference.
        QTest::newRow("issuer padded with zeros") << key << 35 << "  12345678000195" << dec2026 << 1 << 12345 << ""
                                                  << "";
        // The length is looked at first, so the remaining arguments can be empty.
        QTest::newRow("43 characters") << key.left(43) << 0 << "" << QDateTime() << 0 << 0 << ""
                                       << "Chave de Acesso deve possuir 44 dígitos" + cr;
        // The right digit is 6. State, series and number disagree as well, yet a wrong check digit
        // is the only thing reported: a key that fails it is not compared any further.
        QTest::newRow("wrong check digit, whatever else")
            << key.left(43) + "7" << 11 << "1" << QDateTime() << 9 << 9 << "2"
            << "Chave de Acesso Inválida!" + cr;
        // State, series and number all differ from the key, but an empty issuer switches the whole
        // comparison off.
        QTest::newRow("no issuer: no comparison") << key << 11 << "" << QDateTime() << 9 << 9 << ""
                                                  << "";
        // Differences are gathered into one message, one line each, in a set order. The issuer
        // differs here too but gets no line: in these rows the CNPJ/CPF line appears just where a
        // second document is given and differs as well.
        QTest::newRow("every field, month before year")
            << key << 41 << "99999999000199" << QDateTime(QDate(2025, 11, 1), QTime()) << 2 << 54321 << ""
            << head + "   Estado inválido" + cr + "   Mês Inválido" + cr + "   Ano Inválido" + cr + "   Série inválida"
                + cr + "   Número inválido" + cr + tail;
        QTest::newRow("other issuer and another accepted one")
            << key << 35 << "99999999000199" << dec2026 << 1 << 12345 << "88888888000188"
            << head + "   CNPJ/CPF inválido" + cr + tail;
        QTest::newRow("second document matches")
            << key << 35 << "99999999000199" << dec2026 << 1 << 12345 << "12345678000195"
            << "";
        // An issuer with an alphanumeric CNPJ (letters in key characters 7
        // to 18, valued as the CNPJ's own check digits value them).
        const QString alfa = schema::detail::accessKey(35, QDate(2026, 12, 5), "12ABC34501DE35", 55, 1, 12345,
                                                       87654321);
        QTest::newRow("alphanumeric CNPJ agrees") << alfa << 35 << "12ABC34501DE35" << dec2026 << 1 << 12345 << ""
                                                  << "";
        // Adding 1 modulo 10 gives a digit that is sure to be different and is still a digit: 6
        // becomes 7, and 9 becomes 0.
        QTest::newRow("alphanumeric CNPJ, wrong check digit")
            << alfa.left(43) + QString::number((alfa.right(1).toInt() + 1) % 10) << 35 << "12ABC34501DE35" << dec2026
            << 1 << 12345 << ""
            << "Chave de Acesso Inválida!" + cr;
        QTest::newRow("alphanumeric CNPJ, number typed differently")
            << alfa << 35 << "12ABC34501DE35" << dec2026 << 1 << 12346 << "" << head + "   Número inválido" + cr + tail;
        QTest::newRow("alphanumeric CNPJ, other issuer and another accepted one")
            << alfa << 35 << "12345678000195" << dec2026 << 1 << 12345 << "88888888000188"
            << head + "   CNPJ/CPF inválido" + cr + tail;
        // The same key with series 890 in place of 001, which moves the check digit from 6 to 5.
        // Neither document matches the key's issuer, and still no difference is reported.
        QTest::newRow("series 890 to 899 skip the issuer")
            << "35261212345678000195558900000123451876543215" << 35 << "99999999000199" << dec2026 << 890 << 12345
            << "88888888000188"
            << "";
    }
    void accessKey()
    {
        QFETCH(QString, key);
        QFETCH(int, uf);
        QFETCH(QString, doc);
        QFETCH(QDateTime, issued);
        QFETCH(int, series);
        QFETCH(int, number);
        QFETCH(QString, doc2);
        QFETCH(QString, expected);
        // The model is fixed at 55 here, the one in all the keys above; accessKeyModel() covers a
        // different one.
        QCOMPARE(ValidaChaveAcesso(key, uf, doc, issued, 55, series, number, doc2), expected);
    }

    void accessKeyModel()
    {
        const QString key = "35261212345678000195550010000123451876543216";
        // The key says 55 and the caller says 1. Everything else agrees and the second document is
        // left out, so the model's line stands alone.
        QCOMPARE(ValidaChaveAcesso(key, 35, "12345678000195", QDateTime(QDate(2026, 12, 1), QTime()), 1, 1, 12345),
                 QString("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Modelo inválido\r\n"
                         "Por Favor Corrija a Informação e Tente Novamente!"));
    }

    void accessKeyLetters_data()
    {
        // Valid apart from the character put in: letters are accepted only
        // in characters 7 to 18, in upper case.
        const QString alfa = schema::detail::accessKey(35, QDate(2026, 12, 5), "12ABC34501DE35", 55, 1, 12345,
                                                       87654321);
        QTest::addColumn<QString>("key");
        // Each row replaces one character and keeps the length at 44: left(n) + "A" + mid(n + 1)
        // changes character n + 1, so left(18) hits the 19th.
        QTest::newRow("letter in the state") << "A" + alfa.mid(1);
        QTest::newRow("letter in the CNPJ's check digits (19)") << alfa.left(18) + "A" + alfa.mid(19);
        QTest::newRow("letter in the CNPJ's check digits (20)") << alfa.left(19) + "A" + alfa.mid(20);
        QTest::newRow("letter in the model") << alfa.left(20) + "A" + alfa.mid(21);
        // Character 9 of the key is already an "A", so this row changes nothing but its case.
        QTest::newRow("lower-case letter in the CNPJ") << alfa.left(8) + "a" + alfa.mid(9);
    }
    void accessKeyLetters()
    {
        QFETCH(QString, key);
        // Guards the data: a key of another length would be turned away for its length, and the
        // letter would not be tested.
        QCOMPARE(key.size(), 44);
        // A character out of place is raised as an error, not returned as a message, so a caller
        // has to be ready for both outcomes.
        QVERIFY_THROWS_EXCEPTION(ConversionError,
                                 ValidaChaveAcesso(key, 35, "1", QDateTime::currentDateTime(), 55, 1, 1));
    }

    void accessKeyNonDigits()
    {
        // First a letter as the check digit, then a blank in place of the 39th character. Both
        // keys still have 44 characters, so the length check lets them through.
        QVERIFY_THROWS_EXCEPTION(ConversionError,
                                 ValidaChaveAcesso("3526121234567800019555001000012345187654321A", 35, "1",
                                                   QDateTime::currentDateTime(), 55, 1, 1));
        QVERIFY_THROWS_EXCEPTION(ConversionError,
                                 ValidaChaveAcesso("35261212345678000195550010000123451876 43216", 35, "1",
                                                   QDateTime::currentDateTime(), 55, 1, 1));
    }

    // --- RegistroAlterado ------------------------------------------------------------------

    void recordChanged()
    {
        // Neither a null pointer nor a closed dataset is an error; both count as unchanged.
        QVERIFY(!RegistroAlterado(nullptr));
        Dataset q(db, "SELECT id_entidade, nome, ativa FROM talmo_ven.entidade WHERE id_entidade = :id");
        QVERIFY(!RegistroAlterado(&q)); // closed
        q.setParam("id", 404);
        q.Open();
        QVERIFY(!RegistroAlterado(&q)); // no record

        // The new parameter value takes effect when the query is opened again, hence the close and
        // open.
        q.setParam("id", 1);
        q.Close();
        q.Open();
        QVERIFY(!RegistroAlterado(&q)); // browsing
        q.Edit();
        QVERIFY(!RegistroAlterado(&q));
        // The comparison is with the values read from the database, not with a mark that a field
        // was touched: putting the old name back makes the record unchanged again.
        q.FieldByName("nome").setValue("Outro nome");
        QVERIFY(RegistroAlterado(&q));
        q.FieldByName("nome").setValue("Ativo"); // back to what the database holds
        QVERIFY(!RegistroAlterado(&q));
        q.FieldByName("ativa").setValue("1"); // the same value as text
        QVERIFY(!RegistroAlterado(&q));
        q.Cancel();

        // A new record has no stored values to compare with, so it starts as unchanged and the
        // first value set counts, even a 0.
        q.Insert();
        QVERIFY(!RegistroAlterado(&q));
        q.FieldByName("ativa").setValue(0); // any value in a new record counts
        QVERIFY(RegistroAlterado(&q));
        q.Cancel();
    }

    // --- Integration questions -----------------------------------------------------------

    void erpResources()
    {
        QVERIFY(!IntegracaoProtheusAtiva());
        exec("INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'Protheus ERP', NULL)");
        QVERIFY(!IntegracaoProtheusAtiva()); // no URL: off
        // Having the API's row is not enough; its URL switches the integration on. Nothing in this
        // test depends on an answer from this address.
        exec("UPDATE talmo_mat.integracao_api SET url = 'http://127.0.0.1:9' WHERE id_integracao_api = 1");
        QVERIFY(IntegracaoProtheusAtiva());

        QCOMPARE(NomeRecursoProtheus(riRECEBIMENTOANIMAIS), QString("RECEBIMENTOANIMAIS"));
        QCOMPARE(NomeRecursoProtheus(riRECEPCAOPRODUTO), QString("RECEPCAOPRODUTO"));

        // Not configured: the message, and false.
        QVERIFY(!ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, "15", 0));
        QCOMPARE(msg::log().size(), size_t(1));
        QCOMPARE(msg::log().back().kind, msg::Kind::Information);
        QCOMPARE(msg::log().back().text,
                 QString("Recurso (RECEBIMENTOANIMAIS) não lozalizado no Console de Integração. Por favor verifique."));

        // A procedure name that is not a known procedure never runs.
        exec(
            "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (10, 1, 'RECEBIMENTOANIMAIS', 'BEGIN DELETE FROM talmo_ven.entidade; END')");
        msg::clearLog();
        QVERIFY(!ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, "15", 0));
        QCOMPARE(msg::log().size(), size_t(1));
        QVERIFY(msg::log().back().text.startsWith("Procedimento de integração desconhecido"));
        // The entities are all still there, so the block stored as a procedure name was not
        // executed.
        QCOMPARE(value("SELECT COUNT(*) FROM talmo_ven.entidade").toInt(), 3);

        // The registered procedure runs with the key and the operation letter.
        exec(
            "UPDATE talmo_mat.integracao_recurso SET stored_procedure = 'TALMO_MAT.PKG_INTEGRACAO_PROTHEUS.RECEBIMENTO_ANIMAIS' "
            "WHERE id_integracao_recurso = 10");
        msg::clearLog();
        // Operations 0 and 2 are both accepted without a message, and each leaves one log row
        // under key 15. The newest row belongs to operation 2, which is logged as "EXCLUSÃO".
        QVERIFY(ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, "15", 0));
        QVERIFY(ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, "15", 2));
        QVERIFY(msg::log().empty());
        QCOMPARE(value("SELECT COUNT(*) FROM talmo_mat.integracao_log WHERE id_integracao_recurso = 10 AND chave = 15")
                     .toInt(),
                 2);
        QCOMPARE(value("SELECT identificador FROM talmo_mat.integracao_log WHERE id_integracao_recurso = 10 "
                       "ORDER BY id_integracao_log DESC LIMIT 1")
                     .toString(),
                 QString("EXCLUSÃO"));
        // A bad operation is the procedure's failure: shown, false.
        QVERIFY(!ExecutaRecursoProtheus(riRECEBIMENTOANIMAIS, "15", 7));
        // The log was empty after the two good calls, so this one message comes from the refused
        // operation.
        QCOMPARE(msg::log().size(), size_t(1));
    }

    void resourceActive()
    {
        // Two APIs offer a resource of the same name, one with a URL and one without. Ids start at
        // 2 because erpResources() has left API 1 in the table.
        exec(
            "INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome, url) VALUES (2, 'BrevantoWebhooks', 'http://127.0.0.1:9')");
        exec("INSERT INTO talmo_mat.integracao_api (id_integracao_api, nome, url) VALUES (3, 'Desligada', NULL)");
        exec(
            "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (20, 2, 'RecebimentoAnimais', '/recebimento')");
        exec(
            "INSERT INTO talmo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) "
            "VALUES (30, 3, 'RecebimentoAnimais', '/recebimento')");
        QVERIFY(RecursoIntegracaoAtivo("BrevantoWebhooks", "RecebimentoAnimais"));
        // The API is found by part of its name and in either case, so "webhooks" finds
        // "BrevantoWebhooks". The resource's name also ignores case but must be complete:
        // "Recebimento" alone finds nothing.
        QVERIFY(RecursoIntegracaoAtivo("webhooks", "RECEBIMENTOANIMAIS"));
        QVERIFY(!RecursoIntegracaoAtivo("BrevantoWebhooks", "Recebimento"));
        // The resource's row exists, but its API has no URL, so it counts as off.
        QVERIFY(!RecursoIntegracaoAtivo("Desligada", "RecebimentoAnimais"));
        QVERIFY(!RecursoIntegracaoAtivo("Outra", "RecebimentoAnimais"));
    }

    void lineSettings()
    {
        // The settings are read from whatever record the caller has open; constants under the
        // expected column names are enough, and the case of a name does not matter.
        Dataset q(db, "SELECT 1 AS utiliza_integ_api_brevanto, 3 AS MODO_OPERACAO_INTEGRACAO");
        q.Open();
        QVERIFY(UtilizaIntegracaoApi(q));
        QCOMPARE(ModoOperacaoIntegracao(q), 3);
        // The flag is on for the value 1; 2 means off, so it must not be read as "anything but
        // zero".
        Dataset off(db, "SELECT 2 AS utiliza_integ_api_brevanto, 0 AS modo_operacao_integracao");
        off.Open();
        QVERIFY(!UtilizaIntegracaoApi(off));
        QCOMPARE(ModoOperacaoIntegracao(off), 0);
        QCOMPARE(Iif(true, QString("a"), QString("b")), QString("a"));
        QCOMPARE(Iif(false, 1, 2), 2);
    }
};

// switchingControls() creates widgets, which need a QApplication, so this test cannot use the
// guiless main.
QTEST_MAIN(TestLibrary)
#include "test_library.moc"
