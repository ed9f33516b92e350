#include "receiving/recebimentogado.h"
#include "ui_recebimentogado.h"

#include "receiving/recebimentogadodetalhe.h"
#include "receiving/descansocurrais.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "db/routines/configuracao.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>

// The destructor sets this back to null, but only if it points at the form being destroyed; test
// it before use, and expect a second instance to leave it alone.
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
               "                  JOIN TALMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO "
               "= RG.ID_RECEBIMENTO_GADO\n"
               "                 WHERE RG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) AS \"Quantidade Recebida\",\n"
               "               SUBSTR(%4, 1, 20) AS \"Sequencia\",\n"
               "               SUBSTR(C.OBSERVACAO_RECEBIMENTO, 1, 250) AS \"Observação\",\n"
               "               CASE WHEN PA.EXIBICAO_ASSESSOR_RECEBIMENTO = 'R' THEN A.NOME "
               "ELSE A.FANTASIA END AS \"Assessor\",\n"
               "               C.ID_PROPRIEDADE_RURAL_RECEB,\n"
               "               PR_RECEB.DESCRICAO AS DESCRICAO_PROPRIEDADE_RECEB,\n"
               "               P_RECEB.CODIGO_ENTIDADE AS CODIGO_ENTIDADE_RECEB,\n"
               "               P_RECEB.NOME AS NOME_PECUARISTA_RECEB\n"
               "          FROM TALMO_PEC.ORDEM_COMPRA_GADO C\n"
               "          JOIN TALMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO PA ON C.CODIGO_EMPRESA = PA.CODIGO_EMPRESA\n"
               "          JOIN TALMO_PEC.PARAMETROS R ON C.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
               "          LEFT JOIN TALMO_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR\n"
               "          LEFT JOIN TALMO_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO\n"
               "          LEFT JOIN TALMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL "
               "= C.ID_PROPRIEDADE_RURAL\n"
               "          LEFT JOIN TALMO_PEC.PROPRIEDADE_RURAL PR_RECEB ON PR_RECEB.ID_PROPRIEDADE_RURAL = "
               "C.ID_PROPRIEDADE_RURAL_RECEB\n"
               "          LEFT JOIN TALMO_VEN.ENTIDADE P_RECEB ON P_RECEB.ID_ENTIDADE = "
               "C.ID_ENTIDADE_PROPRIETARIO_RECEB\n"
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
    // campo_ordem is 1 for lines of the session company and 2 for the rest, so with session
    // company 5 its lines sort before those of company 3, and by description within each group.
    // The code is padded to two digits for display, 5 giving '05 - ' and the company name.
    // FormShow relies on this order when it selects the first row.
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

constexpr QLatin1StringView kTotalAReceber(
    "SELECT COALESCE(SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE END), 0) AS \"Total Vaca a Receber\",\n"
    "       COALESCE(SUM(CASE WHEN E.SEXO = 'M' THEN I.QUANTIDADE END), 0) AS \"Total Boi a Receber\",\n"
    "       COALESCE(SUM(I.QUANTIDADE), 0) AS \"Total Geral a Receber\"\n"
    "  FROM TALMO_PEC.ORDEM_COMPRA_GADO C\n"
    "  JOIN TALMO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND C.DATA_ABATE = :DATA_ABATE");

constexpr QLatin1StringView kTotalRecebidas(
    "SELECT COALESCE(SUM(CASE WHEN E.SEXO = 'F' THEN IR.QUANTIDADE END), 0) AS \"Total Vaca Recebido\",\n"
    "       COALESCE(SUM(CASE WHEN E.SEXO = 'M' THEN IR.QUANTIDADE END), 0) AS \"Total Boi Recebido\",\n"
    "       COALESCE(SUM(IR.QUANTIDADE), 0) AS \"Total Geral Recebido\"\n"
    "  FROM TALMO_PEC.ORDEM_COMPRA_GADO C\n"
    "  JOIN TALMO_PEC.RECEBIMENTO_GADO R ON R.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TALMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
    "  JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = IR.ID_ESPECIE_GADO\n"
    " WHERE C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND C.DATA_ABATE = :DATA_ABATE");

constexpr QLatin1StringView kBalancaPec("select /*PRG# 3284*/ balanca\n"
                                        "  from talmo_pec.parametros\n"
                                        "where codigo_empresa = :codigo_empresa");

constexpr QLatin1StringView kValorFormato("##,###,##0.00");
// The slaughter date is typed through the plant's date mask.
constexpr QLatin1StringView kDataMascara("!99/99/9999;1;_");

