/*
 * Builds a list screen around one main query and routes its toolbar and menu actions to virtual
 * handlers that a derived screen overrides. FormShow reads the rights and then opens the query,
 * whose events come back through the MainTableAfter handlers to Ativa_Desativa_Botoes, where the
 * buttons are set from the rights and the rows. ClickNovo and ClickExclui check the rights again
 * before their handler runs. The criteria of the last confirmed filter stay in the screen's own
 * table and are copied into and out of each filter dialog.
 */
#include "forms/base/entrygrid5.h"

#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "forms/base/clausulas.h"
#include "forms/base/filtroglobal2.h"
#include "forms/base/listagem5.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <memory>

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setResizable(true);
    setKeyPreview(true);

    m_novo = addToolButton(QStringLiteral("B_Novo"));
    m_altera = addToolButton(QStringLiteral("B_Altera"));
    m_exclui = addToolButton(QStringLiteral("B_Exclui"));
    ToolBar1()->addSeparator();
    m_localiza = addToolButton(QStringLiteral("B_Localiza"));
    m_pesquisaPrincipal = addToolButton(QStringLiteral("B_Pesquisa_Principal"));
    // Created hidden; a derived screen may show it. It runs the same handler as B_Localiza.
    m_pesquisaPrincipal->setVisible(false);
    m_filtro = addToolButton(QStringLiteral("B_Filtro"));
    m_print = addToolButton(QStringLiteral("B_Print"));
    ToolBar1()->addSeparator();
    m_sair = addToolButton(QStringLiteral("B_Sair"));

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_novo1 = addMenuItem(m_popupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert), m_novo);
    m_altera1 = addMenuItem(m_popupMenu1, QStringLiteral("Altera1"), QKeySequence(Qt::ALT | Qt::Key_Return), m_altera);
    m_exclui1 = addMenuItem(m_popupMenu1, QStringLiteral("Exclui1"), QKeySequence(Qt::CTRL | Qt::Key_Delete), m_exclui);
    m_popupMenu1->addSeparator();
    m_filtro1 = addMenuItem(m_popupMenu1, QStringLiteral("Filtro1"), QKeySequence(Qt::CTRL | Qt::Key_F), m_filtro);
    m_imprime1 = addMenuItem(m_popupMenu1, QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P), m_print);
    m_popupMenu1->addSeparator();
    m_sair1 = addMenuItem(m_popupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::ALT | Qt::Key_F4), m_sair);
    // With this policy Qt emits the request with a position relative to the form, while popup
    // needs screen coordinates, hence mapToGlobal.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popupMenu1->popup(mapToGlobal(p)); });

    session::on(m_novo, &QAction::triggered, this, [this](bool) { ClickNovo(); });
    session::on(m_altera, &QAction::triggered, this, [this](bool) { ClickAltera(); });
    session::on(m_exclui, &QAction::triggered, this, [this](bool) { ClickExclui(); });
    session::on(m_localiza, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    session::on(m_pesquisaPrincipal, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    session::on(m_filtro, &QAction::triggered, this, [this](bool) { B_FiltroClick(); });
    session::on(m_print, &QAction::triggered, this, [this](bool) { B_PrintClick(); });
    session::on(m_sair, &QAction::triggered, this, [this](bool) { B_SairClick(); });

    m_mainTable = new Dataset(session::dataBase(), this);
    m_mainTable->setObjectName(QStringLiteral("MainTable"));
    // The screen's own reactions go in the virtual handlers, so these stay.
    m_mainTable->AfterOpen = [this](Dataset&) { MainTableAfterOpen(); };
    // A post or a delete can change whether the query has rows, so both lead to the same refresh
    // as an opening.
    m_mainTable->AfterPost = [this](Dataset&) { MainTableAfterPost(); };
    m_mainTable->AfterDelete = [this](Dataset&) { MainTableAfterDelete(); };
    m_dsMainTable = new DatasetModel(m_mainTable, this);
    m_dsMainTable->setObjectName(QStringLiteral("DS_MainTable"));

    m_criterioFiltro2 = new TCriterioTable(this);
    m_criterioFiltro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));

    // Qualified because a virtual call made in a constructor stops at this class: a derived
    // override does not run from here.
    TF_EntryGrid5::retranslateUi();
}

// The derived part is already destroyed at this point, so whatever Close() triggers reaches the
// handlers of this class and not the overrides.
TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy
    if (m_mainTable)
        m_mainTable->Close();
}

void TF_EntryGrid5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    m_novo->setText(tr("&Novo"));
    m_novo->setToolTip(tr("Cria um novo registro"));
    m_altera->setText(tr("&Altera"));
    m_altera->setToolTip(tr("Altera o registro corrente"));
    m_exclui->setText(tr("&Exclui"));
    m_exclui->setToolTip(tr("Exclui o registro corrente"));
    m_localiza->setText(tr("&Localiza"));
    m_localiza->setToolTip(tr("Localiza um registro"));
    m_pesquisaPrincipal->setText(tr("&Pesquisa"));
    m_pesquisaPrincipal->setToolTip(tr("Localiza um registro"));
    m_filtro->setText(tr("&Filtro"));
    m_filtro->setToolTip(tr("Filtra os dados"));
    m_print->setText(tr("&Imprime"));
    m_print->setToolTip(tr("Imprime relatório de conferência"));
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a janela"));
    m_novo1->setText(tr("&Novo"));
    m_altera1->setText(tr("&Altera"));
    m_exclui1->setText(tr("&Exclui"));
    m_filtro1->setText(tr("&Filtro"));
    m_imprime1->setText(tr("&Imprime"));
    m_sair1->setText(tr("&Sair"));
}

