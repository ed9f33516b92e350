/*
 * Lets a test act on windows that open while its own code is blocked in a modal loop, and gathers
 * the typing, message and session helpers built around that. Both waiting classes filter the
 * application's events and queue their checks, so callbacks run from the event loop: a Vigia waits
 * for one window and deletes itself, while Passos keeps a list of conditions and steps. The
 * session helpers open and close a test database together with the global data module, and message
 * replies and error reports are set up and cleared around it.
 */
#include "support/telas.h"

#include "db/core/connection.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/globalform5.h"
#include "forms/base/pesquisaglobal5.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "support/testdb.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <set>
#include <vector>

namespace telas {
namespace {

// Watches the application's Show events for one window. When the window is
// not yet the active modal one (it is on top only once its platform window
// shows, or another came over it), it looks again whenever the stack of
// modal windows changes (a window blocked, unblocked or hidden).
class Vigia : public QObject {
public:
    // The watcher belongs to qApp and removes itself after running fn or when its time is up;
    // feito is shared with the caller, who may read it after the watcher is gone.
    Vigia(std::function<bool(QWidget*)> aceita, std::function<void(QWidget*)> fn, Opcoes opcoes,
          std::shared_ptr<bool> feito)
        : QObject(qApp), m_aceita(std::move(aceita)), m_fn(std::move(fn)), m_opcoes(std::move(opcoes)),
          m_feito(std::move(feito))
    {
        qApp->installEventFilter(this);
        todas().insert(this);
        // The limit covers the wait only: once fn is running it may take longer than desisteMs,
        // and tenta() does the deleting.
        QTimer::singleShot(m_opcoes.desisteMs, this, [this] {
            if (!m_rodando)
                deleteLater();
        });
    }

    ~Vigia() override { todas().erase(this); }
    // The live watchers, kept so that esqueceEsperas can find them. The constructor adds each one
    // and the destructor takes it out.
    static std::set<Vigia*>& todas()
    {
        static std::set<Vigia*> v;
        return v;
    }
    bool rodando() const { return m_rodando; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_rodando || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow())
            return false;
        // The first window accepted is kept and later matches are ignored. m_alvo is a QPointer,
        // so if that window is destroyed before fn has run, the next match is taken.
        if (e->type() == QEvent::Show && !m_alvo && (!m_opcoes.modal || w->isModal()) && m_aceita(w)) {
            m_alvo = w;
            olha();
        } else if (m_alvo && w != m_alvo
                   && (e->type() == QEvent::Hide || e->type() == QEvent::WindowBlocked
                       || e->type() == QEvent::WindowUnblocked)) {
            // The stack of modal windows changed: the one shown may now be on top.
            olha();
        }
        // The filter only looks on: returning false lets the event go on to its window.
        return false;
    }

private:
    // Queued, so it runs inside the loop the window's exec() enters.
    void olha()
    {
        QMetaObject::invokeMethod(
            this, [this] { tenta(); }, Qt::QueuedConnection);
    }

    void tenta()
    {
        // Several looks may be queued at once and the window may have gone since, so the state is
        // checked again here.
        if (m_rodando || !m_alvo || !m_alvo->isVisible())
            return;
        if ((m_opcoes.modal || m_alvo->isModal()) && QApplication::activeModalWidget() != m_alvo)
            return; // another window is on top; its hiding looks again
        // A screen whose opening lets events through (it waits on a device)
        // is driven once the opening is over, not from inside it; likewise
        // for what the test says the window must be done with first.
        const auto* form = qobject_cast<const TF_Global_Form5*>(m_alvo.data());
        if ((form && form->EmFormShow()) || (m_opcoes.pronta && !m_opcoes.pronta(m_alvo))) {
            // The end of an opening brings no event to wait for, so it is polled. The timer is
            // tied to this object and dies with it.
            QTimer::singleShot(5, this, [this] { tenta(); });
            return;
        }
        // Set before fn, which may run event loops of its own: neither the filter, another queued
        // look nor the time limit may then act. feito is also set first, so true means that fn was
        // started, not that it succeeded.
        m_rodando = true;
        qApp->removeEventFilter(this);
        *m_feito = true;
        // fn may close and destroy the window, so it is followed by a QPointer and tested again
        // afterwards.
        QPointer<QWidget> w = m_alvo;
        if (m_opcoes.ativa)
            ativa(w);
        m_fn(w);
        // sobra deals with a window that fn left open. For a modal watch it is skipped while
        // another modal window is on top.
        if (w && w->isVisible() && m_opcoes.sobra) {
            if (!m_opcoes.modal || w == QApplication::activeModalWidget())
                m_opcoes.sobra(w);
        }
        deleteLater();
    }