// A configuration value equals 1 (a null one never does).
bool igualAUm(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (isDecimal(v))
        return v.value<Decimal>() == Decimal(1);
    // Other types go through text, so the integer 1, " 1 " and "1.0" all count, while an empty or
    // non-numeric value fails the conversion and answers false.
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && d == 1.0;
}

void pintaTexto(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

// The selected row of the grid without the focus: a pale shade of the
// highlight, on which the row's own text colour (blue for a received order)
// stays readable.
QColor selecaoSemFoco(const QPalette& p, QPalette::ColorGroup grupo)
{
    const QColor h = p.color(grupo, QPalette::Highlight);
    const QColor b = p.color(grupo, QPalette::Base);
    auto mistura = [](int realce, int fundo) { return (realce * 35 + fundo * 65) / 100; };
    return QColor(mistura(h.red(), b.red()), mistura(h.green(), b.green()), mistura(h.blue(), b.blue()));
}

// Paints the list's text colours: the list decides each cell's colour, the
// standard drawing does the rest.
class CorDelegate : public QStyledItemDelegate {
public:
    CorDelegate(TF_RecebimentoGado* form, QObject* parent) : QStyledItemDelegate(parent), m_form(form) { }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        QColor cor = m_form->DBGrid1DrawColumnCell(index.row());
        // The window stays active while the clerk types a date, so the
        // standard drawing would keep the full highlight under the row's
        // colour (blue on blue): the selection turns pale instead, in the
        // row's colour or the plain text colour.
        if ((option->state & QStyle::State_Selected) && !(option->widget && option->widget->hasFocus())) {
            const QPalette cores = option->palette;
            for (auto grupo : {QPalette::Active, QPalette::Inactive})
                option->palette.setColor(grupo, QPalette::Highlight, selecaoSemFoco(cores, grupo));
            if (!cor.isValid())
                cor = cores.color(QPalette::Text);
        }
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

// FormCreate's work: nothing in it needs the finished object.
TF_RecebimentoGado::TF_RecebimentoGado(QWidget* parent)
    : TF_EntryGrid5(parent), ui(std::make_unique<Ui::TF_RecebimentoGado>())
{
    setObjectName(QStringLiteral("F_RecebimentoGado"));
    resize(1000, 600);
    const QSqlDatabase db = session::dataBase();

    // The list is read-only: no write statements, nothing cached.
    MainTable()->setCachedUpdates(false);
    MainTable()->setSql(sqlMainTable());
    // Formats set once, before the first open: set on every open they
    // would throw away the texts the grid has just measured its columns by.
    for (const char* campo : {"Valor Total", "Valor Total Geral"})
        MainTable()->DefineField(QLatin1String(campo)).setDisplayFormat(kValorFormato);

    // The queries the layout names exist before it is set up.
    const auto consulta = [this, &db](const char* nome, const QString& sql) {
        auto* q = new Dataset(db, sql, this);
        q->setObjectName(QLatin1String(nome));
        q->setCachedUpdates(false);
        return q;
    };
    m_empresa = consulta("Q_Empresa", sqlEmpresa());
    m_totalAReceber = consulta("Q_TotalAReceber", kTotalAReceber);
    m_totalRecebidas = consulta("Q_TotalRecebidas", kTotalRecebidas);
    m_balancaPec = consulta("Q_BalancaPec", kBalancaPec);

    setupClientArea(*ui);
    ui->E_DataAbate->setInputMask(format::inputMask(kDataMascara));
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->setItemDelegate(new CorDelegate(this, ui->DBGrid1));
    pintaTexto(ui->L_LegendaRecebidas, corRecebida());
    pintaTexto(ui->L_LegendaNaoRecebidas, Qt::black);
    Grid = ui->DBGrid1;

    B_Novo()->setVisible(false);
    B_Exclui()->setVisible(false);
    // Shown for the lines of a company that keeps the pens' rest board.
    m_descanso = addToolButton(QStringLiteral("B_DescansoCurrais"), B_Sair());
    m_descanso->setVisible(false);
    session::on(m_descanso, &QAction::triggered, this, [this](bool) { B_DescansoCurraisClick(); });

    session::on(ui->DBLookupComboBox1, &TDBLookupComboBox::clicked, this, [this] { DBLookupComboBox1Click(); });
    session::on(ui->E_DataAbate, &QLineEdit::textChanged, this, [this](const QString&) { E_DataAbateChange(); });
    session::on(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int column) { DBGrid1TitleClick(column); });
    session::on(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ClickAltera(); });
    // Focus changes recolour the selected row. Bound to the grid, not to
    // ui, which is gone while the window is hidden on destruction.
    TDBGrid* grade = ui->DBGrid1;
    connect(qApp, &QApplication::focusChanged, grade, [grade](QWidget* old, QWidget* now) {
        if (old == grade || now == grade)
            grade->viewport()->update();
    });
    // Leaving the date box for another control of this window (Enter moves
    // the focus on too) checks the date; the window losing the focus or
    // closing is not leaving it. Undone by the destructor, before the box
    // goes.
    QLineEdit* caixaData = ui->E_DataAbate;
    m_saidaData = connect(qApp, &QApplication::focusChanged, caixaData, [this, caixaData](QWidget* old, QWidget* now) {
        if (old == caixaData && now && now->window() == this)
            session::guarded([this] { E_DataAbateExit(); });
    });

    m_detalhe = new TF_RecebimentoGadoDetalhe(this);

    TF_RecebimentoGado::retranslateUi();
}

