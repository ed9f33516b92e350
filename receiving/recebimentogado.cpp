#include "receiving/recebimentogado.h"

#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

TF_RecebimentoGado* F_RecebimentoGado = nullptr;

namespace {

// The orders due on one date in one line. The situations listed depend on
// whether the company approves purchase orders; the totals repeated on every
// row cover the whole result.
QString sqlMainTable()
{
    const QString distancia = QStringLiteral("PR.ID_PROPRIEDADE_RURAL");
    const QString empresa = QStringLiteral("C.CODIGO_EMPRESA");
    return QStringLiteral(
               "SELECT V.*, V.\"Distância Terra\" + V.\"Distância Asfalto\" AS \"Distância Total\"\n"
               "  FROM (SELECT C.ID_ORDEM_COMPRA_GADO AS \"Número Ordem Compra\",\n"
               "               C.ID_ORDEM_COMPRA_GADO,\n"
               "               C.DATA_COMPRA AS \"Data\",\n"
               "               A.NOME AS \"Assessor Pecuário\",\n"
               "               P.CODIGO_ENTIDADE AS \"Codigo Pecuarista\",\n"
               "               P.NOME AS \"Pecuarista\",\n"
               "               C.USUARIO AS \"Comprador\",\n"
               "               C.ID_PROPRIEDADE_RURAL,\n"
               "               PR.DESCRICAO AS \"Propriedade Rural\",\n"
               "               %1 AS \"Distância Terra\",\n"
               "               %2 AS \"Distância Asfalto\",\n"
               "               C.VALOR_TOTAL AS \"Valor Total\",\n"
               "               C.SITUACAO AS \"Situação\",\n"
               "               SUBSTR(%3, 1, 20) AS \"Descrição Situação\",\n"
               "               CI.DESCRICAO AS \"Cidade\",\n"
               "               CI.UF AS \"UF\",\n"
               "               C.USUARIO_FECHAMENTO AS \"Usuário Fechamento\",\n"
               "               C.DATA_FECHAMENTO AS \"Data Fechamento\",\n"
               "               C.DATA_APROVACAO AS \"Data Aprovação\",\n"
               "               C.DATA_ABATE AS \"Data Abate\",\n"
               "               C.USUARIO_APROVACAO AS \"Usuário Aprovação\",\n"
               "               P.ID_ENTIDADE,\n"
               "               P.CODIGO_ENTIDADE,\n"
               "               C.ID_ENTIDADE_PROPRIETARIO,\n"
               "               C.PESAR_BALANCA,\n"
               "               C.SEQUENCIAL_TRANSPORTADORA AS \"Transportadora\",\n"
               "               COUNT(C.ID_ORDEM_COMPRA_GADO) OVER () AS \"Total Ordem Compra\",\n"
               "               SUM(C.VALOR_TOTAL) OVER () AS \"Valor Total Geral\",\n"
               "               (SELECT SUM(IO.QUANTIDADE)\n"
               "                  FROM TALMO_PEC.ITEM_ORDEM_COMPRA_GADO IO\n"
               "                 WHERE IO.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) AS \"Quantidade a Receber\",\n"
               "               (SELECT SUM(IR.QUANTIDADE)\n"
               "                  FROM TALMO_PEC.RECEBIMENTO_GADO RG\n"
               "                  JOIN TALMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO\n"
               "                 WHERE RG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) AS \"Quantidade Recebida\",\n"
               "               SUBSTR(%4, 1, 20) AS \"Sequencia\",\n"
               "               SUBSTR(C.OBSERVACAO_RECEBIMENTO, 1, 250) AS \"Observação\",\n"
               "               CASE WHEN PA.EXIBICAO_ASSESSOR_RECEBIMENTO = 'R' THEN A.NOME ELSE A.FANTASIA END AS \"Assessor\",\n"
               "               C.ID_PROPRIEDADE_RURAL_RECEB,\n"
               "               PR_RECEB.DESCRICAO AS DESCRICAO_PROPRIEDADE_RECEB,\n"
               "               P_RECEB.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_RECEB,\n"
               "               P_RECEB.NOME AS NOME_PECUARISTA_RECEB\n"
               "          FROM TALMO_PEC.ORDEM_COMPRA_GADO C\n"
               "          JOIN TALMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO PA ON C.CODIGO_EMPRESA = PA.CODIGO_EMPRESA\n"
               "          JOIN TALMO_PEC.PARAMETROS R ON C.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
               "          LEFT JOIN TALMO_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR\n"
               "          LEFT JOIN TALMO_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO\n"
               "          LEFT JOIN TALMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
               "          LEFT JOIN TALMO_PEC.PROPRIEDADE_RURAL PR_RECEB ON PR_RECEB.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL_RECEB\n"
               "          LEFT JOIN TALMO_VEN.ENTIDADE P_RECEB ON P_RECEB.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO_RECEB\n"
               "          LEFT JOIN TALMO_FIN.CEP CEP ON CEP.CEP = PR.CEP\n"
               "          LEFT JOIN TALMO_FIN.CIDADE CI ON CI.ID_CIDADE = CEP.CODIGO_CIDADE\n"
               "         WHERE C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
               "           AND C.DATA_ABATE = :DATA_ABATE\n"
               "           AND ((R.APROVACAO_ORDEM_COMPRA = 1 AND C.SITUACAO IN ('AP', 'RE'))\n"
               "             OR (R.APROVACAO_ORDEM_COMPRA = 0 AND C.SITUACAO IN ('FE', 'RE')))) V")
        .arg(routines::distanciaPropriedadeRuralSql(distancia, empresa, u'T'),
             routines::distanciaPropriedadeRuralSql(distancia, empresa, u'A'),
             routines::descricaoSituacaoSql(QStringLiteral("C.SITUACAO")),
             routines::lotesSql(QStringLiteral("C.ID_ORDEM_COMPRA_GADO")));
}

// The production lines the user may work on, the session company's first.
QString sqlEmpresa()
{
    return QStringLiteral(
               "select * from(\n"
               "select l.id_linha_producao,\n"
               "       l.codigo_empresa,\n"
               "       l.descricao,\n"
               "       case when l.codigo_empresa = :EMPRESA_SESSAO then 1 else 2 end campo_ordem,\n"
               "       lpad(e.codigo_empresa, 2, '0') || ' - ' || coalesce(e.razao_social, '') razao_social,\n"
               "       l.pesagem_item_recebimento,\n"
               "       l.utiliza_integ_api_brevanto,\n"
               "       l.modo_operacao_integracao\n"
               "  from talmo_pcp.linha_producao l\n"
               "  join talmo_fis.empresa e on l.codigo_empresa = e.codigo_empresa\n"
               " where L.ATIVA=1\n"
               "   and l.tipo_processo = 'M'\n"
               "   and %1 = 1\n"
               ") linhas\n"
               "order by campo_ordem, descricao")
        .arg(routines::permissaoEmpresaSql(QStringLiteral("e.codigo_empresa")));
}

const QString kTotalAReceber = QStringLiteral(
    "SELECT COALESCE(SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE END), 0) AS \"Total Vaca a Receber\",\n"
    "       COALESCE(SUM(CASE WHEN E.SEXO = 'M' THEN I.QUANTIDADE END), 0) AS \"Total Boi a Receber\",\n"
    "       COALESCE(SUM(I.QUANTIDADE), 0) AS \"Total Geral a Receber\"\n"
    "  FROM TALMO_PEC.ORDEM_COMPRA_GADO C\n"
    "  JOIN TALMO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND C.DATA_ABATE = :DATA_ABATE");

const QString kTotalRecebidas = QStringLiteral(
    "SELECT COALESCE(SUM(CASE WHEN E.SEXO = 'F' THEN IR.QUANTIDADE END), 0) AS \"Total Vaca Recebido\",\n"
    "       COALESCE(SUM(CASE WHEN E.SEXO = 'M' THEN IR.QUANTIDADE END), 0) AS \"Total Boi Recebido\",\n"
    "       COALESCE(SUM(IR.QUANTIDADE), 0) AS \"Total Geral Recebido\"\n"
    "  FROM TALMO_PEC.ORDEM_COMPRA_GADO C\n"
    "  JOIN TALMO_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TALMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO\n"
    " WHERE C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND C.DATA_ABATE = :DATA_ABATE");

const QString kBalancaPec = QStringLiteral("select /*PRG# 3284*/ balanca\n"
                                           "  from talmo_pec.parametros\n"
                                           "where codigo_empresa = :codigo_empresa");

const QString kValorFormato = QStringLiteral("##,###,##0.00");

// A configuration value equals 1 (a null one never does).
bool igualAUm(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (isDecimal(v))
        return v.value<Decimal>() == Decimal(1);
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && d == 1.0;
}

QLineEdit* caixaTotal(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

// Paints the list's text colours: the list decides each cell's colour, the
// standard drawing does the rest.
class CorDelegate : public QStyledItemDelegate {
public:
    CorDelegate(TF_RecebimentoGado* form, QObject* parent) : QStyledItemDelegate(parent), m_form(form) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor cor = m_form->DBGrid1DrawColumnCell(index.row());
        if (!cor.isValid())
            return;
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(grupo, QPalette::Text, cor);
            option->palette.setColor(grupo, QPalette::HighlightedText, cor);
        }
    }

private:
    TF_RecebimentoGado* m_form;
};

} // namespace

