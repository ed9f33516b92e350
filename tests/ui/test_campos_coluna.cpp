// Fields typed and sized by their column, through real bound boxes on real
// tables of the plant: what is stored (storage class and form) and what is
// shown after reopening, however the value was written; what a box refuses
// and how (one message naming the field, nothing written, the typed text
// kept); and how the focus enters a box.
#include "test_forms_fixture.h"

#include "db/dataset/dataset.h"
#include "forms/base/dbcontrols.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWidget>

using namespace fixture;

namespace {

// A table of the plant with the columns its rows need, one of them the
// column under test; every other column gets a fixed value by code.
struct Tabela {
    QString select;
    QString insert;
    QVariantMap fixos; // field -> value set by code on the new record
};

Tabela tabelaDe(const QString& nome)
{
    if (nome == "evidencia")
        return {
            "SELECT id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, data_hora\n"
            "  FROM talmo_pec.evidencia_pesagem ORDER BY id_evidencia_pesagem",
            "INSERT INTO talmo_pec.evidencia_pesagem (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem,"
            " data_hora) VALUES (:id_evidencia_pesagem, :id_pesagem, :tabela, :tipo, :valor, :origem, :data_hora)",
            {{"id_evidencia_pesagem", 100},
             {"id_pesagem", 1},
             {"tabela", "PESAGEM_GADO"},
             {"tipo", "bruto"},
             {"origem", "digitado"},
             {"data_hora", QDateTime(QDate(2027, 1, 4), QTime(8, 0))}}};
    return {"SELECT codigo_empresa, data, chave, especie FROM talmo_fis.inconsistencia_contabilizacao ORDER BY chave",
            "INSERT INTO talmo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie)"
            " VALUES (:codigo_empresa, :data, :chave, :especie)",
            {{"chave", "K1"}}};
}

QString tabelaSql(const QString& nome)
{
    return nome == "evidencia" ? "talmo_pec.evidencia_pesagem" : "talmo_fis.inconsistencia_contabilizacao";
}

// A window with the box under test and a second box to leave it for.
struct Janela {
    QWidget w;
    TDataSource fonte;
    TDBEdit* caixa;
    TDBEdit* outra;
    explicit Janela(Dataset* ds, const QString& campo, const QString& campoOutro)
    {
        fonte.setDataSet(ds);
        auto* l = new QVBoxLayout(&w);
        caixa = new TDBEdit(&w);
        caixa->setObjectName("caixa");
        outra = new TDBEdit(&w);
        outra->setObjectName("outra");
        l->addWidget(caixa);
        l->addWidget(outra);
        caixa->setDataBinding(&fonte, campo);
        outra->setDataBinding(&fonte, campoOutro);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QApplication::setActiveWindow(&w);
    }
};

QString outroCampo(const QString& tabela, const QString& campo)
{
    if (tabela == "evidencia")
        return campo == "origem" ? "tabela" : "origem";
    return campo == "chave" ? "especie" : "chave";
}

} // namespace