TF_RecebimentoGado::~TF_RecebimentoGado()
{
    disconnect(m_saidaData);
    if (F_RecebimentoGado == this)
        F_RecebimentoGado = nullptr;
}

void TF_RecebimentoGado::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Recebimento do Gado"));
    B_Altera()->setText(tr("&Detalhe"));
    Altera1()->setText(tr("&Detalhe"));
    m_descanso->setText(tr("Descanso dos Currais"));

    const DatasetModel::Column sequencia{.field = QStringLiteral("Sequencia"),
                                         .title = tr("Seq Abate"),
                                         .alignment = Qt::AlignRight | Qt::AlignVCenter,
                                         .background = corSequencia()};
    DS_MainTable()->setColumns({
        {QStringLiteral("Número Ordem Compra"), tr("Ordem Compra")},
        {QStringLiteral("Data"), tr("Data")},
        {QStringLiteral("Assessor"), tr("Assessor Pecuário")},
        {QStringLiteral("Pecuarista"), tr("Pecuarista")},
        {QStringLiteral("Observação"), tr("Observação")},
        {QStringLiteral("Quantidade a Receber"), tr("Qtde Receber")},
        {QStringLiteral("Quantidade Recebida"), tr("Qtde Recebida")},
        sequencia,
    });
}

QDate TF_RecebimentoGado::DataAbate() const
{
    // Text that cannot be parsed gives an invalid QDate, which the search turns into a null
    // parameter.
    const auto d = format::parseDateTime(ui->E_DataAbate->text());
    return d ? d->date() : QDate();
}

QVariant TF_RecebimentoGado::LinhaProducao() const
{
    const QVariant v = ui->DBLookupComboBox1->KeyValue();
    // A null key stays a null QVariant instead of becoming 0, and any other is brought to a 64-bit
    // integer, whatever type the combo holds.
    if (db::isNullValue(v))
        return QVariant();
    return QVariant::fromValue<qint64>(db::toInt64(v));
}

int TF_RecebimentoGado::codigoEmpresa() const
{
    return m_empresa->Active() && !m_empresa->IsEmpty()
        ? int(m_empresa->FieldByName(QStringLiteral("codigo_empresa")).AsInteger())
        : 0;
}

