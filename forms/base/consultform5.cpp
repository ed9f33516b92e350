/*
 * Adds four toolbar actions to the base form and routes each trigger to a virtual click method
 * that a derived screen can override. The constructor creates the actions, connects them and only
 * then sets their texts, because retranslateUi uses all four pointers. The printer and its dialog
 * are made on first request and shared from then on. CliqueTitulo passes a column to clausulas,
 * which does the ordering.
 */
#include "forms/base/consultform5.h"

#include "forms/base/clausulas.h"
#include "session/guard.h"

#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    m_localiza = addToolButton(QStringLiteral("B_Localiza"), B_Sair());
    m_detalhe = addToolButton(QStringLiteral("b_detalhe"), B_Sair());
    m_imprime = addToolButton(QStringLiteral("b_imprime"), B_Sair());
    m_grafico = addToolButton(QStringLiteral("b_grafico"), B_Sair());
    m_grafico->setVisible(false);
    ToolBar1()->insertSeparator(B_Sair());

    session::on(m_localiza, &QAction::triggered, this, [this](bool) { B_LocalizaClick(); });
    session::on(m_detalhe, &QAction::triggered, this, [this](bool) { b_detalheClick(); });
    session::on(m_imprime, &QAction::triggered, this, [this](bool) { b_imprimeClick(); });
    session::on(m_grafico, &QAction::triggered, this, [this](bool) { b_graficoClick(); });

    // Named with its class because virtual dispatch inside a constructor stops at this class; an
    // override in a derived screen is not reached from here.
    TF_Consult_Form5::retranslateUi();
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    // The dialog goes first, since it was built on the printer's pointer. Both are null when never
    // requested, which delete accepts.
    delete m_printDialog;
    delete m_printer;
}

void TF_Consult_Form5::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    m_localiza->setText(tr("&Localizar"));
    m_localiza->setToolTip(tr("Localiza um registro"));
    m_detalhe->setText(tr("&Detalhes"));
    m_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    m_grafico->setText(tr("&Gráfico"));
    m_grafico->setToolTip(tr("Exibir o gráfico da consulta"));
    B_Sair()->setToolTip(tr("Fechar a janela"));
}

QPrinter* TF_Consult_Form5::Printer1()
{
    if (!m_printer)
        m_printer = new QPrinter(QPrinter::HighResolution);
    return m_printer;
}

QPrintDialog* TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(Printer1(), this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

// Losing the focus sends a bound control through TDBControl::leave, which writes its text and runs
// OnExit.
void TF_Consult_Form5::B_LocalizaClick()
{
    // Pending typing is written into its field before the screen re-queries.
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(QTableView* grid, int column)
{
    clausulas::ordenaGrade(grid, column, QString(), clausulas::RegraWhere::PrimeiraOrdenacao);
}