class TestCamposColuna : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    const QString conn = "campos_coluna";

    // What the database holds: the storage class on the embedded database
    // ("" on the server) and the value as text.
    QPair<QString, QString> armazenado(const QString& tabela, const QString& coluna)
    {
        const QString t = tabelaSql(tabela);
        db::Query q(db,
                    testdb::isPostgres() ? "SELECT '', CAST(" + coluna + " AS text) FROM " + t
                                         : "SELECT typeof(" + coluna + "), CAST(" + coluna + " AS TEXT) FROM " + t);
        q.exec();
        if (!q.next())
            return {"none", QString()};
        return {q.raw().value(0).toString(), q.raw().value(1).toString()};
    }

    void limpa()
    {
        db::execute(db, "DELETE FROM talmo_pec.evidencia_pesagem");
        db::execute(db, "DELETE FROM talmo_fis.inconsistencia_contabilizacao");
    }

    std::unique_ptr<Dataset> abreNovo(const QString& tabela)
    {
        const Tabela t = tabelaDe(tabela);
        auto ds = std::make_unique<Dataset>(db, t.select);
        ds->setUpdateSql(t.insert, "/* */", "/* */");
        ds->Open();
        return ds;
    }

    void preencheFixos(Dataset& ds, const QString& tabela, const QString& campo)
    {
        const Tabela t = tabelaDe(tabela);
        for (auto it = t.fixos.constBegin(); it != t.fixos.constEnd(); ++it)
            if (it.key() != campo)
                ds.FieldByName(it.key()).setValue(it.value());
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create(conn);
    }
    void cleanupTestCase() { testdb::drop(conn); }

    void gravaPeloTipoDaColuna_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("forma"); // digitado, colado, codigo, vazioDigitado
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("classe"); // storage class on the embedded database
        QTest::addColumn<QString>("lite");   // stored text, embedded database
        QTest::addColumn<QString>("server"); // stored text, server
        QTest::addColumn<QString>("mostrado");

        struct Caso {
            const char *tabela, *campo, *entrada, *classe, *lite, *server, *mostrado;
        };
        const Caso casos[] = {
            {"evidencia", "tipo", "tara", "text", "tara", "tara", "tara"},
            {"inconsistencia", "codigo_empresa", "42", "integer", "42", "42", "42"},
            {"evidencia", "id_pesagem", "9000000000", "integer", "9000000000", "9000000000", "9000000000"},
            {"evidencia", "valor", "1234,5", "real", "1234.5", "1234.5000", "1234,5"},
            // A negative weight is a weight: capacity, not plausibility.
            {"evidencia", "valor", "-15,25", "real", "-15.25", "-15.2500", "-15,25"},
            {"inconsistencia", "data", "04/01/2027", "text", "2027-01-04", "2027-01-04", "04/01/2027"},
            {"evidencia", "data_hora", "04/01/2027 19:10", "text", "2027-01-04 19:10:00", "2027-01-04 19:10:00",
             "04/01/2027 19:10:00"},
        };
        for (const char* forma : {"digitado", "colado", "codigo", "vazioDigitado"}) {
            for (const Caso& c : casos)
                QTest::addRow("%s %s", c.campo, forma)
                    << c.tabela << c.campo << forma << c.entrada << c.classe << c.lite << c.server << c.mostrado;
        }
    }
    void gravaPeloTipoDaColuna()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QString, forma);
        QFETCH(QString, entrada);
        QFETCH(QString, classe);
        QFETCH(QString, lite);
        QFETCH(QString, server);
        QFETCH(QString, mostrado);
        Mensagens mensagens;
        limpa();
        auto ds = abreNovo(tabela);
        QVERIFY(ds->IsEmpty());
        ds->Append();
        preencheFixos(*ds, tabela, campo);
        if (forma != "vazioDigitado")
            ds->Post(); // the box writes into a record already kept
        Janela j(ds.get(), campo, outroCampo(tabela, campo));
        if (forma == "codigo") {
            ds->Edit();
            ds->FieldByName(campo).setValue(entrada);
        } else {
            j.caixa->setFocus(Qt::TabFocusReason);
            if (forma == "colado") {
                QGuiApplication::clipboard()->setText(entrada);
                QTest::keySequence(j.caixa, QKeySequence::Paste);
            } else {
                QTest::keyClicks(j.caixa, entrada);
            }
            QCOMPARE(j.caixa->text(), entrada);
            j.outra->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        QVERIFY2(mensagens.textos().isEmpty(), qPrintable(mensagens.textos().join('\n')));
        ds->Post();
        ds->ApplyUpdates();

        const auto [c, texto] = armazenado(tabela, campo);
        if (testdb::isPostgres()) {
            QCOMPARE(texto, server);
        } else {
            QCOMPARE(c, classe);
            QCOMPARE(texto, lite);
        }
        // Reopened, the box shows the stored value as every other row's.
        ds->Close();
        ds->Open();
        QCOMPARE(ds->RecordCount(), 1);
        j.caixa->LoadFromField();
        QCOMPARE(j.caixa->text(), mostrado);
    }

    // A box's letter case, set by name as a form sets it: what is typed
    // takes it and is what is written; a stored value is shown in it but
    // written only once typed into.
    void caixaDeLetras_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("guardado"); // stored before the box shows it
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado"); // before typing
        QTest::addColumn<QString>("gravado");
        QTest::newRow("lower, typed") << "ecLowerCase"
                                      << ""
                                      << "TaRa"
                                      << ""
                                      << "tara";
        QTest::newRow("upper, stored then typed") << "ecUpperCase"
                                                  << "tara"
                                                  << "x"
                                                  << "TARA"
                                                  << "TARAX";
        QTest::newRow("upper, stored, untouched") << "ecUpperCase"
                                                  << "tara"
                                                  << ""
                                                  << "TARA"
                                                  << "tara";
        QTest::newRow("normal") << "ecNormal"
                                << ""
                                << "TaRa"
                                << ""
                                << "TaRa";
    }
    void caixaDeLetras()
    {
        QFETCH(QString, caso);
        QFETCH(QString, guardado);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, gravado);
        Mensagens mensagens;
        limpa();
        auto ds = abreNovo("evidencia");
        ds->Append();
        preencheFixos(*ds, "evidencia", "tipo");
        ds->FieldByName("tipo").setValue(guardado);
        ds->Post();
        Janela j(ds.get(), "tipo", "origem");
        QVERIFY(j.caixa->setProperty("charCase", caso));
        QCOMPARE(j.caixa->text(), mostrado);
        j.caixa->setFocus(Qt::TabFocusReason);
        j.caixa->end(false);
        QTest::keyClicks(j.caixa, digitado);
        j.outra->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY2(mensagens.textos().isEmpty(), qPrintable(mensagens.textos().join('\n')));
        QCOMPARE(ds->FieldByName("tipo").AsString(), gravado);
    }

    // What the column cannot hold, typed or pasted into a bound box of the
    // receipt's and the truck weighing's tables: one message naming the
    // field, nothing written, the typed text still in the box with the focus.
    void recusaOQueAColunaNaoCabe_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("colado");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("fica"); // the box's text after the message

        const QString longo(5000, u'x');
        QTest::newRow("decimal past its precision")
            << "evidencia"
            << "valor" << false << "1e308"
            << "O valor informado para valor é maior que o permitido (máximo 99999999999,9999)."
            << "1e308";
        QTest::newRow("negative decimal past its precision")
            << "evidencia"
            << "valor" << false << "-123456789012"
            << "O valor informado para valor é menor que o permitido (mínimo -99999999999,9999)."
            << "-123456789012";
        QTest::newRow("whole number of 20 digits")
            << "inconsistencia"
            << "codigo_empresa" << false << "12345678901234567890"
            << "O valor informado para codigo_empresa é maior que o permitido (máximo 2147483647)."
            << "12345678901234567890";
        QTest::newRow("key of 20 digits")
            << "evidencia"
            << "id_pesagem" << false << "92233720368547758070"
            << "O valor informado para id_pesagem é maior que o permitido (máximo 9223372036854775807)."
            << "92233720368547758070";
        QTest::newRow("letters in a number") << "evidencia"
                                             << "valor" << false << "12a"
                                             << "O valor informado para valor não é um número válido."
                                             << "12a";
        QTest::newRow("letters in a whole number")
            << "inconsistencia"
            << "codigo_empresa" << false << "abc"
            << "O valor informado para codigo_empresa não é um número inteiro válido."
            << "abc";
        for (const char* data : {"31/02/2027", "00/00/0000", "99/99/9999"})
            QTest::addRow("impossible date %s", data)
                << "inconsistencia"
                << "data" << false << data << "O valor informado para data não é uma data válida." << data;
        QTest::newRow("impossible date-time") << "evidencia"
                                              << "data_hora" << false << "31/02/2027 10:00"
                                              << "O valor informado para data_hora não é uma data válida."
                                              << "31/02/2027 10:00";
        QTest::newRow("5,000 characters pasted")
            << "evidencia"
            << "tipo" << true << longo << "O texto informado para tipo é maior que o permitido (máximo 10 caracteres)."
            << "ta";
        QTest::newRow("NUL pasted") << "evidencia"
                                    << "tipo" << true << QString("ta") + QChar(0) + "ra"
                                    << "O texto informado para tipo contém caracteres de controle, que não podem ser "
                                       "gravados."
                                    << "ta";
    }
    void recusaOQueAColunaNaoCabe()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(bool, colado);
        QFETCH(QString, entrada);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        Mensagens mensagens;
        limpa();
        auto ds = abreNovo(tabela);
        ds->Append();
        preencheFixos(*ds, tabela, QString());
        ds->Post();
        ds->ApplyUpdates();
        const auto antes = armazenado(tabela, campo);
        const QVariant valorAntes = ds->FieldByName(campo).Value();

        Janela j(ds.get(), campo, outroCampo(tabela, campo));
        j.caixa->setFocus(Qt::TabFocusReason);
        j.caixa->clear();
        if (colado) {
            // Pasted after something typed: the paste is refused whole and
            // what was typed stays.
            QTest::keyClicks(j.caixa, "ta");
            QGuiApplication::clipboard()->setText(entrada);
            QTest::keySequence(j.caixa, QKeySequence::Paste);
            QApplication::processEvents();
            QCOMPARE(mensagens.textos(), QStringList{mensagem});
            QCOMPARE(j.caixa->text(), fica);
            QVERIFY(j.caixa->hasFocus());
            ds->Cancel();
            QCOMPARE(armazenado(tabela, campo), antes);
            return;
        }
        QTest::keyClicks(j.caixa, entrada);
        j.outra->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();

        QCOMPARE(mensagens.textos(), QStringList{mensagem});
        QCOMPARE(j.caixa->text(), fica);
        QVERIFY(j.caixa->hasFocus());
        // Nothing was written into the record, and a save stops at the box.
        QVERIFY(ds->FieldByName(campo).Value() == valorAntes);
        mensagens.script = nullptr;
        msg::clearLog();
        bool salvou = true;
        session::guarded([&] {
            try {
                j.fonte.UpdateRecord();
                ds->Post();
                ds->ApplyUpdates();
            } catch (...) {
                salvou = false;
                throw;
            }
        });
        QVERIFY(!salvou);
        QCOMPARE(mensagens.textos(), QStringList{mensagem});
        QCOMPARE(j.caixa->text(), fica);
        ds->Cancel();
        QCOMPARE(armazenado(tabela, campo), antes);
    }

    // Typing stops at the column's length, as in any box with a maximum
    // length: no message, and what fits is kept.
    void digitarParaNoTamanhoDaColuna()
    {
        Mensagens mensagens;
        limpa();
        auto ds = abreNovo("evidencia");
        ds->Append();
        preencheFixos(*ds, "evidencia", "tipo");
        ds->Post();
        Janela j(ds.get(), "tipo", "origem");
        j.caixa->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(j.caixa, "abcdefghijklmno");
        QCOMPARE(j.caixa->text(), QString("abcdefghij"));
        j.outra->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY2(mensagens.textos().isEmpty(), qPrintable(mensagens.textos().join('\n')));
        QCOMPARE(ds->FieldByName("tipo").AsString(), QString("abcdefghij"));
        ds->Cancel();
    }

    // A value set by code that the column cannot hold is refused in words,
    // naming the field, before anything reaches the database.
    void codigoForaDaCapacidade_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("count past an integer") << "inconsistencia"
                                               << "codigo_empresa" << QVariant(qlonglong(3000000000LL))
                                               << "O valor 3000000000 não cabe em codigo_empresa (máximo 2147483647).";
        QTest::newRow("weight past its precision")
            << "evidencia"
            << "valor" << QVariant::fromValue(Decimal::fromString("123456789012.5"))
            << "O valor 123456789012,5 não cabe em valor (máximo 99999999999,9999).";
        QTest::newRow("text past its length")
            << "evidencia"
            << "tipo" << QVariant(QString(25, u'y')) << "O texto para tipo tem 25 caracteres; o campo aceita até 10.";
    }
    void codigoForaDaCapacidade()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        limpa();
        auto ds = abreNovo(tabela);
        ds->Append();
        preencheFixos(*ds, tabela, campo);
        try {
            ds->FieldByName(campo).setValue(valor);
            QFAIL("the value was taken");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), mensagem);
        }
        QVERIFY(ds->FieldByName(campo).IsNull() || campo == "tipo");
    }

    // Entering a filled box by the keyboard selects its text, so what is
    // typed replaces it; a click puts the cursor where it was clicked.
    void focoSelecionaOTexto()
    {
        Mensagens mensagens;
        limpa();
        auto ds = abreNovo("evidencia");
        ds->Append();
        preencheFixos(*ds, "evidencia", "");
        ds->Post();
        Janela j(ds.get(), "data_hora", "origem");
        j.outra->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(j.outra, Qt::Key_Backtab);
        QVERIFY(j.caixa->hasFocus());
        QCOMPARE(j.caixa->selectedText(), QString("04/01/2027 08:00:00"));
        QTest::keyClicks(j.caixa, "05/01/2027 09:30");
        QTest::keyClick(j.caixa, Qt::Key_Tab);
        QVERIFY(mensagens.textos().isEmpty());
        QCOMPARE(ds->FieldByName("data_hora").AsDateTime(), QDateTime(QDate(2027, 1, 5), QTime(9, 30)));
        QVERIFY(j.outra->hasFocus());
        QVERIFY(j.outra->hasSelectedText());

        QTest::mouseClick(j.caixa, Qt::LeftButton, {}, QPoint(5, j.caixa->height() / 2));
        QVERIFY(j.caixa->hasFocus());
        QVERIFY(!j.caixa->hasSelectedText());
    }
};

QTEST_MAIN(TestCamposColuna)
#include "test_campos_coluna.moc"