void TF_RecebimentoGado::FormShow()
{
    TF_EntryGrid5::FormShow();

    if (igualAUm(BuscaConfiguracao(QStringLiteral("LOTES_ABATE_MANUAL_RESERVADOS")))) {
        msg::error(tr("Operação não permitida! O sistema está configurado para utilizar lotes reservados por "
                      "pecuarista e para isso é preciso utilizar o novo cadastro de Recebimentos de Animais!"));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }

    m_empresa->Close();
    m_empresa->setParam(QStringLiteral("EMPRESA_SESSAO"), routines::getEmpresa(session::dataBase()));
    m_empresa->Open();
    ui->DBLookupComboBox1->reloadList();
    if (!m_empresa->IsEmpty()) {
        m_empresa->First();
        ui->DBLookupComboBox1->setKeyValue(m_empresa->FieldByName(QStringLiteral("id_linha_producao")).Value());
    }

    {
        // The search below runs once; the date box would run it as well.
        const QSignalBlocker bloqueio(ui->E_DataAbate);
        ui->E_DataAbate->setText(format::dateText(DataHoraServidor().date().addDays(1)));
    }

    B_LocalizaClick();

    // The workstation's own parameters only: a company scale name taken by
    // the search gives way to them until the next search.
    m_parametroPeriferico = CarregaParametrizacaoPeriferico(session::dataBase(), codigoEmpresa(), NomeComputador());

    if (igualAUm(BuscaConfiguracao(QStringLiteral("UTILIZA_ORDEM_RECEBIMENTO")))) {
        msg::error(tr("Atenção! Para utilizar esta tela é necessario que o parametro \"Utiliza Ordem "
                      "Recebimento\" nas Configurações do Sistema seja igual a zero\"!"));
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TF_RecebimentoGado::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();

    const QVariant linha = LinhaProducao();
    QDate data = DataAbate();
    if (data.isValid()) {
        marcaDataInvalida(false);
        m_dataBuscada = data;
    } else {
        // A text that is not a date is not read as "no orders": the list
        // stays on the date it shows, for the line now chosen, so the order
        // and the line the other screens read always belong together.
        marcaDataInvalida(true);
        if (m_avisaData) {
            msg::warning(tr("Data inválida!"));
            ui->E_DataAbate->setFocus(Qt::OtherFocusReason);
        }
        data = m_dataBuscada;
    }
    const QVariant dataParam = data.isValid() ? QVariant(data) : QVariant();

    MainTable()->Close();
    MainTable()->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha);
    MainTable()->setParam(QStringLiteral("DATA_ABATE"), dataParam);
    MainTable()->Open();

    for (Dataset* q : {m_totalAReceber, m_totalRecebidas}) {
        q->Close();
        q->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha);
        q->setParam(QStringLiteral("DATA_ABATE"), dataParam);
        q->Open();
    }

    auto valor = [](Dataset* q, const char* campo) { return q->FieldByName(QLatin1String(campo)).AsDecimal(); };
    const Decimal boiAReceber = valor(m_totalAReceber, "Total Boi a Receber");
    const Decimal vacaAReceber = valor(m_totalAReceber, "Total Vaca a Receber");
    const Decimal geralAReceber = valor(m_totalAReceber, "Total Geral a Receber");
    const Decimal boiRecebido = valor(m_totalRecebidas, "Total Boi Recebido");
    const Decimal vacaRecebido = valor(m_totalRecebidas, "Total Vaca Recebido");
    const Decimal geralRecebido = valor(m_totalRecebidas, "Total Geral Recebido");
    ui->E_BoiAReceber->setText(format::plainNumber(boiAReceber));
    ui->E_VacaAReceber->setText(format::plainNumber(vacaAReceber));
    ui->E_GeralAReceber->setText(format::plainNumber(geralAReceber));
    ui->E_BoiRecebido->setText(format::plainNumber(boiRecebido));
    ui->E_VacaRecebido->setText(format::plainNumber(vacaRecebido));
    ui->E_GeralRecebido->setText(format::plainNumber(geralRecebido));
    ui->E_DiferencaBoi->setText(format::plainNumber(boiAReceber - boiRecebido));
    ui->E_DiferencaVaca->setText(format::plainNumber(vacaAReceber - vacaRecebido));
    ui->E_DiferencaGeral->setText(format::plainNumber(geralAReceber - geralRecebido));

    carregaParametroPeriferico();
    m_descanso->setVisible(configuracao::daEmpresa(session::dataBase(), codigoEmpresa()).painelDescanso);
}

void TF_RecebimentoGado::B_DescansoCurraisClick()
{
    TF_DescansoCurrais descanso(this);
    descanso.Mostra(LinhaProducao(), m_dataBuscada);
}

void TF_RecebimentoGado::carregaParametroPeriferico()
{
    const int empresa = codigoEmpresa();
    // Assigning the whole structure drops any company scale name left by an earlier search before
    // the fallback is considered.
    m_parametroPeriferico = CarregaParametrizacaoPeriferico(session::dataBase(), empresa, NomeComputador());
    if (!m_parametroPeriferico.Parametrizado) {
        m_balancaPec->Close();
        m_balancaPec->setParam(QStringLiteral("codigo_empresa"), empresa);
        m_balancaPec->Open();
        if (!m_balancaPec->IsEmpty())
            m_parametroPeriferico.Balanca = m_balancaPec->FieldByName(QStringLiteral("balanca")).AsString().toUpper();
        m_balancaPec->Close();
    }
}

void TF_RecebimentoGado::DBLookupComboBox1Click()
{
    // Leaving the date box to choose the line already said the date was
    // not one.
    const QScopedValueRollback semAviso(m_avisaData, false);
    B_LocalizaClick();
}

