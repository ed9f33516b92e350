#include "db/core/connection.h"
// The receipt item screen with its pens, driven as the receipt screen drives
// it: the receiving list opens tomorrow's order of the demo plant, the
// order's receipt becomes current, and the registered item screen runs
// NovoRegistro / AlteraRegistro over the receipt's items.
#include "db/schema/check.h"
#include "support/ordens.h"
#include "support/telas.h"
#include "test_forms_fixture.h"

#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "forms/base/pesquisaglobal5.h"
#include "receiving/itensrecebimento.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/recebimentogado.h"
#include "receiving/ordemrecebimento.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalherecebimentodetalhe.h"
#include "receiving/telasrecebimento.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using telas::componente;
using telas::digitaCelula;
using telas::digitaEm;

using telas::quandoPesquisa;

namespace {

// Receipts of the test's own, so the demo's stay as they are: one for the
// open order 10001 (live weight, bulls and cows negotiated) and one for the
// dead-weight order 10009.
constexpr qint64 kRecebimento = 990001;
// cleanup() spells out 990001 and 990009 in its SQL, so a change to either id here has to be made
// there too, or rows of one test reach the next.
constexpr qint64 kRecebimentoPesoMorto = 990009;
// The closed slaughter lot's order and its demo receipt.
constexpr int kOrdemEscalaFechada = 10003;
// This receipt belongs to the demo data and cleanup() does not touch it, so a test that writes
// under it has to take its own rows away again.
constexpr qint64 kRecebimentoEscalaFechada = 900004;

// Leaves the focused box for another one, so its exit check runs.
void vaiPara(QWidget* janela, const char* nome) { componente<QWidget>(janela, nome)->setFocus(); }

// The titles come in model order, so a position in this list is also the column number used with
// index(): 0 is the pen, 1 the live heads, 6 the traceability check box.
QStringList titulos(QAbstractItemModel* m)
{
    QStringList t;
    for (int c = 0; c < m->columnCount(); ++c)
        t << m->headerData(c, Qt::Horizontal).toString();
    return t;
}

} // namespace