    std::function<bool(QWidget*)> m_aceita;
    std::function<void(QWidget*)> m_fn;
    Opcoes m_opcoes;
    std::shared_ptr<bool> m_feito;
    QPointer<QWidget> m_alvo;
    bool m_rodando = false;
};

// The steps given to quando(), looked at on every change of the windows.
class Passos : public QObject {
public:
    static Passos& instancia()
    {
        // Made once and owned by qApp, so it serves a single QApplication per process.
        static auto* p = new Passos();
        return *p;
    }
    void adiciona(std::function<bool()> pronto, std::function<void()> f)
    {
        m_passos.push_back({std::move(pronto), std::move(f)});
        // The filter is installed with the first step and removed with the last, so nothing is
        // watched while no step waits.
        if (m_passos.size() == 1)
            qApp->installEventFilter(this);
        // The condition may already hold with no window event to come, so a look is queued at
        // once.
        agenda();
    }
    void esquece()
    {
        m_passos.clear();
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowBlocked:
        case QEvent::WindowUnblocked:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                agenda();
            break;
        default: break;
        }
        return false;
    }

private:
    struct Passo {
        std::function<bool()> pronto;
        std::function<void()> f;
    };
    Passos() : QObject(qApp) { }
    void agenda()
    {
        // A burst of window events leads to a single queued look.
        if (m_agendado)
            return;
        m_agendado = true;
        QMetaObject::invokeMethod(
            this, [this] { olha(); }, Qt::QueuedConnection);
    }
    void olha()
    {
        // Cleared first, so that changes made by the step below can queue a new look.
        m_agendado = false;
        // Runs one step per look: the first in the list whose condition holds. A ready step can
        // therefore overtake an earlier one that is still waiting.
        for (auto it = m_passos.begin(); it != m_passos.end(); ++it) {
            if (!it->pronto())
                continue;
            // The step is moved out and erased before it runs, because f may call quando() and
            // grow the vector, which would spoil the iterator.
            std::function<void()> f = std::move(it->f);
            m_passos.erase(it);
            if (m_passos.empty())
                qApp->removeEventFilter(this);
            // Queued before f, not after it: f may open a modal window and block, and the next
            // step then has to run inside that window's loop.
            agenda(); // the next step may be ready once this one ran
            f();
            return;
        }
    }
    std::vector<Passo> m_passos;
    bool m_agendado = false;
};

QTemporaryDir& pastaDePreferencias()
{
    // One folder for the whole run, removed when the process ends. Sessions opened without a
    // preferences path share it, so settings saved in one can be read in the next.
    static QTemporaryDir pasta;
    return pasta;
}

} // namespace

void fecha(QWidget* w)
{
    QPointer<QWidget> guarda(w);
    guarda->close();
    // The window may refuse the close, and is then hidden; or closing may delete it, and the guard
    // is then null.
    if (guarda && guarda->isVisible())
        guarda->hide();
}

std::shared_ptr<bool> quandoMostrada(std::function<bool(QWidget*)> aceita, std::function<void(QWidget*)> fn,
                                     Opcoes opcoes)
{
    auto feito = std::make_shared<bool>(false);
    new Vigia(std::move(aceita), std::move(fn), std::move(opcoes), feito);
    return feito;
}

void quando(std::function<bool()> pronto, std::function<void()> f)
{
    Passos::instancia().adiciona(std::move(pronto), std::move(f));
}

void esqueceEsperas()
{
    Passos::instancia().esquece();
    // A copy, because deleting a watcher erases it from the original set while the loop goes on.
    const std::set<Vigia*> vigias = Vigia::todas();
    for (Vigia* v : vigias)
        if (!v->rodando())
            delete v;
}

