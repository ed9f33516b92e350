// Two gate workstations on one database, each a real process with its own
// connection and its own screens (support/estacoes.h), led step by step:
// what one gate saves after the other closed the order, two closings at
// once, a closing while a receipt is saved, and two gates weighing animals
// into one receipt item. The stations drive the real screens of the demo
// plant by their object names; what landed is read here by SQL.
//
// Orders of the demo plant: 10017 (company 1, which types each item's head
// count) and 20004 (company 2, whose items are weighed in groups: its
// receipt 910001 has item 910001 waiting on the weighing screen).
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/detailgrid5.h"
#include "forms/base/pesquisaglobal5.h"
#include "invoices/ordemcompradetalhenfp.h"
#include "receiving/recebimentogado.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalherecebimento.h"
#include "receiving/recebimentogadodetalherecebimentodetalhe.h"
#include "receiving/recebimentogadodetalherecebimentopesagem.h"
#include "receiving/telasrecebimento.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "support/estacoes.h"
#include "support/httpserver.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr qint64 kOrdem = 10017;        // company 1
constexpr qint64 kOrdemPesagem = 20004; // company 2
constexpr qint64 kRecebimentoPesagem = 910001;
constexpr qint64 kItemPesagem = 910001;

const QString kRecebimentoFechado = QString::fromUtf8(
    "O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada.");
const QByteArray kOk = R"({"result":1,"status":"OK","message":"recebido"})";

