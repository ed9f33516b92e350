#pragma once
// A small plant of animals for the base-form tests: one table in schema
// talmo, the session attached to the module's data module, rights rows for
// the session's user, scripted message answers, and a helper that acts on
// the next modal window.
#include "db/core/connection.h"
#include "db/core/sql.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/messages.h"
#include "support/testdb.h"
#include "support/telas.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace fixture {

// Id, name, birth date, weighing time, weight, situation (lot 1), plus one
// animal of lot 2 that the lists never show.
inline void criaAnimais(QSqlDatabase db)
{
    const bool pg = testdb::isPostgres();
    db::execute(db,
                pg ? "CREATE TABLE talmo.ft_animal (id integer PRIMARY KEY, lote integer, nome varchar(40), "
                     "nascimento date, pesagem timestamp(0), peso numeric(12,2) CHECK (peso >= 0), situacao varchar(2))"
                   : "CREATE TABLE talmo.ft_animal (id INTEGER PRIMARY KEY, lote INTEGER, nome TEXT, "
                     "nascimento TEXT, pesagem TEXT, peso REAL CHECK (peso >= 0), situacao TEXT)");
    struct A {
        int id, lote;
        const char* nome;
        QDate nascimento;
        QDateTime pesagem;
        const char* peso;
        const char* situacao;
    };
    const A animais[] = {
        {1, 1, "Mimosa", QDate(2024, 5, 10), QDateTime(QDate(2024, 5, 31), QTime(10, 0)), "320.5", "RE"},
        {2, 1, "Estrela", QDate(2024, 4, 30), QDateTime(QDate(2024, 5, 1), QTime(0, 0)), "280", nullptr},
        {3, 1, "D'Ávila", QDate(2024, 5, 31), QDateTime(QDate(2024, 5, 31), QTime(0, 0)), "300", "AP"},
        {4, 1, "Boneca", QDate(2024, 6, 1), QDateTime(QDate(2024, 6, 2), QTime(8, 0)), "410.25", "RE"},
        {5, 1, "Malhada", QDate(), QDateTime(), nullptr, "AP"},
        {6, 2, "Outra", QDate(2024, 5, 15), QDateTime(QDate(2024, 5, 15), QTime(9, 0)), "200", "RE"},
    };
    for (const A& a : animais)
        db::execute(db,
                    "INSERT INTO talmo.ft_animal (id, lote, nome, nascimento, pesagem, peso, situacao) "
                    "VALUES (:id, :lote, :nome, :nascimento, :pesagem, :peso, :situacao)",
                    {{"id", a.id},
                     {"lote", a.lote},
                     {"nome", QString::fromUtf8(a.nome)},
                     {"nascimento", a.nascimento.isValid() ? QVariant(a.nascimento) : QVariant()},
                     {"pesagem", a.pesagem.isValid() ? QVariant(a.pesagem) : QVariant()},
                     {"peso", a.peso ? QVariant::fromValue(Decimal::fromString(a.peso)) : QVariant()},
                     {"situacao", a.situacao ? QVariant(QString::fromLatin1(a.situacao)) : QVariant()}});
}

// A fresh database with the animals, attached as the module's session. On
// SQLite the session's user is TESTE; on PostgreSQL it is the login role.
inline QSqlDatabase abre(const QString& conn)
{
    QSqlDatabase db = testdb::create(conn);
    if (!testdb::isPostgres())
        db::setSessionUser(db, "TESTE");
    criaAnimais(db);
    if (!DataModule_Library)
        DataModule_Library = new TDataModule_Library();
    DataModule_Library->Attach(db);
    return db;
}

inline void fecha(const QString& conn)
{
    if (DataModule_Library) {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    testdb::drop(conn);
}

// The session user's rights (1 = barred).
inline void direitos(QSqlDatabase db, int noInsert, int noUpdate, int noDelete)
{
    db::execute(db, "DELETE FROM talmo.usuario_direito WHERE usuario = talmo_usuario()");
    db::execute(db,
                "INSERT INTO talmo.usuario_direito (usuario, no_insert, no_update, no_delete) "
                "VALUES (talmo_usuario(), :i, :u, :d)",
                {{"i", noInsert}, {"u", noUpdate}, {"d", noDelete}});
}

// Messages are answered by `resposta` (Yes unless changed) and errors that
// reach the error handler are logged as error messages.
struct Mensagens {
    QMessageBox::StandardButton resposta = QMessageBox::Yes;
    std::function<QMessageBox::StandardButton(const msg::Shown&)> script;

    Mensagens()
    {
        msg::clearLog();
        msg::setScript([this](const msg::Shown& s) { return script ? script(s) : resposta; });
        telas::mostraFalhas();
    }
    ~Mensagens() { telas::paraMensagens(); }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& s : msg::log())
            t << s.text;
        return t;
    }
};

// Runs fn on the next modal window from inside its event loop; fn must close
// it (a modal window still open after fn is closed, and the test fails).
inline std::shared_ptr<bool> quandoModal(std::function<void(QWidget*)> fn)
{
    telas::Opcoes o;
    o.sobra = [](QWidget* w) {
        qWarning("modal window left open by the test; closing it");
        telas::fecha(w);
    };
    return telas::quandoModal(std::move(fn), std::move(o));
}

} // namespace fixture

// --- A list screen over the animals --------------------------------------------
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "forms/base/clausulas.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/entrygrid5.h"

#include <QHeaderView>
#include <QVBoxLayout>

namespace fixture {

inline const char* const kListaSql = "SELECT * FROM (\n"
                                     "SELECT a.id AS \"Código\", a.nome AS \"Nome\", a.nascimento AS \"Nascimento\",\n"
                                     "       a.pesagem AS \"Pesagem\", a.peso AS \"Peso\", a.situacao AS \"Situação\"\n"
                                     "  FROM talmo.ft_animal a\n"
                                     " WHERE a.lote = :LOTE\n"
                                     ") V";

// The list of one lot; title clicks toggle the direction unless told to
// always sort ascending.
class ListaAnimais : public TF_EntryGrid5 {
public:
    TDBGrid* DBGrid1 = nullptr;
    int novos = 0;
    int alteracoes = 0;
    int exclusoes = 0;

    explicit ListaAnimais(bool alterna = true, QWidget* parent = nullptr) : TF_EntryGrid5(parent)
    {
        setObjectName("F_ListaAnimais");
        setWindowTitle("Animais");
        MainTable()->setSql(QString::fromUtf8(kListaSql));
        MainTable()->setParam("LOTE", 1);
        auto* l = new QVBoxLayout(ClientArea());
        DBGrid1 = new TDBGrid(ClientArea());
        DBGrid1->setObjectName("DBGrid1");
        DBGrid1->setModel(DS_MainTable());
        l->addWidget(DBGrid1);
        Grid = DBGrid1;
        session::on(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, alterna](int c) {
            if (alterna)
                CliqueTituloCxGrid(DBGrid1, c);
            else
                CliqueTitulo(DBGrid1, c);
        });
        session::on(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ClickAltera(); });
        resize(800, 400);
    }

    // The ids listed, in the list's order.
    QList<int> ids() const
    {
        QList<int> r;
        const int f = MainTable()->FieldByName("Código").Index();
        for (int i = 0; i < MainTable()->rowCount(); ++i)
            r << MainTable()->value(i, f).toInt();
        return r;
    }

protected:
    void B_NovoClick() override { ++novos; }
    void B_AlteraClick() override { ++alteracoes; }
    void B_ExcluiClick() override { ++exclusoes; }
};

inline QList<int> ordenados(QList<int> l)
{
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace fixture