QWidget* modalAtiva(const char* nome)
{
    QWidget* w = QApplication::activeModalWidget();
    // Being the top modal window is not enough: it must also be the active window. Gives null
    // otherwise.
    return w && w->objectName() == QLatin1String(nome) && w->isVisible() && w->isActiveWindow() ? w : nullptr;
}

void quandoAtiva(const char* nome, std::function<void(QWidget*)> fn)
{
    // The name is copied, since the caller's pointer may not last until the step runs. The window
    // is looked up again in the step, right after the condition held in the same look, so fn gets
    // a window and not null.
    const QByteArray n(nome);
    quando([n] { return modalAtiva(n.constData()) != nullptr; },
           [n, fn = std::move(fn)] { fn(modalAtiva(n.constData())); });
}

std::shared_ptr<bool> quandoPesquisa(std::function<void(TF_PesquisaGlobal5*)> fn)
{
    Opcoes o;
    // A search left open is ended through its own cancel action.
    o.sobra = [](QWidget* w) { static_cast<TF_PesquisaGlobal5*>(w)->B_Cancela()->trigger(); };
    return quandoTela<TF_PesquisaGlobal5>(std::move(fn), std::move(o));
}

void ativa(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    // A window that does not become active only brings a warning, and the test goes on.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s did not become active", qPrintable(w->objectName()));
}

void digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    // With the old text selected, the first key typed replaces it.
    e->selectAll();
    QTest::keyClicks(e, texto);
}

void digitaEm(QWidget& janela, const char* nome, const QString& texto)
{
    auto* e = componente<QLineEdit>(janela, nome);
    // Focus events are sent only in the active window; without this, the checks a box makes on
    // being entered or left would not run.
    QApplication::setActiveWindow(e->window());
    digita(e, texto);
}

void digitaEVaiPara(QWidget& janela, const char* nome, const QString& texto, const char* depois)
{
    digitaEm(janela, nome, texto);
    // Leaves the box by moving the focus directly, so the test chooses the next widget whatever
    // the tab order.
    componente<QWidget>(janela, depois)->setFocus();
}

void digitaESai(QWidget& janela, const char* nome, const QString& texto)
{
    digitaEm(janela, nome, texto);
    QTest::keyClick(componente<QLineEdit>(janela, nome), Qt::Key_Tab);
    // What the exit queued (a search, a description) runs before the test reads.
    QCoreApplication::processEvents();
}