// ============================================================================
// The station: one gate workstation
// ============================================================================
namespace estacao {

using estacoes::responde;

QSqlDatabase g_db;
QMessageBox::StandardButton g_resposta = QMessageBox::No; // to questions with Yes/No
bool g_paraNaPergunta = false;                            // the closing question waits for "continua"
bool g_telasAbertas = false;                              // a command's screens are still open
std::function<void()> g_aoFechar;

template <class T> T* parte(QWidget* w, const char* nome)
{
    T* p = w->findChild<T*>(QString::fromLatin1(nome));
    if (!p)
        throw std::runtime_error(std::string(qPrintable(w->objectName())) + " has no " + nome);
    return p;
}

void digita(QWidget* janela, const char* nome, const QString& texto)
{
    auto* e = parte<QLineEdit>(janela, nome);
    QApplication::setActiveWindow(janela->window());
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

// What the screens said since the command began, but the notes about the
// missing scale of this workstation (no weighing here reads a scale).
QJsonArray falas()
{
    QJsonArray r;
    for (const msg::Shown& s : msg::log()) {
        if (s.text.startsWith(QString::fromUtf8("Porta de Comunicação"))
            || s.text.contains(QString::fromUtf8("Balança não parametrizada")))
            continue;
        r.append(s.text);
    }
    return r;
}

TF_RecebimentoGadoDetalhe* telaOrdem()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TF_RecebimentoGadoDetalhe*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

QAction* acao(QWidget* w, const char* nome)
{
    if (auto* a = w->findChild<QAction*>(QString::fromLatin1(nome)))
        return a;
    throw std::runtime_error(std::string("no action ") + nome);
}

// The order screen's mode as its buttons show it.
QJsonObject modo()
{
    TF_RecebimentoGadoDetalhe* d = telaOrdem();
    if (!d)
        return {};
    return QJsonObject{{"inclui_recebimento", parte<QPushButton>(d, "SpeedButton5")->isEnabled()},
                       {"inclui_nota", parte<QPushButton>(d, "SpeedButton11")->isEnabled()},
                       {"inclui_pesagem", parte<QPushButton>(d, "b_IncluiPesagem")->isEnabled()},
                       {"fechar", acao(d, "B_FecharRecebimento")->text()}};
}

QJsonObject caixas(QWidget* w, const QStringList& nomes)
{
    QJsonObject r;
    for (const QString& n : nomes)
        if (auto* e = w ? w->findChild<QLineEdit*>(n) : nullptr)
            r.insert(n, e->text());
    return r;
}

// Opens the order from the receiving list and runs fn on the order screen;
// the screen closes when fn returns (fn's own windows first). What fn left
// open stays open for the next commands, until "sai".
void abreOrdem(qint64 ordem, const std::function<void(TF_RecebimentoGadoDetalhe&)>& fn)
{
    TF_RecebimentoGado lista;
    lista.show();
    if (!lista.MainTable()->Locate("Número Ordem Compra", ordem)) {
        QStringList vistas;
        Dataset* q = lista.MainTable();
        for (int i = 0; i < q->rowCount(); ++i)
            vistas << q->value(i, q->FieldByName("Número Ordem Compra").Index()).toString();
        throw std::runtime_error(
            qPrintable(QString("the list does not show order %1 (it shows %2; %3)")
                           .arg(ordem)
                           .arg(vistas.join(' '), falas().isEmpty() ? QString() : falas().first().toString())));
    }
    g_telasAbertas = true;
    estacoes::quandoAbrir<TF_RecebimentoGadoDetalhe>([&](TF_RecebimentoGadoDetalhe* d) {
        session::guarded([&] { fn(*d); });
        d->close();
    });
    lista.B_Altera()->trigger();
    g_telasAbertas = false;
    if (g_aoFechar)
        std::exchange(g_aoFechar, nullptr)();
}

// Puts the grid's current row on the row whose `campo` is `valor`.
void escolhe(QWidget* janela, const char* grade, const char* campo, qint64 valor)
{
    auto* g = parte<TDBGrid>(janela, grade);
    DatasetModel* m = g->datasetModel();
    Dataset* q = m->dataset();
    const Field* f = q->FindField(QString::fromUtf8(campo));
    if (!f)
        throw std::runtime_error(std::string(grade) + " has no field " + campo);
    for (int r = 0; r < q->rowCount(); ++r)
        if (db::toInt64(q->value(r, f->Index())) == valor) {
            g->setCurrentIndex(m->index(r, 0));
            m->setCurrentRow(r);
            return;
        }
    throw std::runtime_error(std::string(grade) + " has no row " + std::to_string(valor));
}

// A step that failed half-way is answered with what the screens said, and
// the screens it opened are closed.
void seNaoRespondeu(QWidget* janela, const char* oque)
{
    if (estacoes::respondido())
        return;
    responde({{"erro", QString::fromLatin1(oque) + QStringLiteral(" did not open")}, {"mensagens", falas()}});
    janela->close();
}

QDateTime as(int hora, int minuto = 0) { return QDateTime(DataHoraServidor().date().addDays(1), QTime(hora, minuto)); }

// The receipt screen's transport tab as a clerk fills it.
void transporte(QWidget* t, const QString& minuta)
{
    digita(t, "DBEdit8", "1");
    digita(t, "DBNumEdit4", "2");
    digita(t, "DBEdit_Embarque", as(8).toString("dd/MM/yyyy HH:mm:ss"));
    digita(t, "DBEdit_Chegada", as(10, 30).toString("dd/MM/yyyy HH:mm:ss"));
    digita(t, "DBEdit_Placa", "nrx7c45");
    digita(t, "DBEdit9", "ms");
    digita(t, "edtMotorista", "1");
    digita(t, "DBEdit_Minuta", minuta);
}

// Opens the receipt `recebimento` of the order with "change" and runs fn on
// the receipt screen (left open).
void abreRecebimento(qint64 ordem, qint64 recebimento,
                     const std::function<void(TF_RecebimentoGadoDetalheRecebimento*)>& fn)
{
    abreOrdem(ordem, [&](TF_RecebimentoGadoDetalhe& d) {
        parte<QTabWidget>(&d, "PageControl1")->setCurrentWidget(parte<QWidget>(&d, "TabSheet_Recebimento"));
        escolhe(&d, "DBGrid3", "Número Recebimento", recebimento);
        estacoes::quandoAbrir<TF_RecebimentoGadoDetalheRecebimento>([fn](TF_RecebimentoGadoDetalheRecebimento* t) {
            session::guarded([&] { fn(t); });
            seNaoRespondeu(t, "the screen");
        });
        parte<QPushButton>(&d, "SpeedButton6")->click();
    });
}

// On the items tab of the receipt `recebimento` of the order (the item
// `item` made current when given), presses botao and runs fn on the screen
// of type T it opens, left open; the answer is what the screens said and
// the order's mode, or that the screen named `tela` did not open.
template <class T>
void naTelaDoItem(qint64 ordem, qint64 recebimento, qint64 item, const char* botao, const char* tela,
                  const std::function<void(T*)>& fn)
{
    msg::clearLog();
    bool abriu = false;
    abreRecebimento(ordem, recebimento, [&](TF_RecebimentoGadoDetalheRecebimento* t) {
        parte<QTabWidget>(t, "PageControl1")->setCurrentWidget(parte<QWidget>(t, "TabSheet_ItensRecebimento"));
        if (item)
            escolhe(t, "DBGrid3", "ID_ITEM_RECEBIMENTO_GADO", item);
        estacoes::quandoAbrir<T>([&, fn](T* i) {
            abriu = true;
            session::guarded([&] { fn(i); });
            responde({{"mensagens", falas()}, {"modo", modo()}});
        });
        parte<QPushButton>(t, botao)->click();
    });
    if (!abriu)
        responde({{"erro", QStringLiteral("the %1 screen did not open").arg(tela)}, {"mensagens", falas()}});
}

// A group typed by hand on the item's weighing screen, its "manual" box
// ticked first as the clerk does; throws when weighing by hand is refused.
void pesaAMao(TF_RecebimentoGadoDetalheRecebimentoPesagem* p, const QString& peso, const QString& cabecas)
{
    auto* manual = parte<QCheckBox>(p, "CheckBoxManual");
    if (!manual->isChecked())
        QTest::mouseClick(manual, Qt::LeftButton);
    if (!manual->isChecked())
        throw std::runtime_error("weighing by hand is not allowed");
    digita(p, "NumEditPeso", peso);
    digita(p, "NumEditQuantidade", cabecas);
}

// Closes the open screens one after the other, answering their questions.
void fechaTudo()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        return;
    w->close();
    if (w->isVisible())
        w->hide();
    QTimer::singleShot(0, qApp, fechaTudo);
}

QMap<QString, estacoes::Comando> comandos()
{
    QMap<QString, estacoes::Comando> c;

    c["resposta"] = [](const QStringList& a) { g_resposta = a.value(0) == "sim" ? QMessageBox::Yes : QMessageBox::No; };

    // A new receipt of the order, its transport typed, not saved yet.
    c["novo-recebimento"] = [](const QStringList& a) {
        const qint64 ordem = a.value(0).toLongLong();
        const QString minuta = a.value(1);
        msg::clearLog();
        bool abriu = false;
        abreOrdem(ordem, [&](TF_RecebimentoGadoDetalhe& d) {
            estacoes::quandoAbrir<TF_RecebimentoGadoDetalheRecebimento>(
                [&, minuta](TF_RecebimentoGadoDetalheRecebimento* t) {
                    abriu = true;
                    session::guarded([&] { transporte(t, minuta); });
                    responde({{"numero", t->MainTable()->FieldByName("Número Recebimento").Value().toLongLong()},
                              {"mensagens", falas()},
                              {"modo", modo()}});
                });
            parte<QPushButton>(&d, "SpeedButton5")->click();
        });
        if (!abriu)
            responde({{"erro", "the receipt screen did not open"}, {"mensagens", falas()}});
    };

    // The receipt opened with "change", its minuta typed, not saved yet.
    c["altera-recebimento"] = [](const QStringList& a) {
        msg::clearLog();
        bool abriu = false;
        const QString minuta = a.value(2);
        abreRecebimento(a.value(0).toLongLong(), a.value(1).toLongLong(), [&](TF_RecebimentoGadoDetalheRecebimento* t) {
            abriu = true;
            digita(t, "DBEdit_Minuta", minuta);
            responde({{"mensagens", falas()}, {"modo", modo()}});
        });
        if (!abriu)
            responde({{"erro", "the receipt screen did not open"}, {"mensagens", falas()}});
    };

    // A new item of the receipt (company 1 types its head count), not saved.
    c["novo-item"] = [](const QStringList& a) {
        const QString cabecas = a.value(2);
        naTelaDoItem<TF_RecebimentoGadoDetalheRecebimentoDetalhe>(
            a.value(0).toLongLong(), a.value(1).toLongLong(), 0, "SpeedButton4", "item",
            [cabecas](TF_RecebimentoGadoDetalheRecebimentoDetalhe* i) {
                digita(i, "DBEdit1", "1");
                digita(i, "DBEdit3", cabecas);
            });
    };

    // The weighing screen of the item, a group typed by hand, not confirmed.
    c["pesa"] = [](const QStringList& a) {
        const QString peso = a.value(3), cabecas = a.value(4);
        naTelaDoItem<TF_RecebimentoGadoDetalheRecebimentoPesagem>(
            a.value(0).toLongLong(), a.value(1).toLongLong(), a.value(2).toLongLong(), "SpeedButton17", "weighing",
            [peso, cabecas](TF_RecebimentoGadoDetalheRecebimentoPesagem* p) { pesaAMao(p, peso, cabecas); });
    };

    // A new producer invoice of the order, its number, series and total
    // typed, not saved yet.
    c["nova-nota"] = [](const QStringList& a) {
        msg::clearLog();
        const QString numero = a.value(1);
        bool abriu = false;
        abreOrdem(a.value(0).toLongLong(), [&](TF_RecebimentoGadoDetalhe& d) {
            parte<QTabWidget>(&d, "PageControl1")->setCurrentWidget(parte<QWidget>(&d, "TabSheet_NotaFiscal"));
            estacoes::quandoAbrir<TF_OrdemCompraDetalheNFP>([&, numero](TF_OrdemCompraDetalheNFP* t) {
                abriu = true;
                session::guarded([&] {
                    digita(t, "DBEdit1", numero);
                    digita(t, "DBEdit8", "1");
                    digita(t, "DBEdit4", "10,00");
                });
                responde({{"mensagens", falas()}, {"modo", modo()}});
            });
            parte<QPushButton>(&d, "SpeedButton11")->click();
        });
        if (!abriu)
            responde({{"erro", "the invoice screen did not open"}, {"mensagens", falas()}});
    };

    // The receipt's items tab, left open for weighings ("pesa-item").
    c["abre-itens"] = [](const QStringList& a) {
        msg::clearLog();
        abreRecebimento(a.value(0).toLongLong(), a.value(1).toLongLong(), [&](TF_RecebimentoGadoDetalheRecebimento* t) {
            parte<QTabWidget>(t, "PageControl1")->setCurrentWidget(parte<QWidget>(t, "TabSheet_ItensRecebimento"));
            responde({{"mensagens", falas()}, {"modo", modo()}});
        });
    };

    // From the open receipt screen: the weighing screen of the item, a group
    // typed by hand, not confirmed.
    c["pesa-item"] = [](const QStringList& a) {
        msg::clearLog();
        auto* t = qobject_cast<TF_RecebimentoGadoDetalheRecebimento*>(QApplication::activeModalWidget());
        if (!t)
            throw std::runtime_error("the receipt screen is not open");
        const QString peso = a.value(1), cabecas = a.value(2);
        escolhe(t, "DBGrid3", "ID_ITEM_RECEBIMENTO_GADO", a.value(0).toLongLong());
        estacoes::quandoAbrir<TF_RecebimentoGadoDetalheRecebimentoPesagem>(
            [peso, cabecas](TF_RecebimentoGadoDetalheRecebimentoPesagem* p) {
                session::guarded([&] { pesaAMao(p, peso, cabecas); });
                responde({{"mensagens", falas()}});
            });
        parte<QPushButton>(t, "SpeedButton17")->click();
        if (!estacoes::respondido())
            responde({{"erro", "the weighing screen did not open"}, {"mensagens", falas()}});
    };

    // Closes the screen on top (its question answered as "resposta" says);
    // answered once it has closed.
    c["fecha"] = [](const QStringList&) {
        msg::clearLog();
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            throw std::runtime_error("no screen to close");
        w->close();
        responde({{"aberta", w->isVisible()}, {"mensagens", falas()}});
    };

    // F5 on the weighing screen.
    c["confirma"] = [](const QStringList& a) {
        msg::clearLog();
        auto* p = qobject_cast<TF_RecebimentoGadoDetalheRecebimentoPesagem*>(QApplication::activeModalWidget());
        if (!p)
            throw std::runtime_error("the weighing screen is not open");
        QWidget* foco = p->focusWidget() ? p->focusWidget() : p;
        QTest::keyClick(foco, Qt::Key_F5);
        responde({{"mensagens", falas()}, {"modo", modo()}, {"caixas", caixas(p, a)}});
    };

    // "Save" of the screen on top; the boxes named are read back afterwards.
    c["grava"] = [](const QStringList& a) {
        msg::clearLog();
        auto* t = qobject_cast<TF_DetailGrid5*>(QApplication::activeModalWidget());
        if (!t)
            throw std::runtime_error("no screen to save");
        QPointer<TF_DetailGrid5> guarda(t);
        t->B_Grava()->trigger();
        const bool aberta = guarda && guarda->isVisible();
        responde({{"aberta", aberta},
                  {"mensagens", falas()},
                  {"modo", modo()},
                  {"caixas", caixas(aberta ? t : nullptr, a)}});
    };

    // Closes every screen still open; answered once they all are.
    c["sai"] = [](const QStringList&) {
        if (!g_telasAbertas) {
            responde({{"saiu", true}});
            return;
        }
        msg::clearLog();
        // Answered once the screens have closed, after this command returns.
        g_aoFechar = [] { responde({{"saiu", true}, {"mensagens", falas()}}); };
        estacoes::respondeDepois();
        QTimer::singleShot(0, qApp, fechaTudo);
    };

    // The order screen's "Close" (or "Reopen"), answered Yes; with "para"
    // the station stops at the question until it is sent "continua".
    c["fecha-ordem"] = [](const QStringList& a) {
        msg::clearLog();
        g_paraNaPergunta = a.value(1) == "para";
        QJsonObject r;
        abreOrdem(a.value(0).toLongLong(), [&](TF_RecebimentoGadoDetalhe& d) {
            acao(&d, "B_FecharRecebimento")->trigger();
            r = {{"mensagens", falas()}, {"modo", modo()}};
        });
        g_paraNaPergunta = false;
        responde(r);
    };
    return c;
}

int roda()
{
    const QStringList args = estacoes::argumentos();
    QTemporaryDir pasta;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
    qputenv("TALMO_PASTA_TEMPORARIA", pasta.path().toLocal8Bit());
    try {
        g_db = args.value(0) == "--postgres" ? db::openPostgres(args.value(1), "estacao")
                                             : db::openSqlite(args.value(1), "estacao");
        if (!testdb::isPostgres())
            db::setSessionUser(g_db, "TESTE");
        DataModule_Library = new TDataModule_Library();
        DataModule_Library->Attach(g_db);
        routines::setEmpresa(g_db, args.value(2, "1").toInt());
        registraTelasRecebimento();
        TF_RecebimentoGadoDetalhe::Telas::ConferirAssinatura = nullptr;
    } catch (const std::exception& e) {
        responde({{"erro", QString::fromUtf8(e.what())}});
        return 1;
    }
    msg::setScript([](const msg::Shown& s) {
        if (s.text.startsWith(QString::fromUtf8("Existem alterações pendentes na Alocação de Currais!")))
            return QMessageBox::Yes;
        if (g_paraNaPergunta && s.text.startsWith("Confirma o Fechamento")) {
            responde({{"pergunta", s.text}});
            estacoes::espera("continua");
            return QMessageBox::Yes;
        }
        if (s.text.startsWith("Confirma o Fechamento") || s.text.startsWith("Confirma a Reabertura"))
            return QMessageBox::Yes;
        if (s.buttons & QMessageBox::Yes)
            return g_resposta;
        return QMessageBox::Ok;
    });
    session::setErrorHandler([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            msg::error(QString::fromUtf8(ex.what()));
        }
    });
    return estacoes::roda(comandos());
}

} // namespace estacao