// --- Layout ------------------------------------------------------------------

TCF_RecebimentoGado::TCF_RecebimentoGado(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_RecebimentoGado"));
    resize(1000, 600);
    const QSqlDatabase db = session::dataBase();

    auto* lay = new QVBoxLayout(ClientArea);
    lay->setContentsMargins(4, 4, 4, 4);

    Panel_Selecao = new QWidget(ClientArea);
    Panel_Selecao->setObjectName(QStringLiteral("Panel_Selecao"));
    auto* sel = new QHBoxLayout(Panel_Selecao);
    sel->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(Panel_Selecao);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBLookupComboBox1 = new TDBLookupComboBox(Panel_Selecao);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(260);
    Label1->setBuddy(DBLookupComboBox1);
    Label2 = new QLabel(Panel_Selecao);
    Label2->setObjectName(QStringLiteral("Label2"));
    E_DataAbate = new QLineEdit(Panel_Selecao);
    E_DataAbate->setObjectName(QStringLiteral("E_DataAbate"));
    E_DataAbate->setInputMask(format::inputMask(QStringLiteral("!99/99/9999;1;_")));
    E_DataAbate->setMaximumWidth(100);
    Label2->setBuddy(E_DataAbate);
    sel->addWidget(Label1);
    sel->addWidget(DBLookupComboBox1);
    sel->addSpacing(16);
    sel->addWidget(Label2);
    sel->addWidget(E_DataAbate);
    sel->addStretch(1);
    lay->addWidget(Panel_Selecao);

    DBGrid1 = new TDBGrid(ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DS_MainTable);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    lay->addWidget(DBGrid1, 1);
    Grid = DBGrid1;

    Panel_Totais = new QWidget(ClientArea);
    Panel_Totais->setObjectName(QStringLiteral("Panel_Totais"));
    auto* bottom = new QHBoxLayout(Panel_Totais);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto* totais = new QGridLayout();
    auto rotulo = [this](const char* name) {
        auto* l = new QLabel(Panel_Totais);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    L_AReceber = rotulo("L_AReceber");
    L_Recebidas = rotulo("L_Recebidas");
    L_Diferenca = rotulo("L_Diferenca");
    L_Machos = rotulo("L_Machos");
    L_Femeas = rotulo("L_Femeas");
    L_TotalGeral = rotulo("L_TotalGeral");
    E_BoiAReceber = caixaTotal(Panel_Totais, "E_BoiAReceber");
    E_VacaAReceber = caixaTotal(Panel_Totais, "E_VacaAReceber");
    E_GeralAReceber = caixaTotal(Panel_Totais, "E_GeralAReceber");
    E_BoiRecebido = caixaTotal(Panel_Totais, "E_BoiRecebido");
    E_VacaRecebido = caixaTotal(Panel_Totais, "E_VacaRecebido");
    E_GeralRecebido = caixaTotal(Panel_Totais, "E_GeralRecebido");
    E_DiferencaBoi = caixaTotal(Panel_Totais, "E_DiferencaBoi");
    E_DiferencaVaca = caixaTotal(Panel_Totais, "E_DiferencaVaca");
    E_DiferencaGeral = caixaTotal(Panel_Totais, "E_DiferencaGeral");
    totais->addWidget(L_AReceber, 0, 1);
    totais->addWidget(L_Recebidas, 0, 2);
    totais->addWidget(L_Diferenca, 0, 3);
    totais->addWidget(L_Machos, 1, 0);
    totais->addWidget(E_BoiAReceber, 1, 1);
    totais->addWidget(E_BoiRecebido, 1, 2);
    totais->addWidget(E_DiferencaBoi, 1, 3);
    totais->addWidget(L_Femeas, 2, 0);
    totais->addWidget(E_VacaAReceber, 2, 1);
    totais->addWidget(E_VacaRecebido, 2, 2);
    totais->addWidget(E_DiferencaVaca, 2, 3);
    totais->addWidget(L_TotalGeral, 3, 0);
    totais->addWidget(E_GeralAReceber, 3, 1);
    totais->addWidget(E_GeralRecebido, 3, 2);
    totais->addWidget(E_DiferencaGeral, 3, 3);
    bottom->addLayout(totais);
    bottom->addStretch(1);
    auto* legenda = new QVBoxLayout();
    L_Recebidas_Legenda = rotulo("L_Recebidas_Legenda");
    L_NaoRecebidas_Legenda = rotulo("L_NaoRecebidas_Legenda");
    {
        QPalette p = L_Recebidas_Legenda->palette();
        p.setColor(QPalette::WindowText, corRecebida());
        L_Recebidas_Legenda->setPalette(p);
        p = L_NaoRecebidas_Legenda->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        L_NaoRecebidas_Legenda->setPalette(p);
    }
    legenda->addWidget(L_Recebidas_Legenda);
    legenda->addWidget(L_NaoRecebidas_Legenda);
    legenda->addStretch(1);
    bottom->addLayout(legenda);
    lay->addWidget(Panel_Totais);

    // The list is read-only: no write statements, nothing cached.
    MainTable->setCachedUpdates(false);
    MainTable->setSql(sqlMainTable());

    Q_Empresa = new Dataset(db, sqlEmpresa(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setCachedUpdates(false);
    DBLookupComboBox1->setListSource(Q_Empresa, QStringLiteral("id_linha_producao"), QStringLiteral("descricao"));

    Q_TotalAReceber = new Dataset(db, kTotalAReceber, this);
    Q_TotalAReceber->setObjectName(QStringLiteral("Q_TotalAReceber"));
    Q_TotalAReceber->setCachedUpdates(false);
    Q_TotalRecebidas = new Dataset(db, kTotalRecebidas, this);
    Q_TotalRecebidas->setObjectName(QStringLiteral("Q_TotalRecebidas"));
    Q_TotalRecebidas->setCachedUpdates(false);
    Q_BalancaPec = new Dataset(db, kBalancaPec, this);
    Q_BalancaPec->setObjectName(QStringLiteral("Q_BalancaPec"));
    Q_BalancaPec->setCachedUpdates(false);

    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);

    TCF_RecebimentoGado::retranslateUi();
}

TCF_RecebimentoGado::~TCF_RecebimentoGado() = default;

void TCF_RecebimentoGado::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Recebimento do Gado"));
    B_Altera->setText(tr("&Detalhe"));
    Altera1->setText(tr("&Detalhe"));
    Label1->setText(tr("Linha Produção"));
    Label2->setText(tr("Data do Abate"));
    L_AReceber->setText(tr("A Receber"));
    L_Recebidas->setText(tr("Recebidas"));
    L_Diferenca->setText(tr("Diferença"));
    L_Machos->setText(tr("Machos"));
    L_Femeas->setText(tr("Fêmeas"));
    L_TotalGeral->setText(tr("Total Geral"));
    L_Recebidas_Legenda->setText(tr("Ordens de Compra Recebidas"));
    L_NaoRecebidas_Legenda->setText(tr("Ordens de Compra não Recebidas"));

    auto coluna = [](const QString& campo, const QString& titulo) {
        DatasetModel::Column c;
        c.field = campo;
        c.title = titulo;
        return c;
    };
    DatasetModel::Column sequencia = coluna(QStringLiteral("Sequencia"), tr("Seq Abate"));
    sequencia.alignment = Qt::AlignRight | Qt::AlignVCenter;
    sequencia.background = corSequencia();
    DS_MainTable->setColumns({
        coluna(QStringLiteral("Número Ordem Compra"), tr("Ordem Compra")),
        coluna(QStringLiteral("Data"), tr("Data")),
        coluna(QStringLiteral("Assessor"), tr("Assessor Pecuário")),
        coluna(QStringLiteral("Pecuarista"), tr("Pecuarista")),
        coluna(QStringLiteral("Observação"), tr("Observação")),
        coluna(QStringLiteral("Quantidade a Receber"), tr("Qtde Receber")),
        coluna(QStringLiteral("Quantidade Recebida"), tr("Qtde Recebida")),
        sequencia,
    });
}

// --- Behaviour -------------------------------------------------------------

TF_RecebimentoGado::TF_RecebimentoGado(QWidget* parent) : TCF_RecebimentoGado(parent)
{
    DBGrid1->setItemDelegate(new CorDelegate(this, DBGrid1));

    session::on(DBLookupComboBox1, &TDBLookupComboBox::clicked, this, [this] { DBLookupComboBox1Click(); });
    session::on(E_DataAbate, &QLineEdit::textChanged, this, [this](const QString&) { E_DataAbateChange(); });
    session::on(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int column) { DBGrid1TitleClick(column); });
    session::on(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ClickAltera(); });
    // Focus changes recolour the selected row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == DBGrid1 || now == DBGrid1)
            DBGrid1->viewport()->update();
    });
}