class TestRecebimentoItem : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    // Holds the settings files of the run, so the screens neither read nor change those of the
    // person running the tests. The folder goes away with the object.
    QTemporaryDir pasta;
    // Made anew by init() for each test and data row, so the texts compared at the end of a test
    // belong to that run alone.
    std::unique_ptr<fixture::Mensagens> mensagens;
    // Answers by message: the confirmation about pens still being typed,
    // the species question, anything else.
    QMessageBox::StandardButton respostaCurrais = QMessageBox::Yes;
    // Used for the question that a user with the species permission gets; the refusal without the
    // permission doesn't contain the words the script looks for.
    QMessageBox::StandardButton respostaEspecie = QMessageBox::Yes;
    // With No, closing a screen with unsaved data drops the data and closes. Tests that delete a
    // pen or expect further questions while saving switch it to Yes.
    QMessageBox::StandardButton respostaOutras = QMessageBox::No;

    // What a test works with inside cena(). The references point to objects that live on the stack
    // of cena()'s lambda, so a Cena must not be kept after fn returns.
    struct Cena {
        TF_RecebimentoGadoDetalhe& ordem;
        ItensRecebimento& itens;
        TF_DetailGrid5& tela;
        Dataset* item() const { return itens.Q_Item(); }
    };

    // Opens order `ordem` from the receiving list, makes `recebimento` its
    // current receipt and runs fn with the item screen the factory makes.
    void cena(int ordem, qint64 recebimento, const std::function<void(Cena&)>& fn)
    {
        QVERIFY(telas::naOrdem(ordem, [&](TF_RecebimentoGadoDetalhe& d) {
            QVERIFY(d.Ordem().Q_Recebimento()->Locate("Número Recebimento", recebimento));
            ItensRecebimento itens(d.Ordem(), &d);
            itens.AbreItens();
            itens.AbreFuncionario();
            QVERIFY(TelasItensRecebimento::ItemDetalhe);
            std::unique_ptr<TF_DetailGrid5> tela = TelasItensRecebimento::ItemDetalhe(&d, itens);
            Cena c{d, itens, *tela};
            fn(c);
        }));
    }

    // Shows the item screen for a new item (novo) or the current one and
    // runs fn while it is open; whatever fn leaves open is closed.
    void mostra(Cena& c, bool novo, const std::function<void(QWidget*)>& fn)
    {
        // The hook has to be in place before the screen is shown, since NovoRegistro() and
        // AlteraRegistro() return after the screen has closed.
        auto feito = fixture::quandoModal([&](QWidget* w) {
            QApplication::setActiveWindow(w);
            fn(w);
        });
        // AlteraRegistro() works on the dataset's current row, so a test with several items calls
        // posicionaItem() first. With `novo` the position does not matter.
        session::guarded([&] { novo ? c.tela.NovoRegistro(c.item()) : c.tela.AlteraRegistro(c.item()); });
        // If the screen never opened, the messages shown so far are the likeliest reason, so they
        // become the text of the failure.
        QVERIFY2(*feito, qPrintable(mensagens->textos().join('\n')));
    }

    // An item of the test's receipt written straight into the database.
    qint64 novoItem(int especie, int quantidade, qint64 recebimento = kRecebimento)
    {
        const qint64 id = db::toInt64(
            db::selectValue(db,
                            "SELECT COALESCE(MAX(id_item_recebimento_gado), 0) + 1 "
                            "FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado > 990000"));
        db::execute(db,
                    "INSERT INTO talmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, "
                    "id_especie_gado, quantidade) VALUES (:id, :r, :e, :q)",
                    {{"id", std::max<qint64>(id, 990001)}, {"r", recebimento}, {"e", especie}, {"q", quantidade}});
        return std::max<qint64>(id, 990001);
    }
    // A pen row of an item written straight into the database (pens
    // allocated elsewhere); a null count stays null.
    void novoCurral(qint64 item, int curral, const QVariant& vivos, const QVariant& mortos, const QVariant& rejeitados,
                    const QVariant& emergencia, const QVariant& lote = QVariant())
    {
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate_curral (id_lote_abate_curral, id_item_recebimento_gado, id_lote_abate, "
            "numero_curral, quantidade, quantidade_morto, quantidade_rejeitado, quantidade_emergencia, situacao) "
            "VALUES ((SELECT COALESCE(MAX(id_lote_abate_curral), 990000) + 1 FROM talmo_pec.lote_abate_curral "
            "          WHERE id_lote_abate_curral > 990000), "
            ":i, :l, :c, :v, :m, :r, :e, 'C')",
            {{"i", item},
             {"l", lote},
             {"c", curral},
             {"v", vivos},
             {"m", mortos},
             {"r", rejeitados},
             {"e", emergencia}});
    }
    qint64 conta(const QString& sql, const db::Params& p = {}) { return db::toInt64(db::selectValue(db, sql, p)); }
    qint64 curraisDoRecebimento()
    {
        return conta(
            "SELECT COUNT(*) FROM talmo_pec.lote_abate_curral c JOIN talmo_pec.item_recebimento_gado i "
            "ON i.id_item_recebimento_gado = c.id_item_recebimento_gado WHERE i.id_recebimento_gado IN (:a, :b)",
            {{"a", kRecebimento}, {"b", kRecebimentoPesoMorto}});
    }
    QStringList mensagensDe(msg::Kind tipo) const
    {
        QStringList t;
        for (const auto& s : msg::log())
            if (s.kind == tipo)
                t << s.text;
        return t;
    }
    void permissaoEspecie(int valor)
    {
        db::execute(db,
                    "UPDATE talmo_rh.funcionario SET permite_recepcionar_especie = :p WHERE username = talmo_usuario()",
                    {{"p", valor}});
    }
    void posicionaItem(Cena& c, qint64 id) { QVERIFY(c.item()->Locate("ID_ITEM_RECEBIMENTO_GADO", id)); }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = telas::abreSessao("item", 1, true, pasta.path());
        registraTelasRecebimento();
        // The session's user as a gate employee whose species permission
        // each test sets.
        db::execute(db,
                    "INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome, situacao, username, "
                    "permite_recepcionar_especie, permite_pesomanual_recebimento) "
                    "VALUES (990, 502, 'CONFERENTE DE TESTE', 'A', talmo_usuario(), 0, 0)");
        for (const auto& [id, ordem] : {std::pair<qint64, int>{kRecebimento, 10001}, {kRecebimentoPesoMorto, 10009}})
            db::execute(
                db,
                "INSERT INTO talmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, conferente, "
                "data_emissao, id_propriedade_rural, id_entidade_proprietario, pecuarista_principal) "
                "SELECT :id, o.id_ordem_compra_gado, 'TESTE', o.data_abate, o.id_propriedade_rural, "
                "o.id_entidade_proprietario, 0 FROM talmo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado = :o",
                {{"id", id}, {"o", ordem}});
    }
    void init()
    {
        mensagens = std::make_unique<fixture::Mensagens>();
        respostaCurrais = QMessageBox::Yes;
        respostaEspecie = QMessageBox::Yes;
        respostaOutras = QMessageBox::No;
        mensagens->script = [this](const msg::Shown& s) {
            if (s.text.startsWith("Existem alterações pendentes na Alocação de Currais!"))
                return respostaCurrais;
            if (s.text.contains("Deseja continuar ?"))
                return respostaEspecie;
            if (s.buttons & QMessageBox::Yes)
                return respostaOutras;
            return QMessageBox::Ok;
        };
        permissaoEspecie(0);
    }
    void cleanup()
    {
        mensagens.reset();
        for (const char* sql :
             {"DELETE FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado IN "
              "(SELECT id_item_recebimento_gado FROM talmo_pec.item_recebimento_gado "
              " WHERE id_recebimento_gado IN (990001, 990009))",
              "DELETE FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado IN (990001, 990009)",
              "DELETE FROM talmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem >= 990001",
              "DELETE FROM talmo_pec.lote_abate WHERE id_lote_abate >= 990001",
              "UPDATE talmo_pec.lote_abate SET numero_lote = 104 WHERE id_ordem_compra_gado = 10001",
              "UPDATE talmo_pec.parametros SET tipo_lote_abate = 'M', local_recebimento_animais = 'Curral' "
              "WHERE codigo_empresa = 1"})
            db::execute(db, sql);
    }
    void cleanupTestCase() { telas::fechaSessao("item"); }

    // Leaving the species code: an unknown or inactive species is refused
    // with its name (none for an unknown code) and the focus stays; an
    // active one shows its name; no code clears it.
    void especie_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("nome");
        QTest::newRow("unknown") << "99"
                                 << "Atenção! Esta espécie  está inativado no sistema!"
                                 << "";
        QTest::newRow("inactive") << "6"
                                  << "Atenção! Esta espécie BEZERRO está inativado no sistema!"
                                  << "";
        QTest::newRow("active") << "3"
                                << ""
                                << "NOVILHA";
        QTest::newRow("zero") << "0"
                              << ""
                              << "";
    }
    void especie()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, nome);
        cena(10001, kRecebimento, [&](Cena& c) {
            mostra(c, true, [&](QWidget* w) {
                digitaEm(w, "DBEdit1", "2");
                vaiPara(w, "DBEdit3");
                QCOMPARE(c.item()->FieldByName("Espécie").AsString(), QString("VACA GORDA"));
                digitaEm(w, "DBEdit1", codigo);
                vaiPara(w, "DBEdit3");
                QCOMPARE(mensagensDe(msg::Kind::Information),
                         mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
                QCOMPARE(c.item()->FieldByName("Espécie").AsString(), nome);
                QCOMPARE(componente<QLineEdit>(w, "DBEdit2")->text(), nome);
                QCOMPARE(w->focusWidget() == componente<QWidget>(w, "DBEdit1"), !mensagem.isEmpty());
                // A refused code would refuse the closing too.
                digitaEm(w, "DBEdit1", "2");
                w->close();
            });
        });
    }

    // The breed code shows its name and the saved item keeps the breed's id.
    void raca()
    {
        cena(10001, kRecebimento, [&](Cena& c) {
            mostra(c, true, [&](QWidget* w) {
                QCOMPARE(w->windowTitle(), QString("Itens do Recebimento Gado"));
                QCOMPARE(w->focusWidget(), componente<QWidget>(w, "DBEdit5"));
                digitaEm(w, "DBEdit5", "ANG");
                vaiPara(w, "DBEdit1");
                QCOMPARE(c.item()->FieldByName("DESCRICAO_RACA").AsString(), QString("ANGUS"));
                QCOMPARE(componente<QLabel>(w, "L_Raca")->text(), QString("ANGUS"));
                digitaEm(w, "DBEdit1", "1");
                digitaEm(w, "DBEdit3", "7");
                static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
                QVERIFY(!w->isVisible());
            });
            QCOMPARE(mensagens->textos(), QStringList());
        });
        QCOMPARE(
            conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r AND id_raca = 2 "
                  "AND id_especie_gado = 1 AND quantidade = 7",
                  {{"r", kRecebimento}}),
            1);
    }

    // The searches of the two codes (the button, or F3 in the code): the
    // code chosen goes into the field and its exit check fills the name.
    // Inactive species are not offered.
    void pesquisa_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("f3");
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("nomeCampo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("species, button") << "DBEdit1" << false << "novi"
                                         << "Espécie"
                                         << "Código Espécie"
                                         << "3"
                                         << "Espécie"
                                         << "NOVILHA";
        QTest::newRow("species, F3") << "DBEdit1" << true << "touro"
                                     << "Espécie"
                                     << "Código Espécie"
                                     << "5"
                                     << "Espécie"
                                     << "TOURO";
        QTest::newRow("inactive species not offered") << "DBEdit1" << true << "bezerro"
                                                      << "Espécie"
                                                      << "Código Espécie"
                                                      << ""
                                                      << "Espécie"
                                                      << "";
        QTest::newRow("breed, button") << "DBEdit5" << false << "ang"
                                       << "Descrição"
                                       << "CODIGO_RACA"
                                       << "ANG"
                                       << "DESCRICAO_RACA"
                                       << "ANGUS";
        QTest::newRow("breed, F3") << "DBEdit5" << true << "brah"
                                   << "Descrição"
                                   << "CODIGO_RACA"
                                   << "BRA"
                                   << "DESCRICAO_RACA"
                                   << "BRAHMAN";
    }
    void pesquisa()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, f3);
        QFETCH(QString, palavra);
        QFETCH(QString, coluna);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, nomeCampo);
        QFETCH(QString, nome);
        cena(10001, kRecebimento, [&](Cena& c) {
            mostra(c, true, [&](QWidget* w) {
                QString colunaPadrao;
                int linhas = -1;
                auto pesquisou = quandoPesquisa([&](TF_PesquisaGlobal5* d) {
                    colunaPadrao = d->ComboBox1()->currentText();
                    QTest::keyClicks(d->Word_Search(), palavra);
                    QTest::keyClick(d->Word_Search(), Qt::Key_Return);
                    linhas = d->DBGrid1()->model() ? d->DBGrid1()->model()->rowCount() : -1;
                });
                QWidget* caixa = componente<QWidget>(w, qPrintable(codigo));
                if (f3) {
                    QApplication::setActiveWindow(w);
                    caixa->setFocus();
                    QTest::keyClick(caixa, Qt::Key_F3);
                } else {
                    componente<QToolButton>(w, codigo == "DBEdit1" ? "SpeedButton12" : "b_raca")->click();
                }
                QVERIFY(*pesquisou);
                QCOMPARE(colunaPadrao, coluna);
                if (valor.isEmpty())
                    QCOMPARE(linhas, 0);
                QCOMPARE(c.item()->FieldByName(campo).AsString(), valor);
                QCOMPARE(c.item()->FieldByName(nomeCampo).AsString(), nome);
                w->close();
            });
        });
        // Only the closing's question about the unsaved item.
        QCOMPARE(mensagens->textos(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    }

    // A new item's species must have been negotiated on the order (any
    // species on a dead-weight order); a user with the permission is asked.
    // An item already stored is not checked again.
    void verificaEspecie_data()
    {
        QTest::addColumn<bool>("pesoMorto");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<int>("especie");
        QTest::addColumn<int>("permissao");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<bool>("gravado");
        const QString recusa =
            "A espécie informada no recebimento não foi negociada na Ordem de Compra.\n"
            "Ordem de Compra: 10001\n"
            "Será necessário incluir esta espécie na Ordem de Compra para que o Recebimento seja efetuado!";
        const QString pergunta = "A espécie informada no recebimento não foi negociada na Ordem de Compra.\n"
                                 "Ordem de Compra: 10001\nDeseja continuar ?";
        QTest::newRow("negotiated") << false << true << 1 << 0 << 0 << "" << true;
        QTest::newRow("not negotiated, no permission") << false << true << 3 << 0 << 0 << recusa << false;
        QTest::newRow("asked, yes") << false << true << 3 << 1 << int(QMessageBox::Yes) << pergunta << true;
        QTest::newRow("asked, no") << false << true << 3 << 1 << int(QMessageBox::No) << pergunta << false;
        QTest::newRow("dead weight, any species") << true << true << 3 << 0 << 0 << "" << true;
        QTest::newRow("stored item not checked") << false << false << 3 << 0 << 0 << "" << true;
    }
    void verificaEspecie()
    {
        QFETCH(bool, pesoMorto);
        QFETCH(bool, novo);
        QFETCH(int, especie);
        QFETCH(int, permissao);
        QFETCH(int, resposta);
        QFETCH(QString, aviso);
        QFETCH(bool, gravado);
        permissaoEspecie(permissao);
        respostaEspecie = QMessageBox::StandardButton(resposta);
        const qint64 recebimento = pesoMorto ? kRecebimentoPesoMorto : kRecebimento;
        const qint64 existente = novo ? 0 : novoItem(1, 5);
        cena(pesoMorto ? 10009 : 10001, recebimento, [&](Cena& c) {
            if (!novo)
                posicionaItem(c, existente);
            mostra(c, novo, [&](QWidget* w) {
                digitaEm(w, "DBEdit1", QString::number(especie));
                digitaEm(w, "DBEdit3", "5");
                static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
                QCOMPARE(w->isVisible(), !gravado);
                if (w->isVisible()) {
                    respostaOutras = QMessageBox::No; // leaves it unsaved
                    w->close();
                }
            });
        });
        QCOMPARE(mensagensDe(msg::Kind::Warning), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r "
                       "AND id_especie_gado = :e AND quantidade = 5",
                       {{"r", recebimento}, {"e", especie}}),
                 gravado ? 1 : 0);
    }

    // Pens typed on the screen: the add command stores a new item first,
    // each pen row is stored when posted, and the screen will not close
    // while the pens hold more heads than the item (6 alive + 5 dead of 10).
    void curraisDigitados()
    {
        cena(10001, kRecebimento, [&](Cena& c) {
            mostra(c, true, [&](QWidget* w) {
                digitaEm(w, "DBEdit5", "NEL");
                digitaEm(w, "DBEdit1", "1");
                digitaEm(w, "DBEdit3", "10");
                componente<QToolButton>(w, "SpeedButton4")->click();
                const QVariant item = c.item()->FieldByName("ID_ITEM_RECEBIMENTO_GADO").Value();
                QCOMPARE(
                    conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i "
                          "AND quantidade = 10",
                          {{"i", item}}),
                    1);
                QCOMPARE(c.item()->State(), Dataset::dsEdit);
                auto* grade = componente<TDBGrid>(w, "DBGrid1");
                QCOMPARE(w->focusWidget(), grade);
                QCOMPARE(grade->currentIndex().column(), 0);
                QCOMPARE(
                    titulos(grade->model()),
                    QStringList({"Curral", "Vivos", "Mortos", "Rejeitados", "Emergência", "Observação", "Rastreado"}));
                // The order's traceability is the row's default.
                QCOMPARE(grade->model()->data(grade->model()->index(0, 6), Qt::CheckStateRole).toInt(),
                         int(Qt::Checked));
                digitaCelula(w, "Curral", "5");
                digitaCelula(w, "Vivos", "6");
                digitaCelula(w, "Mortos", "5");
                digitaCelula(w, "Observação", "DOIS CAÍDOS");
                // Pending at closing: stored on Yes, then refused.
                w->close();
                QVERIFY(w->isVisible());
                QCOMPARE(
                    mensagensDe(msg::Kind::Error),
                    QStringList{
                        "A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!"});
                QCOMPARE(w->focusWidget(), grade);
                QCOMPARE(
                    conta(
                        "SELECT COUNT(*) FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i AND "
                        "numero_curral = 5 AND quantidade = 6 AND quantidade_morto = 5 AND quantidade_rejeitado = 0 "
                        "AND quantidade_emergencia = 0 AND rastreado = 1 AND situacao = 'C' AND observacao = 'DOIS CAÍDOS'",
                        {{"i", item}}),
                    1);
                // One dead less and it closes.
                digitaCelula(w, "Mortos", "4");
                respostaOutras = QMessageBox::Yes;
                static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
                QVERIFY(!w->isVisible());
                QCOMPARE(
                    conta(
                        "SELECT quantidade_morto FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i",
                        {{"i", item}}),
                    4);
            });
        });
    }

    // Another gate closes the order while this one types a new item: the
    // item is refused with the message and nothing is written; what was
    // typed stays on screen and the order takes the closed mode.
    void itemDepoisDoFechamentoPorOutraEstacao()
    {
        QSqlDatabase outra = db::openSibling(db, QStringLiteral("outra_estacao"));
        auto fim = qScopeGuard([&] {
            routines::fecharReabrirRecebimentoOc(outra, 10001, u'R');
            outra.close();
        });
        const int antes = conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r",
                                {{"r", kRecebimento}});
        cena(10001, kRecebimento, [&](Cena& c) {
            mostra(c, true, [&](QWidget* w) {
                digitaEm(w, "DBEdit5", "NEL");
                digitaEm(w, "DBEdit1", "1");
                digitaEm(w, "DBEdit3", "10");
                routines::fecharReabrirRecebimentoOc(outra, 10001, u'F');
                static_cast<TF_DetailGrid5*>(w)->B_Grava()->trigger();
                QVERIFY(w->isVisible());
                QVERIFY(mensagens->textos().contains(
                    "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada."));
                QCOMPARE(componente<QLineEdit>(w, "DBEdit3")->text(), QString("10"));
                QVERIFY(!c.itens.Ordem().RecebimentoAberto());
                c.item()->Cancel();
                w->close();
            });
        });
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r",
                       {{"r", kRecebimento}}),
                 antes);
    }

    // Pens entered elsewhere, checked against the item when the screen
    // closes and before "Novo" saves it and starts another; a count left
    // empty counts as none, never as "no total".
    void excessoDeCabecas_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QVariantList>("curral");
        QTest::addColumn<bool>("recusa");
        const QVariant vazio;
        for (bool novo : {false, true}) {
            const char* acao = novo ? "Novo" : "close";
            QTest::addRow("%s: 6 alive + 5 dead of 10", acao) << novo << QVariantList{6, 5, 0, 0} << true;
            QTest::addRow("%s: empty emergency, 6 + 5 of 10", acao) << novo << QVariantList{6, 5, 0, vazio} << true;
            QTest::addRow("%s: empty emergency, 6 + 4 of 10", acao) << novo << QVariantList{6, 4, 0, vazio} << false;
            QTest::addRow("%s: rejected and emergency count", acao) << novo << QVariantList{5, 0, 3, 3} << true;
            QTest::addRow("%s: only empty counts", acao) << novo << QVariantList{vazio, vazio, vazio, vazio} << false;
        }
    }
    void excessoDeCabecas()
    {
        QFETCH(bool, novo);
        QFETCH(QVariantList, curral);
        QFETCH(bool, recusa);
        const qint64 item = novoItem(1, 10);
        novoCurral(item, 1, curral[0], curral[1], curral[2], curral[3]);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                auto* tela = static_cast<TF_DetailGrid5*>(w);
                if (novo)
                    tela->B_Novo()->trigger();
                else
                    w->close();
                QCOMPARE(w->isVisible(), novo || recusa);
                QCOMPARE(
                    mensagensDe(msg::Kind::Error),
                    recusa
                        ? QStringList{"A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!"}
                        : QStringList());
                if (recusa) {
                    QCOMPARE(w->focusWidget(), componente<QWidget>(w, "DBGrid1"));
                    QCOMPARE(c.item()->FieldByName("ID_ITEM_RECEBIMENTO_GADO").Value().toLongLong(), item);
                    QCOMPARE(c.item()->State(), Dataset::dsEdit);
                } else if (novo) {
                    QCOMPARE(c.item()->State(), Dataset::dsInsert);
                }
                // Fewer pens, and it leaves.
                db::execute(db, "DELETE FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i",
                            {{"i", item}});
                if (w->isVisible())
                    w->close();
                QVERIFY(!w->isVisible());
            });
        });
    }

    // The item screen's toolbar keys from the quantity box: an Alt+letter
    // that is no accelerator types nothing; "&Grava" (Alt+G) saves and closes.
    void aceleradoresDaBarra()
    {
        const qint64 item = novoItem(1, 10);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                digitaEm(w, "DBEdit3", "8");
                auto* quantidade = componente<QLineEdit>(w, "DBEdit3");
                QTest::keyClick(quantidade, Qt::Key_Z, Qt::AltModifier);
                QTest::keyClick(quantidade, Qt::Key_7, Qt::AltModifier);
                QCOMPARE(quantidade->text(), QString("8"));
                QVERIFY(w->isVisible());
                QTest::keyClick(quantidade, Qt::Key_G, Qt::AltModifier);
                QVERIFY2(!w->isVisible(), qPrintable(mensagens->textos().join('\n')));
            });
        });
        QCOMPARE(conta("SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
                       {{"i", item}}),
                 8);
    }

    // A higher count typed, a pen raised to match (written at once) and the
    // close question answered: "Yes" stores the count and closes; "No"
    // keeps the stored count, which the pen now exceeds, so the screen says
    // so and stays open on the item until the pen is lowered again.
    void penRaisedThenCountNotSaved_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("no: refused, stays open") << int(QMessageBox::No);
        QTest::newRow("yes: stored, closes") << int(QMessageBox::Yes);
    }
    void penRaisedThenCountNotSaved()
    {
        QFETCH(int, resposta);
        const bool salva = resposta == QMessageBox::Yes;
        const qint64 item = novoItem(1, 10);
        novoCurral(item, 1, 10, 0, 0, 0);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                digitaEm(w, "DBEdit3", "12");
                auto* grade = componente<TDBGrid>(w, "DBGrid1");
                grade->setFocus();
                grade->setCurrentIndex(grade->model()->index(0, 0));
                digitaCelula(w, "Vivos", "12");
                respostaOutras = QMessageBox::StandardButton(resposta);
                w->close();
                QCOMPARE(conta("SELECT quantidade FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i",
                               {{"i", item}}),
                         12);
                QCOMPARE(
                    conta("SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
                          {{"i", item}}),
                    salva ? 12 : 10);
                QCOMPARE(w->isVisible(), !salva);
                QCOMPARE(
                    mensagensDe(msg::Kind::Error),
                    salva
                        ? QStringList()
                        : QStringList{
                            "A quantidade de cabeças distribuídas nos currais não pode ultrapassar a quantidade recebida!"});
                if (salva)
                    return;
                QCOMPARE(w->focusWidget(), static_cast<QWidget*>(grade));
                QCOMPARE(c.item()->State(), Dataset::dsEdit);
                QCOMPARE(c.item()->FieldByName("Quantidade").AsInteger(), 10);
                // The pen lowered to the stored count, and it closes.
                digitaCelula(w, "Vivos", "10");
                w->close();
                QVERIFY2(!w->isVisible(), qPrintable(mensagens->textos().join('\n')));
            });
        });
    }

    // "No" to a pen row still being typed drops it: it is written neither
    // then nor when the screen is shown again for another item.
    void curralPendenteRecusado()
    {
        const qint64 a = novoItem(1, 10);
        const qint64 b = novoItem(2, 4);
        respostaCurrais = QMessageBox::No;
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, a);
            mostra(c, false, [&](QWidget* w) {
                componente<QToolButton>(w, "SpeedButton4")->click();
                digitaCelula(w, "Curral", "7");
                digitaCelula(w, "Vivos", "3");
                w->close();
                QVERIFY(!w->isVisible());
            });
            QCOMPARE(curraisDoRecebimento(), 0);
            posicionaItem(c, b);
            mostra(c, false, [&](QWidget* w) {
                QCOMPARE(componente<TDBGrid>(w, "DBGrid1")->model()->rowCount(), 0);
                w->close();
            });
        });
        QCOMPARE(curraisDoRecebimento(), 0);
        QVERIFY(mensagens->textos().contains("Existem alterações pendentes na Alocação de Currais! Deseja gravar? "));
    }

    // The add command goes on without a word when the item's own check
    // refused it (the check has spoken), but a database failure reaches
    // the error dialog. No pen row is added either way.
    void incluiCurralRecusado_data()
    {
        QTest::addColumn<bool>("erroDeBanco");
        QTest::newRow("species check") << false;
        QTest::newRow("database") << true;
    }
    void incluiCurralRecusado()
    {
        QFETCH(bool, erroDeBanco);
        const qint64 existente = novoItem(1, 3);
        cena(10001, kRecebimento, [&](Cena& c) {
            mostra(c, true, [&](QWidget* w) {
                digitaEm(w, "DBEdit1", erroDeBanco ? "1" : "3");
                digitaEm(w, "DBEdit3", "4");
                vaiPara(w, "DBEdit5");
                // The key of an item already stored: the insert is refused.
                if (erroDeBanco)
                    c.item()->FieldByName("ID_ITEM_RECEBIMENTO_GADO").setValue(existente);
                componente<QToolButton>(w, "SpeedButton4")->click();
                auto* curral = static_cast<TF_RecebimentoGadoDetalheRecebimentoDetalhe*>(w);
                QCOMPARE(curral->Q_Curral()->State(), Dataset::dsBrowse);
                QCOMPARE(curral->Q_Curral()->RecordCount(), 0);
                // Still being added: a refused post keeps the insert, a
                // refused write leaves the posted row in edit.
                QVERIFY(c.item()->State() != Dataset::dsBrowse);
                QCOMPARE(mensagensDe(msg::Kind::Error).size(), erroDeBanco ? 1 : 0);
                QCOMPARE(mensagensDe(msg::Kind::Warning).size(), erroDeBanco ? 0 : 1);
                respostaOutras = QMessageBox::No;
                w->close();
            });
        });
        QCOMPARE(curraisDoRecebimento(), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r",
                       {{"r", kRecebimento}}),
                 1);
    }

    // A changed lot number is stored for every lot of the order by "Novo"
    // when the company types its lot numbers ("M"); otherwise the box is
    // closed and nothing is stored.
    void numeroLote_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("grava");
        QTest::newRow("M") << "M" << true;
        QTest::newRow("A") << "A" << false;
    }
    void numeroLote()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, grava);
        db::execute(db, "UPDATE talmo_pec.parametros SET tipo_lote_abate = :t WHERE codigo_empresa = 1", {{"t", tipo}});
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, situacao_lote) "
            "VALUES (990001, 10001, 104, 'C')");
        const qint64 item = novoItem(1, 2);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                auto* lote = componente<QLineEdit>(w, "E_NumeroLote");
                QCOMPARE(lote->text(), QString("104"));
                QCOMPARE(lote->isEnabled(), grava);
                lote->setText("1.205");
                static_cast<TF_DetailGrid5*>(w)->B_Novo()->trigger();
                QVERIFY2(c.item()->State() == Dataset::dsInsert, qPrintable(mensagens->textos().join('\n')));
                QCOMPARE(lote->text(), grava ? QString("1.205") : QString("104"));
                auto* tela = static_cast<TF_RecebimentoGadoDetalheRecebimentoDetalhe*>(w);
                QCOMPARE(tela->lote_old(), grava ? 1205 : 104);
                w->close();
            });
        });
        QCOMPARE(
            conta("SELECT COUNT(*) FROM talmo_pec.lote_abate WHERE id_ordem_compra_gado = 10001 AND numero_lote = :n",
                  {{"n", grava ? 1205 : 104}}),
            2);
    }

    // The pen column is named as the company calls its pens.
    void tituloDoCurral_data()
    {
        QTest::addColumn<QVariant>("local");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("set") << QVariant("Baia") << "Baia";
        QTest::newRow("empty") << QVariant() << "Local";
    }
    void tituloDoCurral()
    {
        QFETCH(QVariant, local);
        QFETCH(QString, titulo);
        db::execute(db, "UPDATE talmo_pec.parametros SET local_recebimento_animais = :l WHERE codigo_empresa = 1",
                    {{"l", local}});
        const qint64 item = novoItem(1, 2);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                QCOMPARE(titulos(componente<TDBGrid>(w, "DBGrid1")->model()).value(0), titulo);
                w->close();
            });
        });
    }

    // An order whose slaughter lot is closed: the item is only looked at.
    void escalaFechada()
    {
        const qint64 item = conta("SELECT MIN(id_item_recebimento_gado) FROM talmo_pec.item_recebimento_gado "
                                  "WHERE id_recebimento_gado = :r",
                                  {{"r", kRecebimentoEscalaFechada}});
        // More heads in the pens than received: nothing here can mend it,
        // so it must not hold the screen open.
        novoCurral(item, 9, 15, 0, 0, 0);
        auto apaga = qScopeGuard([&] {
            db::execute(
                db, "DELETE FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i AND numero_curral = 9",
                {{"i", item}});
        });
        cena(kOrdemEscalaFechada, kRecebimentoEscalaFechada, [&](Cena& c) {
            QVERIFY(c.item()->RecordCount() > 0);
            mostra(c, false, [&](QWidget* w) {
                for (const char* nome :
                     {"LF_Raca", "LF_Especie", "DBEdit3", "E_NumeroLote", "SpeedButton4", "SpeedButton7"})
                    QVERIFY2(!componente<QWidget>(w, nome)->isEnabled(), nome);
                QVERIFY(!static_cast<TF_DetailGrid5*>(w)->B_Novo()->isEnabled());
                auto* grade = componente<TDBGrid>(w, "DBGrid1");
                QCOMPARE(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
                QVERIFY(grade->model()->rowCount() > 0);
                QVERIFY(!(grade->model()->flags(grade->model()->index(0, 0)) & Qt::ItemIsEditable));
                QVERIFY(!(grade->model()->flags(grade->model()->index(0, 6)) & Qt::ItemIsUserCheckable));
                w->close();
                QVERIFY(!w->isVisible());
            });
        });
        QCOMPARE(mensagens->textos(), QStringList());
    }

    // Without the update right the item and its pens are only looked at,
    // and an over-allocated item does not hold the screen open.
    void somenteLeitura()
    {
        fixture::direitos(db, 0, 1, 0);
        auto volta = qScopeGuard(
            [&] { db::execute(db, "DELETE FROM talmo.usuario_direito WHERE usuario = talmo_usuario()"); });
        const qint64 item = novoItem(1, 10);
        novoCurral(item, 1, 6, 5, 0, 0);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                auto* tela = static_cast<TF_RecebimentoGadoDetalheRecebimentoDetalhe*>(w);
                QVERIFY(tela->ModoSomenteLeitura());
                QVERIFY(!componente<QToolButton>(w, "SpeedButton4")->isEnabled());
                QVERIFY(!componente<QToolButton>(w, "SpeedButton7")->isEnabled());
                auto* grade = componente<TDBGrid>(w, "DBGrid1");
                QVERIFY(!(grade->model()->flags(grade->model()->index(0, 1)) & Qt::ItemIsEditable));
                QVERIFY(!grade->model()->setData(grade->model()->index(0, 6), int(Qt::Checked), Qt::CheckStateRole));
                w->close();
                QVERIFY(!w->isVisible());
            });
        });
        QCOMPARE(mensagens->textos(), QStringList());
        QCOMPARE(
            conta(
                "SELECT COUNT(*) FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i AND rastreado = 1",
                {{"i", item}}),
            0);
    }

    // Changing a pen row linked to a slaughter lot gives the lot the row's
    // situation.
    void alteraCurralDoLote()
    {
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, situacao_lote) "
            "VALUES (990003, 10001, 104, 'A')");
        const qint64 item = novoItem(1, 10);
        novoCurral(item, 1, 4, 0, 0, 0, 990003);
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                componente<QToolButton>(w, "b_alteraAlocacao")->click();
                digitaCelula(w, "Vivos", "9");
                w->close();
                QVERIFY(!w->isVisible());
            });
        });
        QCOMPARE(conta("SELECT quantidade FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i",
                       {{"i", item}}),
                 9);
        QCOMPARE(db::selectValue(db, "SELECT situacao_lote FROM talmo_pec.lote_abate WHERE id_lote_abate = 990003")
                     .toString(),
                 QString("C"));
    }

    // A pen whose lot has weighed carcasses cannot be deleted; the others
    // can, and the deletion is written at once. Weighed carcasses also
    // settle the lot number.
    void excluiCurral()
    {
        db::execute(
            db,
            "INSERT INTO talmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, situacao_lote) "
            "VALUES (990002, 10001, 104, 'C')");
        db::execute(db,
                    "INSERT INTO talmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado) "
                    "VALUES (990001, 990002, 1)");
        const qint64 item = novoItem(1, 10);
        novoCurral(item, 1, 4, 0, 0, 0, 990002);
        novoCurral(item, 2, 3, 0, 0, 0);
        respostaOutras = QMessageBox::Yes;
        cena(10001, kRecebimento, [&](Cena& c) {
            posicionaItem(c, item);
            mostra(c, false, [&](QWidget* w) {
                auto* tela = static_cast<TF_RecebimentoGadoDetalheRecebimentoDetalhe*>(w);
                auto* exclui = componente<QToolButton>(w, "SpeedButton7");
                QVERIFY(!componente<QLineEdit>(w, "E_NumeroLote")->isEnabled());
                QVERIFY(tela->Q_Curral()->Locate("Número Curral", 1));
                QVERIFY(!exclui->isEnabled());
                QVERIFY(tela->Q_Curral()->Locate("Número Curral", 2));
                QVERIFY(exclui->isEnabled());
                exclui->click();
                QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.lote_abate_curral WHERE id_item_recebimento_gado = :i",
                               {{"i", item}}),
                         1);
                QCOMPARE(tela->Q_Curral()->RecordCount(), 1);
                QVERIFY(!exclui->isEnabled());
                w->close();
            });
        });
        QVERIFY(mensagens->textos().contains("Deseja excluir registro?"));
    }

    // Whatever the screens stored above fits its column, as talmo-db check
    // sees it (runs last).
    void zzNadaForaDaColuna()
    {
        QStringList fora;
        for (const schema::Misfit& m : schema::misfits(db))
            fora << m.table + "." + m.column + " [" + m.key + "]: " + m.value + ": " + m.problem;
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join('\n')));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The .moc file
// has to be included after the class because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(TestRecebimentoItem)
#include "test_recebimento_item.moc"