TF_FiltroGlobal2* TF_EntryGrid5::F_FiltroGlobal2() const { return m_filtroGlobal2; }

void TF_EntryGrid5::LeDireitos() { m_direitos = TDireitos::LeDireitos(); }

// The rights must be read before the query opens: MainTableAfterOpen sets the buttons from
// m_direitos, whose flags start as false, that is, with nothing barred.
void TF_EntryGrid5::FormShow()
{
    TF_Global_Form5::FormShow();
    m_criterioFiltro2->Open();
    LeDireitos();
    if (!m_mainTable->Sql().trimmed().isEmpty())
        m_mainTable->Open(); // AfterOpen sets the buttons
    // Needed for a screen without a statement, where no AfterOpen has set the buttons.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QCloseEvent* e)
{
    TF_Global_Form5::FormClose(e);
    m_criterioFiltro2->Close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    m_novo->setEnabled(!m_direitos.NO_Insert);
    // IsEmpty is asked only of an open query; a closed one counts as having no record.
    const bool temRegistro = m_mainTable->Active() && !m_mainTable->IsEmpty();
    // A hidden button keeps its state.
    if (m_altera->isVisible())
        m_altera->setEnabled(temRegistro);
    // With three rows and NO_Delete set, this gives true && false, so the button stays disabled
    // although there is a record to delete.
    if (m_exclui->isVisible())
        m_exclui->setEnabled(temRegistro && !m_direitos.NO_Delete);
    if (m_print->isVisible())
        m_print->setEnabled(temRegistro);
    // A user barred from deleting never finds it enabled, hidden or not.
    if (m_direitos.NO_Delete)
        m_exclui->setEnabled(false);
    // Comes last, when the buttons have their final state.
    syncMenuItems();
}

// When the right is barred, verifica does not return, so B_NovoClick and its overrides can count
// on the right to insert.
void TF_EntryGrid5::ClickNovo()
{
    m_direitos.verifica(TDireitos::Incluir);
    B_NovoClick();
}

void TF_EntryGrid5::ClickAltera() { B_AlteraClick(); }

void TF_EntryGrid5::ClickExclui()
{
    m_direitos.verifica(TDireitos::Excluir);
    B_ExcluiClick();
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Pending typing reaches its field before the derived screen re-queries.
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

// Runs the dialog on a copy of the criteria, so that what the user types and then cancels is lost
// with the dialog. The dialog lives until the end of this method, and the QPointer behind
// F_FiltroGlobal2 then goes back to null by itself.
void TF_EntryGrid5::B_FiltroClick()
{
    std::unique_ptr<TF_FiltroGlobal2> dlg(new TF_FiltroGlobal2(this));
    m_filtroGlobal2 = dlg.get();
    // Must come before Filtro, which shows the dialog and returns only once it is closed.
    dlg->Q_Criterio()->CopiaDe(*m_criterioFiltro2);
    dlg->Filtro(m_mainTable);
    if (dlg->OK())
        m_criterioFiltro2->CopiaDe(*dlg->Q_Criterio());
}

void TF_EntryGrid5::B_PrintClick()
{
    // Null when the derived screen set no grid or the grid was destroyed; nothing is printed then.
    QTableView* grid = Grid;
    if (!grid)
        return;
    TF_Listagem5 relatorio;
    relatorio.Logotipo = LogotipoEmpresa();
    relatorio.MontaRelatorio(grid);
    // A window titled Clientes gives the report title Listagem Clientes when the text is not
    // translated.
    relatorio.Titulo = tr("Listagem ") + windowTitle();
    relatorio.Preview(this);
}

void TF_EntryGrid5::B_SairClick() { close(); }

void TF_EntryGrid5::MainTableAfterOpen() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterPost() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::MainTableAfterDelete() { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::CliqueTitulo(QTableView* grid, int column)
{
    clausulas::ordenaGrade(grid, column, QString(), clausulas::RegraWhere::SemWhere);
}

// Keeps no sort state of its own: the direction is worked out from the statement at each click, so
// it also holds when the statement was changed elsewhere. A grid without a dataset or a column
// without a field is ignored.
void TF_EntryGrid5::CliqueTituloCxGrid(QTableView* grid, int column)
{
    Dataset* ds = clausulas::datasetOf(grid);
    const QString campo = clausulas::campoDaColuna(grid, column);
    if (!ds || campo.isEmpty())
        return;
    // The first click on a column gives ASC, the second finds it ascending and gives DESC, and the
    // third finds it not ascending and gives ASC again.
    const QString direcao = clausulas::ordenadoAscendente(ds->Sql(), campo) ? QStringLiteral("DESC")
                                                                            : QStringLiteral("ASC");
    clausulas::ordenaGrade(grid, column, direcao, clausulas::RegraWhere::SemWhere);
}