// ============================================================================
// The conductor
// ============================================================================

QStringList textos(const QJsonObject& r)
{
    QStringList t;
    for (const QJsonValue& v : r.value("mensagens").toArray())
        t << v.toString();
    return t;
}

QString mostra(const QJsonObject& r) { return QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact)); }

} // namespace

#define RESPONDEU(pedido)                                                                                              \
    do {                                                                                                               \
        const QJsonObject r_ = (pedido);                                                                               \
        QVERIFY2(!r_.contains("erro"), qPrintable(mostra(r_)));                                                        \
    } while (false)

class TestVariasEstacoes : public QObject {
    Q_OBJECT
    QSqlDatabase db;
    testhttp::Server srv;
    std::unique_ptr<estacoes::Estacao> a, b, e; // gates of company 1

    qint64 conta(const QString& sql, const db::Params& p = {}) { return db::toInt64(db::selectValue(db, sql, p)); }
    qint64 abertos(qint64 ordem)
    {
        return conta(
            "SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o AND data_fechamento IS NULL",
            {{"o", ordem}});
    }
    qint64 fechados(qint64 ordem)
    {
        return conta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_ordem_compra_gado = :o "
                     "AND data_fechamento IS NOT NULL",
                     {{"o", ordem}});
    }
    int pedidos(const QByteArray& trecho) const
    {
        int n = 0;
        for (const auto& r : srv.requests())
            n += r.path.contains(trecho) ? 1 : 0;
        return n;
    }
    std::unique_ptr<estacoes::Estacao> inicia(const QString& nome, int empresa)
    {
        auto e = std::make_unique<estacoes::Estacao>(nome);
        if (!e->inicia(testdb::locationArgs("estacoes") << QString::number(empresa)))
            qFatal("station %s: %s", qPrintable(nome), qPrintable(e->erro()));
        return e;
    }
    // A receipt saved by station a through the screens, so that the order
    // has one to close.
    qint64 recebimentoGravado(qint64 ordem, const QString& minuta)
    {
        const QJsonObject r = a->pede({"novo-recebimento", QString::number(ordem), minuta});
        if (r.contains("erro"))
            return 0;
        const QJsonObject g = a->pede({"grava"});
        if (g.value("aberta").toBool())
            qWarning() << "receipt not saved:" << mostra(g);
        a->pede({"sai"});
        return r.value("numero").toInteger();
    }

