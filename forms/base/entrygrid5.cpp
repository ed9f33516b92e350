#include "forms/base/entrygrid5.h"

#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/routines/routines.h"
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

    B_Novo = addToolButton(QStringLiteral("B_Novo"));
    B_Altera = addToolButton(QStringLiteral("B_Altera"));
    B_Exclui = addToolButton(QStringLiteral("B_Exclui"));
    ToolBar1->addSeparator();
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"));
    B_Pesquisa_Principal = addToolButton(QStringLiteral("B_Pesquisa_Principal"));
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = addToolButton(QStringLiteral("B_Filtro"));
    B_Print = addToolButton(QStringLiteral("B_Print"));
    ToolBar1->addSeparator();
    B_Sair = addToolButton(QStringLiteral("B_Sair"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert), B_Novo);
    Altera1 = addMenuItem(PopupMenu1, QStringLiteral("Altera1"), QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera);
    Exclui1 = addMenuItem(PopupMenu1, QStringLiteral("Exclui1"), QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui);
    PopupMenu1->addSeparator();
    Filtro1 = addMenuItem(PopupMenu1, QStringLiteral("Filtro1"), QKeySequence(Qt::CTRL | Qt::Key_F), B_Filtro);
    Imprime1 = addMenuItem(PopupMenu1, QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Print);
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(PopupMenu1, QStringLiteral("Sair1"), QKeySequence(Qt::ALT | Qt::Key_F4), B_Sair);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    session::on(B_Novo, &QAction::triggered, this, [this](bool) { ClickNovo(); });
    session::on(B_Altera, &QAction::triggered, this, [this](bool) { ClickAltera(); });
    session::on(B_Exclui, &QAction::triggered, this, [this](bool) { ClickExclui(); });
    session::on(B_Localiza, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    session::on(B_Pesquisa_Principal, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    session::on(B_Filtro, &QAction::triggered, this, [this](bool) { B_FiltroClick(); });
    session::on(B_Print, &QAction::triggered, this, [this](bool) { B_PrintClick(); });
    session::on(B_Sair, &QAction::triggered, this, [this](bool) { B_SairClick(); });

    MainTable = new Dataset(session::dataBase(), this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    // The screen's own reactions go in the virtual handlers, so these stay.
    MainTable->AfterOpen = [this](Dataset&) { MainTableAfterOpen(); };
    MainTable->AfterPost = [this](Dataset&) { MainTableAfterPost(); };
    MainTable->AfterDelete = [this](Dataset&) { MainTableAfterDelete(); };
    DS_MainTable = new DatasetModel(MainTable, this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));

    Q_Criterio_Filtro2 = new TCriterioTable(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));

    TF_EntryGrid5::retranslateUi();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // FormDestroy
    if (MainTable)
        MainTable->Close();
}

void TF_EntryGrid5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Cria um novo registro"));
    B_Altera->setText(tr("&Altera"));
    B_Altera->setToolTip(tr("Altera o registro corrente"));
    B_Exclui->setText(tr("&Exclui"));
    B_Exclui->setToolTip(tr("Exclui o registro corrente"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
    B_Pesquisa_Principal->setToolTip(tr("Localiza um registro"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    B_Print->setText(tr("&Imprime"));
    B_Print->setToolTip(tr("Imprime relatório de conferência"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Altera1->setText(tr("&Altera"));
    Exclui1->setText(tr("&Exclui"));
    Filtro1->setText(tr("&Filtro"));
    Imprime1->setText(tr("&Imprime"));
    Sair1->setText(tr("&Sair"));
}

void TF_EntryGrid5::LeDireitos()
{
    QSqlDatabase db = session::dataBase();
    NO_Insert = routines::getNoInsert(db) == 1;
    NO_Update = routines::getNoUpdate(db) == 1;
    NO_Delete = routines::getNoDelete(db) == 1;
}

void TF_EntryGrid5::FormShow()
{
    TF_Global_Form5::FormShow();
    Q_Criterio_Filtro2->Open();
    LeDireitos();
    if (!MainTable->Sql().trimmed().isEmpty())
        MainTable->Open(); // AfterOpen sets the buttons
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QCloseEvent* e)
{
    TF_Global_Form5::FormClose(e);
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistro = MainTable->Active() && !MainTable->IsEmpty();
    // A hidden button keeps its state.
    if (B_Altera->isVisible())
        B_Altera->setEnabled(temRegistro);
    if (B_Exclui->isVisible())
        B_Exclui->setEnabled(temRegistro && !NO_Delete);
    if (B_Print->isVisible())
        B_Print->setEnabled(temRegistro);
    // A user barred from deleting never finds it enabled, hidden or not.
    if (NO_Delete)
        B_Exclui->setEnabled(false);
    syncMenuItems();
}

void TF_EntryGrid5::ClickNovo()
{
    if (NO_Insert)
        msg::fail(tr("Usuário sem permissão para incluir registros."));
    B_NovoClick();
}

void TF_EntryGrid5::ClickAltera()
{
    B_AlteraClick();
}

void TF_EntryGrid5::ClickExclui()
{
    if (NO_Delete)
        msg::fail(tr("Usuário sem permissão para excluir registros."));
    B_ExcluiClick();
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Pending typing reaches its field before the derived screen re-queries.
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    std::unique_ptr<TF_FiltroGlobal2> dlg(new TF_FiltroGlobal2(this));
    F_FiltroGlobal2 = dlg.get();
    dlg->Q_Criterio->CopiaDe(*Q_Criterio_Filtro2);
    dlg->Filtro(MainTable);
    if (dlg->OK)
        Q_Criterio_Filtro2->CopiaDe(*dlg->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick()
{
    QTableView* grid = Grid;
    if (!grid)
        return;
    TF_Listagem5 relatorio;
    relatorio.Logotipo = LogotipoEmpresa();
    relatorio.MontaRelatorio(grid);
    relatorio.Titulo = tr("Listagem ") + windowTitle();
    relatorio.Preview(this);
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::CliqueTitulo(QTableView* grid, int column)
{
    clausulas::ordenaGrade(grid, column, QString(), clausulas::RegraWhere::SemWhere);
}

void TF_EntryGrid5::CliqueTituloCxGrid(QTableView* grid, int column)
{
    Dataset* ds = clausulas::datasetOf(grid);
    const QString campo = clausulas::campoDaColuna(grid, column);
    if (!ds || campo.isEmpty())
        return;
    const QString direcao =
        clausulas::ordenadoAscendente(ds->Sql(), campo) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    clausulas::ordenaGrade(grid, column, direcao, clausulas::RegraWhere::SemWhere);
}