void TF_RecebimentoGado::E_DataAbateChange()
{
    // A date typed character by character is searched once it is long
    // enough to be one ("16/12/20" is 16/12/2020 until the year is whole).
    // A text that long which is not a date only marks the box: the list and
    // the totals stay, and the message waits until the user leaves the box.
    QLineEdit* caixa = ui->E_DataAbate;
    if (caixa->text().trimmed().size() <= 7) {
        marcaDataInvalida(false);
        return;
    }
    if (!DataAbate().isValid()) {
        marcaDataInvalida(true);
        return;
    }
    // The search takes the focus off every control; the date box gets it
    // back, with its cursor, so the rest of what the user types is not lost.
    const bool digitando = focusWidget() == caixa;
    const int cursor = caixa->cursorPosition();
    B_LocalizaClick();
    if (digitando && focusWidget() == nullptr) {
        caixa->setFocus(Qt::OtherFocusReason);
        caixa->setCursorPosition(cursor);
    }
}

void TF_RecebimentoGado::E_DataAbateExit()
{
    if (DataAbate().isValid())
        return;
    marcaDataInvalida(true);
    msg::warning(tr("Data inválida!"));
    // The date is corrected where it is typed.
    QPointer<QLineEdit> caixa(ui->E_DataAbate);
    QTimer::singleShot(0, caixa, [caixa] {
        if (caixa && caixa->isVisible() && caixa->isEnabled())
            caixa->setFocus(Qt::OtherFocusReason);
    });
}

void TF_RecebimentoGado::marcaDataInvalida(bool invalida)
{
    QLineEdit* caixa = ui->E_DataAbate;
    if (caixa->property("dataInvalida").toBool() == invalida)
        return;
    caixa->setProperty("dataInvalida", invalida);
    if (invalida) {
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, corDataInvalida());
        p.setColor(QPalette::Text, Qt::black); // whatever the window's colours
        caixa->setPalette(p);
        caixa->setToolTip(tr("Data inválida!"));
    } else {
        caixa->setPalette(QPalette()); // the window's own again
        caixa->setToolTip(QString());
    }
}

void TF_RecebimentoGado::DBGrid1TitleClick(int column) { CliqueTitulo(ui->DBGrid1, column); }

void TF_RecebimentoGado::B_AlteraClick()
{
    TF_EntryGrid5::B_AlteraClick();
    const QVariant ordem = MainTable()->Active() && !MainTable()->IsEmpty()
        ? MainTable()->FieldByName(QStringLiteral("Número Ordem Compra")).Value()
        : QVariant();
    ExecutaDetalhe();
    // What was received there shows in the list, in the same order (on the
    // date the list shows, when the box holds no date), with the order just
    // worked on still selected.
    const QScopedValueRollback semAviso(m_avisaData, false);
    B_LocalizaClick();
    if (ordem.isValid() && MainTable()->Active())
        MainTable()->Locate(QStringLiteral("Número Ordem Compra"), ordem);
}

void TF_RecebimentoGado::ExecutaDetalhe()
{
    if (MainTable()->Active() && !MainTable()->IsEmpty())
        m_detalhe->MostraOrdem();
}

bool TF_RecebimentoGado::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && ui && watched == ui->DBGrid1) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            session::guarded([this] { ClickAltera(); });
            return true;
        }
    }
    return TF_EntryGrid5::eventFilter(watched, e);
}

void TF_RecebimentoGado::B_PrintClick()
{
    Grid = ui->DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

QColor TF_RecebimentoGado::DBGrid1DrawColumnCell(int row) const
{
    const QItemSelectionModel* sel = ui->DBGrid1->selectionModel();
    const bool selecionada = sel && sel->isRowSelected(row, QModelIndex());
    // The selected row's white comes first, so a received order turns white while selected in the
    // focused grid and goes back to the received colour once the focus leaves. This dependence on
    // focus is why the constructor repaints the grid on focus changes.
    if (selecionada && ui->DBGrid1->hasFocus())
        return QColor(Qt::white);
    const Field* situacao = MainTable()->FindField(QStringLiteral("Situação"));
    // The view's row is used directly as the dataset row, so the model must keep both in the same
    // order. The range test covers a row asked for when the dataset does not have it.
    if (situacao && row >= 0 && row < MainTable()->rowCount()
        && MainTable()->value(row, situacao->Index()).toString() == QLatin1String("RE"))
        return corRecebida();
    // An invalid colour tells the delegate to keep the standard text colours.
    return QColor();
}