private slots:
    void initTestCase()
    {
        TALMO_REQUIRE_DATABASE();
        db = testdb::create("estacoes", true);
        if (!testdb::isPostgres())
            db::setSessionUser(db, "TESTE");
        // The session's user as a gate employee, allowed to weigh by hand.
        db::execute(db,
                    "INSERT INTO talmo_rh.funcionario (codigo_funcionario, id_entidade, nome, situacao, username, "
                    "permite_recepcionar_especie, permite_pesomanual_recebimento) "
                    "VALUES (990, 502, 'CONFERENTE DE TESTE', 'A', talmo_usuario(), 1, 1)");
        // The closing tells the cloud API and the webhook, both here.
        db::execute(db, "UPDATE talmo_mat.integracao_api SET url = :u WHERE id_integracao_api = 1",
                    {{"u", srv.baseUrl() + "/hooks"}});
        db::execute(db, "UPDATE talmo_mat.integracao_api SET url = :u WHERE id_integracao_api = 2",
                    {{"u", srv.baseUrl()}});
        db::execute(db,
                    "UPDATE talmo_pcp.linha_producao SET utiliza_integ_api_brevanto = 1, modo_operacao_integracao = 0");
        srv.setDefaultReply(testhttp::Reply::json(kOk));
        db::execute(db,
                    "UPDATE talmo_pec.ordem_compra_gado SET id_ordem_compra_integracao = id_ordem_compra_gado "
                    "WHERE id_ordem_compra_gado IN (:a, :b)",
                    {{"a", kOrdem}, {"b", kOrdemPesagem}});
        // No scale answers here: the gates weigh by hand, without waiting
        // for a connection.
        db::execute(db, "UPDATE talmo_pcp.parametro_balanca SET terminal_sem_porta_serial = 1");
        db::execute(db, "UPDATE talmo_pcp.parametro_balanca_item SET comunicacao = 'S'");
        // Company 2 approves no orders: its list shows the finished ones.
        db::execute(db, "UPDATE talmo_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = :o",
                    {{"o", kOrdemPesagem}});
        // The webhook sends the order's invoices: each order closed here has one.
        for (qint64 ordem : {kOrdem, kOrdemPesagem}) {
            if (conta("SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE id_ordem_compra_gado = :o",
                      {{"o", ordem}})
                > 0)
                continue;
            const qint64 nota = 990000 + ordem;
            db::execute(
                db,
                "INSERT INTO talmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_entidade, "
                "id_propriedade_rural, codigo_natureza_operacao, numero_nota_fiscal_produtor, serie, "
                "modelo_documento_fiscal, especie, data_emissao, data_entrada, valor_total, forma_pagamento) "
                "SELECT :n, id_ordem_compra_gado, id_entidade_proprietario, id_propriedade_rural, 1101, :num, '1', 4, "
                "'NFP', data_compra, data_compra, 15000, 'CONTADO' FROM talmo_pec.ordem_compra_gado "
                "WHERE id_ordem_compra_gado = :o",
                {{"n", nota}, {"num", int(ordem)}, {"o", ordem}});
            db::execute(
                db,
                "INSERT INTO talmo_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor, "
                "id_especie_gado, quantidade, valor) VALUES (:i, :n, 1, 10, 15000)",
                {{"i", nota}, {"n", nota}});
        }
        a = inicia("A", 1);
        b = inicia("B", 1);
        e = inicia("E", 1);
    }
    void init()
    {
        db::execute(db, "UPDATE talmo_pec.recebimento_gado SET data_fechamento = NULL, usuario_fechamento = NULL");
        srv.clear();
        srv.setDefaultReply(testhttp::Reply::json(kOk));
    }
    void cleanup()
    {
        // Whatever a failed case left open is closed before the next.
        if (a)
            a->pede({"sai"});
        if (b)
            b->pede({"sai"});
        if (e)
            e->pede({"sai"});
    }
    void cleanupTestCase()
    {
        a.reset();
        b.reset();
        e.reset();
        db = QSqlDatabase();
        testdb::drop("estacoes");
    }

    // A new receipt typed at gate A while gate B closes the order: its save
    // is refused with the message, nothing is written, what was typed stays
    // on the screen and the order screen now shows the closed mode.
    void novoRecebimentoDepoisDoFechamento()
    {
        QVERIFY(recebimentoGravado(kOrdem, "M-1") > 0);
        const QJsonObject aberto = a->pede({"novo-recebimento", QString::number(kOrdem), "M-2"});
        RESPONDEU(aberto);
        QVERIFY2(aberto.value("modo").toObject().value("inclui_recebimento").toBool(), qPrintable(mostra(aberto)));
        const qint64 numero = aberto.value("numero").toInteger();

        const QJsonObject fechou = b->pede({"fecha-ordem", QString::number(kOrdem)});
        QVERIFY2(abertos(kOrdem) == 0, qPrintable(mostra(fechou)));
        QVERIFY2(fechados(kOrdem) > 0, qPrintable(mostra(fechou)));

        const QJsonObject g = a->pede({"grava", "DBEdit_Minuta", "DBEdit_Placa"});
        RESPONDEU(g);
        QCOMPARE(
            conta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r", {{"r", numero}}),
            0);
        QCOMPARE(abertos(kOrdem), 0);
        QCOMPARE(textos(g), QStringList{kRecebimentoFechado});
        QVERIFY(g.value("aberta").toBool());
        QCOMPARE(g.value("caixas").toObject().value("DBEdit_Minuta").toString(), QString("M-2"));
        QCOMPARE(g.value("caixas").toObject().value("DBEdit_Placa").toString(), QString("NRX 7C45"));
        QVERIFY2(!g.value("modo").toObject().value("inclui_recebimento").toBool(), qPrintable(mostra(g)));
    }

    // What the closed mode still allows, a receipt's change, is saved even
    // when the order was closed after the screen opened.
    void alteracaoPermitidaDepoisDoFechamento()
    {
        const qint64 numero = recebimentoGravado(kOrdem, "M-3");
        QVERIFY(numero > 0);
        RESPONDEU(a->pede({"altera-recebimento", QString::number(kOrdem), QString::number(numero), "M-33"}));
        const QJsonObject fechou = b->pede({"fecha-ordem", QString::number(kOrdem)});
        QVERIFY2(abertos(kOrdem) == 0, qPrintable(mostra(fechou)));
        const QJsonObject g = a->pede({"grava"});
        RESPONDEU(g);
        QVERIFY2(!g.value("aberta").toBool(), qPrintable(mostra(g)));
        QCOMPARE(db::selectValue(db, "SELECT minuta FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r",
                                 {{"r", numero}})
                     .toString(),
                 QString("M-33"));
        QVERIFY(!db::isNullValue(db::selectValue(db,
                                                 "SELECT data_fechamento FROM talmo_pec.recebimento_gado "
                                                 "WHERE id_recebimento_gado = :r",
                                                 {{"r", numero}})));
    }

    // A new item typed into an open receipt at gate A while gate B closes
    // the order: refused, nothing written, the head count still typed.
    void novoItemDepoisDoFechamento()
    {
        const qint64 numero = recebimentoGravado(kOrdem, "M-4");
        QVERIFY(numero > 0);
        RESPONDEU(a->pede({"novo-item", QString::number(kOrdem), QString::number(numero), "7"}));
        // The items tab generated the order's items when it opened.
        const qint64 itens = conta(
            "SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r", {{"r", numero}});
        const QJsonObject fechou = b->pede({"fecha-ordem", QString::number(kOrdem)});
        QVERIFY2(abertos(kOrdem) == 0, qPrintable(mostra(fechou)));
        const QJsonObject g = a->pede({"grava", "DBEdit3"});
        RESPONDEU(g);
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.item_recebimento_gado WHERE id_recebimento_gado = :r",
                       {{"r", numero}}),
                 itens);
        QCOMPARE(textos(g), QStringList{kRecebimentoFechado});
        QVERIFY(g.value("aberta").toBool());
        QCOMPARE(g.value("caixas").toObject().value("DBEdit3").toString(), QString("7"));
    }

    // A new producer invoice typed at gate A while gate B closes the order:
    // refused, nothing written, the number still typed.
    void novaNotaDepoisDoFechamento()
    {
        QVERIFY(abertos(kOrdem) > 0 || recebimentoGravado(kOrdem, "M-8") > 0);
        const auto notas = [&] {
            return conta(
                "SELECT COUNT(*) FROM talmo_pec.nota_fiscal_produtor WHERE numero_nota_fiscal_produtor = 700123");
        };
        RESPONDEU(a->pede({"nova-nota", QString::number(kOrdem), "700123"}));
        const QJsonObject fechou = b->pede({"fecha-ordem", QString::number(kOrdem)});
        QVERIFY2(abertos(kOrdem) == 0, qPrintable(mostra(fechou)));
        const QJsonObject g = a->pede({"grava", "DBEdit1"});
        RESPONDEU(g);
        QCOMPARE(notas(), 0);
        QCOMPARE(textos(g), QStringList{kRecebimentoFechado});
        QVERIFY(g.value("aberta").toBool());
        QCOMPARE(g.value("caixas").toObject().value("DBEdit1").toString(), QString("700123"));
        QVERIFY2(!g.value("modo").toObject().value("inclui_nota").toBool(), qPrintable(mostra(g)));
    }

    // A group weighed at gate A after gate B closed the order: refused,
    // no weighing row, the head count as it was, the typed group kept.
    void pesagemDepoisDoFechamento()
    {
        auto c = inicia("C", 2);
        auto d = inicia("D", 2);
        const qint64 antes = conta(
            "SELECT COUNT(*) FROM talmo_pec.lote_abate_pesagem WHERE id_item_recebimento_gado = :i",
            {{"i", kItemPesagem}});
        const qint64 cabecas = conta(
            "SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
            {{"i", kItemPesagem}});
        RESPONDEU(c->pede({"pesa", QString::number(kOrdemPesagem), QString::number(kRecebimentoPesagem),
                           QString::number(kItemPesagem), "1500", "3"}));
        const QJsonObject fechou = d->pede({"fecha-ordem", QString::number(kOrdemPesagem)});
        QVERIFY2(abertos(kOrdemPesagem) == 0, qPrintable(mostra(fechou)));
        const QJsonObject f5 = c->pede({"confirma", "NumEditQuantidade", "NumEditPeso"});
        RESPONDEU(f5);
        QCOMPARE(conta("SELECT COUNT(*) FROM talmo_pec.lote_abate_pesagem WHERE id_item_recebimento_gado = :i",
                       {{"i", kItemPesagem}}),
                 antes);
        QCOMPARE(conta("SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
                       {{"i", kItemPesagem}}),
                 cabecas);
        QCOMPARE(textos(f5), QStringList{kRecebimentoFechado});
        QCOMPARE(f5.value("caixas").toObject().value("NumEditQuantidade").toString(), QString("3"));
        c->pede({"sai"});
        d->pede({"sai"});
    }

    // Two or three gates press "Close" on the same open order and confirm
    // together: exactly one closing is committed, each peer hears of it
    // once, and every other gate is told and shows the closed mode.
    void fechamentosAoMesmoTempo_data()
    {
        QTest::addColumn<int>("gates");
        QTest::newRow("dois") << 2;
        QTest::newRow("tres") << 3;
    }
    void fechamentosAoMesmoTempo()
    {
        QFETCH(int, gates);
        QVERIFY(abertos(kOrdem) > 0 || recebimentoGravado(kOrdem, "M-5") > 0);
        QList<estacoes::Estacao*> todas{a.get(), b.get(), e.get()};
        todas = todas.mid(0, gates);
        const QList<QJsonObject> perguntas = estacoes::pedeATodas(todas,
                                                                  {"fecha-ordem", QString::number(kOrdem), "para"});
        for (const QJsonObject& p : perguntas)
            QVERIFY2(p.contains("pergunta"), qPrintable(mostra(p)));
        const QList<QJsonObject> fim = estacoes::pedeATodas(todas, {"continua"});
        QStringList todasAsRespostas;
        for (const QJsonObject& f : fim)
            todasAsRespostas << mostra(f);
        const QByteArray respostas = todasAsRespostas.join('\n').toUtf8();
        for (const QJsonObject& f : fim)
            RESPONDEU(f);
        QVERIFY2(abertos(kOrdem) == 0, respostas.constData());
        QCOMPARE(pedidos("/api/recebimento"), 1);
        int posts = 0;
        for (const auto& r : srv.requests())
            posts += r.method == "POST" && r.path.contains("recebimento-animais") ? 1 : 0;
        QCOMPARE(posts, 1);
        QCOMPARE(pedidos("recebimento-animais"), 1);
        int fechadosNaTela = 0, avisados = 0;
        for (const QJsonObject& f : fim) {
            fechadosNaTela += f.value("modo").toObject().value("fechar").toString().contains("Reabrir") ? 1 : 0;
            QStringList t = textos(f);
            t.removeIf([](const QString& s) { return s.startsWith("Confirma o Fechamento"); });
            avisados += t.isEmpty() ? 0 : 1;
        }
        QVERIFY2(fechadosNaTela == gates, respostas.constData());
        QVERIFY2(avisados == gates - 1, respostas.constData());
    }

    // Gate B closes while gate A saves a new receipt, both let go at once:
    // either the receipt landed first and was closed with the order, or it
    // was refused; never an open receipt in a closed order.
    void fechamentoDuranteGravacao()
    {
        QVERIFY(abertos(kOrdem) > 0 || recebimentoGravado(kOrdem, "M-6") > 0);
        const QJsonObject aberto = a->pede({"novo-recebimento", QString::number(kOrdem), "M-7"});
        RESPONDEU(aberto);
        const qint64 numero = aberto.value("numero").toInteger();
        const QJsonObject pergunta = b->pede({"fecha-ordem", QString::number(kOrdem), "para"});
        QVERIFY2(pergunta.contains("pergunta"), qPrintable(mostra(pergunta)));
        a->envia({"grava", "DBEdit_Minuta"});
        b->envia({"continua"});
        const QJsonObject g = a->resposta();
        const QJsonObject f = b->resposta();
        RESPONDEU(g);
        RESPONDEU(f);
        QVERIFY2(abertos(kOrdem) == 0, qPrintable(mostra(g) + "\n" + mostra(f)));
        const qint64 gravado = conta("SELECT COUNT(*) FROM talmo_pec.recebimento_gado WHERE id_recebimento_gado = :r",
                                     {{"r", numero}});
        if (gravado == 0) {
            // Refused as closed, or (SQLite) told another gate was writing:
            // one message, never the engine's bare lock error.
            QVERIFY2(g.value("aberta").toBool(), qPrintable(mostra(g)));
            QCOMPARE(g.value("caixas").toObject().value("DBEdit_Minuta").toString(), QString("M-7"));
            QCOMPARE(textos(g).size(), 1);
            QVERIFY2(!textos(g).constFirst().contains("locked"), qPrintable(mostra(g)));
        } else {
            QVERIFY2(!g.value("aberta").toBool(), qPrintable(mostra(g)));
        }
    }

    // Gates C and D weigh groups into the same item, one after the other
    // with both screens open, and leave answering the save question Yes or
    // No: the item's head count is always the sum of its weighing rows.
    void duasEstacoesPesandoNoMesmoItem_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::newRow("sim") << "sim";
        QTest::newRow("nao") << "nao";
    }
    void duasEstacoesPesandoNoMesmoItem()
    {
        QFETCH(QString, resposta);
        auto c = inicia("C", 2);
        auto d = inicia("D", 2);
        RESPONDEU(c->pede({"resposta", resposta}));
        RESPONDEU(d->pede({"resposta", resposta}));
        const QString ordem = QString::number(kOrdemPesagem), rec = QString::number(kRecebimentoPesagem),
                      item = QString::number(kItemPesagem);
        const auto soma = [&] {
            return conta(
                "SELECT COALESCE(SUM(quantidade), 0) FROM talmo_pec.lote_abate_pesagem WHERE id_item_recebimento_gado = :i",
                {{"i", kItemPesagem}});
        };
        const auto cabecas = [&] {
            return conta("SELECT quantidade FROM talmo_pec.item_recebimento_gado WHERE id_item_recebimento_gado = :i",
                         {{"i", kItemPesagem}});
        };
        QStringList erradas;
        const auto confere = [&](const QString& quando) {
            if (cabecas() != soma())
                erradas << QString("%1: %2 heads stored, %3 weighed").arg(quando).arg(cabecas()).arg(soma());
        };
        // Both gates sit on the receipt's items, as at a busy unloading.
        RESPONDEU(c->pede({"abre-itens", ordem, rec}));
        RESPONDEU(d->pede({"abre-itens", ordem, rec}));
        for (int rodada = 0; rodada < 20; ++rodada) {
            // Who goes first alternates. Each weighs over what its screen
            // read before the other's group; then both press F5 at once.
            estacoes::Estacao* x = rodada % 2 ? d.get() : c.get();
            estacoes::Estacao* y = rodada % 2 ? c.get() : d.get();
            const QString gx = QString::number(1 + rodada % 3), gy = QString::number(2 + rodada % 2);
            RESPONDEU(x->pede({"pesa-item", item, "1200", gx}));
            RESPONDEU(y->pede({"pesa-item", item, "1300", gy}));
            RESPONDEU(x->pede({"confirma"}));
            RESPONDEU(y->pede({"confirma"}));
            for (const QJsonObject& r : estacoes::pedeATodas({x, y}, {"confirma"}))
                RESPONDEU(r);
            RESPONDEU(x->pede({"fecha"}));
            RESPONDEU(y->pede({"fecha"}));
            confere(QString("round %1").arg(rodada));
        }
        // Leaving the receipts saves them when answered Yes.
        RESPONDEU(c->pede({"sai"}));
        RESPONDEU(d->pede({"sai"}));
        confere("after leaving the receipts");
        QVERIFY2(erradas.isEmpty(), qPrintable(erradas.join('\n')));
        QVERIFY(soma() > 0);
    }
};

int main(int argc, char** argv)
{
    if (estacoes::ehEstacao(argc, argv)) {
        QApplication app(argc, argv);
        return estacao::roda();
    }
    QApplication app(argc, argv);
    TestVariasEstacoes t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "test_varias_estacoes.moc"
