/*
 * Works out how long the cattle in each pen have rested and keeps that current in a coloured grid.
 * Carrega stores the line and date, B_AtualizaClick reads the company's settings and the pens for
 * them, and preenche runs each pen through DescansoCurral::calcula and writes the resulting texts
 * into the dataset's records. The states go into m_estados, indexed by grid row, from which the
 * model's row style takes its colours. The timer and the button share the same refresh path, and
 * all the rows of one pass are measured against a single clock reading.
 */
#include "receiving/descansocurrais.h"
#include "ui_descansocurrais.h"

#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "forms/base/listagem5.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"

#include <QPushButton>
#include <QTimer>

namespace {

// One row per pen of each slaughter lot of the line's orders dated that
// day. The texts after "Viagem Sem Data" are filled in by the window from
// the clock, so the listing prints what the grid shows.
constexpr text::Literal kCurrais(
    u"SELECT LA.NUMERO_LOTE AS \"Lote\",\n"
    "       LAC.NUMERO_CURRAL AS \"Curral\",\n"
    "       SUM(LAC.QUANTIDADE) AS \"Cabeças\",\n"
    "       MIN(R.DATA_CHEGADA) AS \"Chegada\",\n"
    "       MAX(talmo_horas(R.DATA_CHEGADA, R.DATA_EMBARQUE)) AS \"Viagem\",\n"
    "       SUM(CASE WHEN R.DATA_CHEGADA IS NULL OR R.DATA_EMBARQUE IS NULL THEN 1 ELSE 0 "
    "END) AS \"Viagem Sem Data\",\n"
    "       '' AS \"Descansado\",\n"
    "       '' AS \"Mínimo\",\n"
    "       '' AS \"Falta\",\n"
    "       '' AS \"Liberado em\",\n"
    "       '' AS \"Situação\"\n"
    "  FROM TALMO_PEC.LOTE_ABATE LA\n"
    "  JOIN TALMO_PEC.ORDEM_COMPRA_GADO C ON C.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN TALMO_PEC.LOTE_ABATE_CURRAL LAC ON LAC.ID_LOTE_ABATE = LA.ID_LOTE_ABATE\n"
    "  JOIN TALMO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_ITEM_RECEBIMENTO_GADO = LAC.ID_ITEM_RECEBIMENTO_GADO\n"
    "  JOIN TALMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = IR.ID_RECEBIMENTO_GADO\n"
    " WHERE C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND LA.DATA = :DATA_ABATE\n"
    " GROUP BY LA.ID_LOTE_ABATE, LA.NUMERO_LOTE, LAC.NUMERO_CURRAL\n"
    " ORDER BY LA.NUMERO_LOTE, LAC.NUMERO_CURRAL");

// The rest limits belong to a company, while the window is opened for a production line, so the
// company is looked up through the line.
constexpr QLatin1StringView kEmpresaLinha(
    "SELECT CODIGO_EMPRESA FROM TALMO_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO");

// Hours and minutes, "27:05".
QString horasMinutos(qint64 segundos)
{
    // Whole minutes only, with the seconds dropped: 97530 s is 1625 min, shown as "27:05".
    // Negative input counts as zero, and the hours do not wrap at a day, so 100 hours shows as
    // "100:00".
    const qint64 minutos = std::max<qint64>(segundos, 0) / 60;
    return QStringLiteral("%1:%2")
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// Null becomes an invalid QDateTime, which calcula takes as no arrival. A value holding only a
// date counts from midnight of that day.
QDateTime momento(const QVariant& v)
{
    if (db::isNullValue(v))
        return {};
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

} // namespace

// Pure calculation from its arguments, with no database or clock access, so a given moment and
// configuration give the same result each time.
DescansoCurral DescansoCurral::calcula(const QDateTime& chegada, std::optional<double> viagemHoras,
                                       const QDateTime& agora, const configuracao::Empresa& config)
{
    DescansoCurral d;
    // The travel is in hours.minutes, not decimal hours, yet it can be compared directly with a
    // limit in whole hours: with a limit of 8, 7.45 (7 h 45 min) is short and 8.15 is not, while
    // exactly 8.00 still is. An unknown or negative travel never earns the reduction.
    d.reduzido = config.viagemCurtaHoras > 0 && viagemHoras && *viagemHoras >= 0
        && *viagemHoras <= config.viagemCurtaHoras;
    d.minimoHoras = d.reduzido ? config.descansoReduzidoHoras : config.descansoMinimoHoras;
    // The minimum is already set at this point, so the grid can show it even for a pen with no
    // arrival. The state keeps its default, SemChegada.
    if (!chegada.isValid())
        return d;
    // An arrival later than the clock counts as zero rest, not as a negative time.
    d.descansadoSegundos = std::max<qint64>(chegada.secsTo(agora), 0);
    // Widened before multiplying so the seconds are computed in 64 bits. An arrival at 06:00 with
    // a 24 h minimum is released at 06:00 the next day; seen at 20:00 on the first day it has
    // rested 50400 s and still lacks 36000 s.
    d.liberadoEm = chegada.addSecs(qint64(d.minimoHoras) * 3600);
    d.faltaSegundos = std::max<qint64>(agora.secsTo(d.liberadoEm), 0);
    // Rest still due is tested first, so a pen below its minimum is never marked as over the
    // maximum, whatever the two settings are. The maximum must be exceeded: with 36 h, a pen at
    // exactly 36 h is still Liberado, and one second later it is AcimaMaximo.
    if (d.faltaSegundos > 0)
        d.estado = Estado::Descansando;
    else if (config.descansoMaximoHoras > 0 && d.descansadoSegundos > qint64(config.descansoMaximoHoras) * 3600)
        d.estado = Estado::AcimaMaximo;
    else
        d.estado = Estado::Liberado;
    return d;
}

TF_DescansoCurrais::TF_DescansoCurrais(QWidget* parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_DescansoCurrais>()),
      m_relogio([] { return DataHoraServidor(); })
{
    setObjectName(QStringLiteral("F_DescansoCurrais"));
    resize(900, 420);
    // One record per lot and pen. A pen shared by two lots gives two records, each with the heads
    // and arrival of its own lot.
    m_currais = new Dataset(session::dataBase(), kCurrais, this);
    m_currais->setObjectName(QStringLiteral("Q_Currais"));
    // The clock's texts live in the records only: nothing is ever written.
    m_currais->setCachedUpdates(true);
    m_currais->AfterOpen = [](Dataset& q) {
        if (Field* f = q.FindField(QStringLiteral("Chegada")))
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    };
    m_dsCurrais = new DatasetModel(m_currais, this);
    m_dsCurrais->setObjectName(QStringLiteral("DS_Currais"));
    // The colour is looked up by row number at the time of drawing, so m_estados has to stay in
    // the same order as the records. An invalid colour leaves the normal background.
    m_dsCurrais->setRowStyle([this](int row, int, DatasetModel::CellStyle& s) {
        const QColor c = cor(estado(row));
        if (c.isValid())
            s.background = c;
    });
    setupClientArea(*ui);
    session::on(ui->B_Atualiza, &QPushButton::clicked, this, [this](bool) { B_AtualizaClick(); });
    session::on(ui->B_Imprime, &QPushButton::clicked, this, [this](bool) { B_ImprimeClick(); });
    // Only prepared here; Carrega starts it once there is a line and a date to read.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer_Atualiza"));
    m_timer->setInterval(IntervaloAtualizacao);
    session::on(m_timer, &QTimer::timeout, this, [this] { B_AtualizaClick(); });
    TF_DescansoCurrais::retranslateUi();
}

TF_DescansoCurrais::~TF_DescansoCurrais() = default;

void TF_DescansoCurrais::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Descanso dos Currais"));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // Names nine of the query's columns. "Viagem" and "Viagem Sem Data" are left out because they
    // serve only the calculation in preenche.
    m_dsCurrais->setColumns({{.field = QStringLiteral("Lote"), .title = tr("Lote"), .alignment = direita},
                             {.field = QStringLiteral("Curral"), .title = tr("Curral"), .alignment = direita},
                             {.field = QStringLiteral("Cabeças"), .title = tr("Cabeças"), .alignment = direita},
                             {QStringLiteral("Chegada"), tr("Chegada")},
                             {.field = QStringLiteral("Descansado"), .title = tr("Descansado"), .alignment = direita},
                             {QStringLiteral("Mínimo"), tr("Mínimo")},
                             {.field = QStringLiteral("Falta"), .title = tr("Falta"), .alignment = direita},
                             {QStringLiteral("Liberado em"), tr("Liberado em")},
                             {QStringLiteral("Situação"), tr("Situação")}});
    // The state and minimum texts sit in the records already translated, so they must be written
    // again in the new language.
    if (m_currais->Active())
        preenche();
}

// An empty function restores the server's clock, so m_relogio can always be called. The new clock
// takes effect at the next fill.
void TF_DescansoCurrais::setRelogio(Relogio relogio)
{
    m_relogio = relogio ? std::move(relogio) : Relogio([] { return DataHoraServidor(); });
}

QColor TF_DescansoCurrais::cor(DescansoCurral::Estado estado)
{
    switch (estado) {
    case DescansoCurral::Estado::Descansando: return QColor(255, 235, 156); // yellow
    case DescansoCurral::Estado::Liberado: return QColor(198, 239, 206);    // green
    case DescansoCurral::Estado::AcimaMaximo: return QColor(255, 199, 206); // red
    case DescansoCurral::Estado::SemChegada: break;
    }
    return {};
}

QString TF_DescansoCurrais::textoEstado(DescansoCurral::Estado estado) const
{
    switch (estado) {
    case DescansoCurral::Estado::Descansando: return tr("Em descanso");
    case DescansoCurral::Estado::Liberado: return tr("Liberado");
    case DescansoCurral::Estado::AcimaMaximo: return tr("Acima do máximo");
    case DescansoCurral::Estado::SemChegada: break;
    }
    return tr("Sem chegada");
}

// Rows count from 0 here. A row without an entry is reported as SemChegada, so asking before the
// list is filled reads nothing outside the vector.
DescansoCurral::Estado TF_DescansoCurrais::estado(int row) const
{
    return row >= 0 && row < int(m_estados.size()) ? m_estados[size_t(row)] : DescansoCurral::Estado::SemChegada;
}

void TF_DescansoCurrais::Carrega(const QVariant& idLinhaProducao, const QDate& dataAbate)
{
    ensureCreated();
    // Stored before the refresh, which takes both from the members, as each later tick of the
    // timer does too.
    m_linha = idLinhaProducao;
    m_data = dataAbate;
    B_AtualizaClick();
    // Started after the first read, so a read that raises leaves no timer repeating it.
    m_timer->start();
}

void TF_DescansoCurrais::Mostra(const QVariant& idLinhaProducao, const QDate& dataAbate)
{
    Carrega(idLinhaProducao, dataAbate);
    exec();
    // exec returns when the window closes; from then on nothing needs the minute-by-minute reads.
    // A caller of Carrega alone keeps the timer running.
    m_timer->stop();
}

void TF_DescansoCurrais::B_AtualizaClick()
{
    const QSqlDatabase db = session::dataBase();
    // Looked up at each refresh, so a changed rest setting shows at the next tick without
    // reopening the window. A line with no company uses company 0.
    const QVariant empresa = db::selectValue(db, kEmpresaLinha, {{QStringLiteral("ID_LINHA_PRODUCAO"), m_linha}});
    m_config = configuracao::daEmpresa(db, db::isNullValue(empresa) ? 0 : int(db::toInt64(empresa)));
    // Closing loses the position, so it is kept by row number, with 0 meaning there was none.
    // Otherwise each automatic refresh would throw the user back to the first pen.
    const int linha = m_currais->Active() ? m_currais->RecNo() : 0;
    m_currais->Close();
    m_currais->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), db::isNullValue(m_linha) ? QVariant(0) : m_linha);
    // An invalid date is sent as null, and since nothing equals null in SQL the list comes out
    // empty.
    m_currais->setParam(QStringLiteral("DATA_ABATE"), m_data.isValid() ? QVariant(m_data) : QVariant());
    m_currais->Open();
    preenche();
    // The new read may have fewer pens than before; in that case the cursor stays on the first
    // record, where preenche left it.
    if (linha > 0 && linha <= m_currais->RecordCount())
        m_currais->setRecNo(linha);
}