TF_RecebimentoGado::~TF_RecebimentoGado()
{
    if (F_RecebimentoGado == this)
        F_RecebimentoGado = nullptr;
}

QDate TF_RecebimentoGado::DataAbate() const
{
    const auto d = format::parseDateTime(E_DataAbate->text());
    return d ? d->date() : QDate();
}

QVariant TF_RecebimentoGado::LinhaProducao() const
{
    const QVariant v = DBLookupComboBox1->KeyValue();
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (isDecimal(v))
        return QVariant::fromValue<qint64>(v.value<Decimal>().toString().toLongLong());
    return v.toLongLong();
}

void TF_RecebimentoGado::FormShow()
{
    TCF_RecebimentoGado::FormShow();

    if (igualAUm(BuscaConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS")))) {
        msg::error(QStringLiteral("Operação não permitida! O sistema está configurado para utilizar lotes reservados por "
                                  "pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!"));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }

    Q_Empresa->Close();
    Q_Empresa->setParam(QStringLiteral("EMPRESA_SESSAO"), routines::getEmpresa(session::dataBase()));
    Q_Empresa->Open();
    DBLookupComboBox1->reloadList();
    if (!Q_Empresa->IsEmpty()) {
        Q_Empresa->First();
        DBLookupComboBox1->setKeyValue(Q_Empresa->FieldByName(QStringLiteral("id_linha_producao")).Value());
    }

    {
        // The search below runs once; the date box would run it as well.
        const QSignalBlocker bloqueio(E_DataAbate);
        E_DataAbate->setText(format::dateText(DataHoraServidor().date().addDays(1)));
    }

    B_LocalizaClick();

    // The workstation's own parameters only: a company scale name taken by
    // the search gives way to them until the next search.
    parametroPeriferico = CarregaParametrizacaoPeriferico(
        session::dataBase(), Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                                 ? int(Q_Empresa->FieldByName(QStringLiteral("codigo_empresa")).AsInteger())
                                 : 0,
        NomeComputador());

    if (igualAUm(BuscaConfiguracao(QStringLiteral("UTILIZA_ORDEM_RECEBIMENTO")))) {
        msg::error(QStringLiteral("Atenção! Para utilizar esta tela é necessario que o parametro \"Utiliza Ordem "
                                  "Recebimento\" nas Configurações do Sistema seja igual a zero\"!"));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TF_RecebimentoGado::B_LocalizaClick()
{
    TCF_RecebimentoGado::B_LocalizaClick();

    const QVariant linha = LinhaProducao();
    const QDate data = DataAbate();
    const QVariant dataParam = data.isValid() ? QVariant(data) : QVariant();

    MainTable->Close();
    MainTable->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha);
    MainTable->setParam(QStringLiteral("DATA_ABATE"), dataParam);
    MainTable->Open();

    for (Dataset* q : {Q_TotalAReceber, Q_TotalRecebidas}) {
        q->Close();
        q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha);
        q->setParam(QStringLiteral("DATA_ABATE"), dataParam);
        q->Open();
    }

    auto valor = [](Dataset* q, const char* campo) { return q->FieldByName(QLatin1String(campo)).AsDecimal(); };
    const Decimal boiAReceber = valor(Q_TotalAReceber, "Total Boi a Receber");
    const Decimal vacaAReceber = valor(Q_TotalAReceber, "Total Vaca a Receber");
    const Decimal geralAReceber = valor(Q_TotalAReceber, "Total Geral a Receber");
    const Decimal boiRecebido = valor(Q_TotalRecebidas, "Total Boi Recebido");
    const Decimal vacaRecebido = valor(Q_TotalRecebidas, "Total Vaca Recebido");
    const Decimal geralRecebido = valor(Q_TotalRecebidas, "Total Geral Recebido");
    E_BoiAReceber->setText(format::plainNumber(boiAReceber));
    E_VacaAReceber->setText(format::plainNumber(vacaAReceber));
    E_GeralAReceber->setText(format::plainNumber(geralAReceber));
    E_BoiRecebido->setText(format::plainNumber(boiRecebido));
    E_VacaRecebido->setText(format::plainNumber(vacaRecebido));
    E_GeralRecebido->setText(format::plainNumber(geralRecebido));
    E_DiferencaBoi->setText(format::plainNumber(boiAReceber - boiRecebido));
    E_DiferencaVaca->setText(format::plainNumber(vacaAReceber - vacaRecebido));
    E_DiferencaGeral->setText(format::plainNumber(geralAReceber - geralRecebido));

    carregaParametroPeriferico();
}

void TF_RecebimentoGado::carregaParametroPeriferico()
{
    const int empresa = Q_Empresa->Active() && !Q_Empresa->IsEmpty()
                            ? int(Q_Empresa->FieldByName(QStringLiteral("codigo_empresa")).AsInteger())
                            : 0;
    parametroPeriferico = CarregaParametrizacaoPeriferico(session::dataBase(), empresa, NomeComputador());
    if (!parametroPeriferico.Parametrizado) {
        Q_BalancaPec->Close();
        Q_BalancaPec->setParam(QStringLiteral("codigo_empresa"), empresa);
        Q_BalancaPec->Open();
        if (!Q_BalancaPec->IsEmpty())
            parametroPeriferico.Balanca = Q_BalancaPec->FieldByName(QStringLiteral("balanca")).AsString().toUpper();
        Q_BalancaPec->Close();
    }
}

void TF_RecebimentoGado::DBLookupComboBox1Click()
{
    B_LocalizaClick();
}

void TF_RecebimentoGado::E_DataAbateChange()
{
    // A date typed character by character is searched once it is long
    // enough to be one.
    if (E_DataAbate->text().trimmed().size() <= 7)
        return;
    // The search takes the focus off every control; the date box gets it
    // back, with its cursor, so the rest of what the user types is not lost.
    const bool digitando = focusWidget() == E_DataAbate;
    const int cursor = E_DataAbate->cursorPosition();
    B_LocalizaClick();
    if (digitando && focusWidget() == nullptr) {
        E_DataAbate->setFocus(Qt::OtherFocusReason);
        E_DataAbate->setCursorPosition(cursor);
    }
}

void TF_RecebimentoGado::DBGrid1TitleClick(int column)
{
    CliqueTitulo(DBGrid1, column);
}

void TF_RecebimentoGado::MainTableAfterOpen()
{
    TCF_RecebimentoGado::MainTableAfterOpen();
    for (const char* campo : {"Valor Total", "Valor Total Geral"})
        if (Field* f = MainTable->FindField(QLatin1String(campo)))
            f->setDisplayFormat(kValorFormato);
}

void TF_RecebimentoGado::B_AlteraClick()
{
    TCF_RecebimentoGado::B_AlteraClick();
    ExecutaDetalhe();
    // What was received there shows in the list, in the same order.
    B_LocalizaClick();
}

void TF_RecebimentoGado::ExecutaDetalhe()
{
}

void TF_RecebimentoGado::B_PrintClick()
{
    Grid = DBGrid1;
    TCF_RecebimentoGado::B_PrintClick();
}

QColor TF_RecebimentoGado::DBGrid1DrawColumnCell(int row) const
{
    const QItemSelectionModel* sel = DBGrid1->selectionModel();
    const bool selecionada = sel && sel->isRowSelected(row, QModelIndex());
    if (selecionada && DBGrid1->hasFocus())
        return QColor(Qt::white);
    const Field* situacao = MainTable->FindField(QStringLiteral("Situação"));
    if (situacao && row >= 0 && row < MainTable->rowCount()
        && MainTable->value(row, situacao->Index()).toString() == QLatin1String("RE"))
        return corRecebida();
    return QColor();
}