void digitaCelula(QWidget* janela, const QString& titulo, const QString& texto)
{
    auto* grade = componente<TDBGrid>(janela, "DBGrid1");
    QAbstractItemModel* m = grade->model();
    int coluna = -1;
    // The column is found by its heading, so the test does not depend on column order. If two
    // headings are equal, the last one is used.
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            coluna = c;
    QVERIFY2(coluna >= 0, qPrintable(titulo));
    const QModelIndex celula = m->index(grade->currentIndex().row(), coluna);
    grade->setCurrentIndex(celula);
    // Opens the cell's editor on the grid's current row; without an editor the check below fails,
    // and the keys are not sent.
    grade->edit(celula);
    QWidget* editor = grade->indexWidget(celula);
    QVERIFY2(editor, qPrintable(titulo));
    // Selects the old content so that typing replaces it; an editor that is not a line edit just
    // gets the keys.
    if (auto* caixa = qobject_cast<QLineEdit*>(editor))
        caixa->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Enters a value the box should refuse and returns an empty string if it was refused properly,
// else what went wrong. Properly means one message naming the field's label, the field's value
// unchanged, and the right text in the box. In a box showing 10, a refused paste must show 10
// again, while refused typing must stay as typed.
QString recusaNaCaixa(TDBEdit* caixa, QWidget* fuga, const QString& entrada, bool colada)
{
    Field* f = caixa->field();
    const QVariant antes = f->Value();
    caixa->LoadFromField();
    const QString textoAntes = caixa->text();
    // Emptied so that only messages from this entry are counted.
    msg::clearLog();
    caixa->setFocus();
    caixa->selectAll();
    if (colada) {
        QGuiApplication::clipboard()->setText(entrada);
        QTest::keySequence(caixa, QKeySequence::Paste);
    } else {
        QTest::keyClicks(caixa, entrada);
    }
    // Read before leaving the box, because the box may itself have dropped some of the keys.
    const QString digitado = caixa->text();
    fuga->setFocus();
    // The exit's check, then the message it queued.
    QApplication::processEvents();
    QApplication::processEvents();
    const QString nome = caixa->objectName() + " <- " + entrada.left(12);
    const QStringList ditas = mensagens();
    QString falha;
    if (ditas.size() != 1 || !ditas[0].contains(f->DisplayLabel()))
        falha = nome + ": " + ditas.join(" | ");
    else if (caixa->text() != (colada ? textoAntes : digitado))
        falha = nome + ": the box shows '" + caixa->text() + "'";
    else if (!(f->Value() == antes))
        falha = nome + ": the field took " + f->Value().toString();
    // Puts the field's value back in the box, so the next entry tried starts from a clean state.
    caixa->LoadFromField();
    return falha;
}

void entraComo(QWidget* login, const QString& usuario, const QString& senha)
{
    componente<QLineEdit>(login, "E_Usuario")->setText(usuario);
    auto* caixa = componente<QLineEdit>(login, "E_Senha");
    QTest::keyClicks(caixa, senha);
    // Return in the password box is what submits the login; no button is clicked.
    QTest::keyClick(caixa, Qt::Key_Return);
}

std::shared_ptr<bool> imprimeEmArquivo(const QString& arquivo, bool grafica)
{
    // Only sets the watch, so call it before the action that opens the printer dialog. The flag
    // turns true once the dialog is reached, even if a check inside then fails.
    return quandoModal([arquivo, grafica](QWidget* w) {
        auto* dialogo = qobject_cast<QDialog*>(w);
        QVERIFY(dialogo && dialogo->objectName() == "F_ConfiguraImpressora");
        componente<QRadioButton>(*dialogo, grafica ? "RB_Grafica" : "RB_Arquivo")->setChecked(true);
        componente<QLineEdit>(*dialogo, "E_Caminho")->setText(arquivo);
        componente<QDialogButtonBox>(*dialogo, "Botoes")->button(QDialogButtonBox::Ok)->click();
    });
}

QStringList mensagens()
{
    QStringList out;
    for (const msg::Shown& s : msg::log())
        out << s.text;
    return out;
}

QSqlDatabase abreSessao(const QString& nome, int empresa, bool demo, const QString& preferencias,
                        const QString& usuario)
{
    // QSettings objects that already exist are not affected by setPath, so this comes before the
    // session is built.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       preferencias.isEmpty() ? pastaDePreferencias().path() : preferencias);
    QSqlDatabase db = anexaSessao(nome, usuario, demo);
    routines::setEmpresa(db, empresa);
    respondeMensagens();
    mostraFalhas();
    return db;
}

QSqlDatabase anexaSessao(const QString& nome, const QString& usuario, bool demo)
{
    QSqlDatabase db = testdb::create(nome, demo);
    // On PostgreSQL the usuario argument is not applied here.
    if (!testdb::isPostgres())
        db::setSessionUser(db, usuario);
    // The global is overwritten without deleting an earlier module, so each session must be
    // dropped with largaSessao before the next is attached.
    DataModule_Library = new TDataModule_Library();
    DataModule_Library->Attach(db);
    return db;
}

void largaSessao(const QString& nome)
{
    // The module goes before the database it is attached to, and the global is set to null so that
    // no stale pointer is left.
    delete DataModule_Library;
    DataModule_Library = nullptr;
    testdb::drop(nome);
}

void respondeMensagens()
{
    // Questions get Ok as well, so a test that needs another answer sets its own script after
    // this.
    msg::setScript([](const msg::Shown&) { return QMessageBox::Ok; });
}

void mostraFalhas()
{
    // Errors given to the session's handler become messages, so a test can read them with
    // mensagens(). An exception not derived from std::exception is not caught here and goes on to
    // the caller.
    session::setErrorHandler([](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            msg::error(QString::fromUtf8(ex.what()));
        }
    });
}

void paraMensagens()
{
    msg::clearScript();
    session::setErrorHandler(nullptr);
}

void fechaSessao(const QString& nome)
{
    paraMensagens();
    // The search form is deleted while the session is still there; the module and the database go
    // last.
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    largaSessao(nome);
}

} // namespace telas