void TF_DescansoCurrais::preenche()
{
    Dataset& q = *m_currais;
    // Read once, so the pens and the time in the legend all refer to the same instant.
    const QDateTime agora = m_relogio();
    m_estados.assign(size_t(q.RecordCount()), DescansoCurral::Estado::SemChegada);
    q.DisableControls();
    // Turns the controls on again even if a record raises halfway through the loop.
    auto reabilita = qScopeGuard([&] { q.EnableControls(); });
    for (int r = 0; r < q.RecordCount(); ++r) {
        // Records count from 1 and m_estados from 0.
        q.setRecNo(r + 1);
        const QDateTime chegada = momento(q.FieldByName(QStringLiteral("Chegada")).Value());
        std::optional<double> viagem;
        const auto horas = Decimal::fromVariant(q.FieldByName(QStringLiteral("Viagem")).Value());
        // MAX skips nulls, so the travel alone could hide a receipt with a missing date. With one
        // receipt at 6.30 and another without a departure, the count is 1, the travel stays
        // unknown and the full minimum applies.
        if (horas && db::toInt64(q.FieldByName(QStringLiteral("Viagem Sem Data")).Value()) == 0)
            viagem = horas->toDouble();
        const DescansoCurral d = DescansoCurral::calcula(chegada, viagem, agora, m_config);
        m_estados[size_t(r)] = d.estado;
        q.Edit();
        // Without an arrival the times are left blank, since "00:00" still due would read as a pen
        // ready for slaughter.
        const bool chegou = d.estado != DescansoCurral::Estado::SemChegada;
        q.setValue("Descansado", chegou ? horasMinutos(d.descansadoSegundos) : QString());
        q.setValue("Mínimo", d.reduzido ? tr("%1 h (viagem curta)").arg(d.minimoHoras) : tr("%1 h").arg(d.minimoHoras));
        q.setValue("Falta", chegou ? horasMinutos(d.faltaSegundos) : QString());
        q.setValue("Liberado em", chegou ? d.liberadoEm.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
        q.setValue("Situação", textoEstado(d.estado));
        q.Post();
    }
    // Ends the cached changes of this pass, so the next one does not start with these edits still
    // pending.
    q.CommitUpdates();
    // The loop leaves the cursor on the last record.
    if (q.RecordCount() > 0)
        q.First();
    // Shows the normal minimum; a pen on the reduced one says so in its own "Mínimo" text.
    ui->L_Legenda->setText(
        tr("Descanso mínimo: %1 h; máximo: %2. Atualizado em %3.")
            .arg(m_config.descansoMinimoHoras)
            .arg(m_config.descansoMaximoHoras > 0 ? tr("%1 h").arg(m_config.descansoMaximoHoras) : tr("sem máximo"))
            .arg(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
}

void TF_DescansoCurrais::B_ImprimeClick()
{
    TF_Listagem5 relatorio;
    relatorio.Logotipo = LogotipoEmpresa();
    // Built from the grid, so the listing follows its columns and the texts of the last refresh.
    relatorio.MontaRelatorio(ui->DBGrid1);
    relatorio.Titulo = tr("Listagem ") + windowTitle();
    relatorio.Preview(this);
}
