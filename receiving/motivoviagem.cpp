/*
 * Sees to it that a receipt whose trip ran over the company's hour limit has a stored reason.
 * verifica works out the hours from loading to arrival and then deletes the reason, refreshes its
 * hours or asks for one through the dialog and inserts it. The answer is also kept in memory per
 * receipt, so a later question can start from it. Codes, not the translated labels, travel between
 * the dialog and the table.
 */
#include "receiving/motivoviagem.h"
#include "ui_motivoviagem.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/configuracao.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <cmath>

namespace {

constexpr QLatin1StringView kMotivoGravado(
    "SELECT MOTIVO FROM TALMO_PEC.RECEBIMENTO_GADO_MOTIVO_VIAGEM WHERE ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO");
constexpr QLatin1StringView kApagaMotivo(
    "DELETE FROM TALMO_PEC.RECEBIMENTO_GADO_MOTIVO_VIAGEM WHERE ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO");
constexpr QLatin1StringView kGravaMotivo(
    "INSERT INTO TALMO_PEC.RECEBIMENTO_GADO_MOTIVO_VIAGEM (ID_RECEBIMENTO_GADO, HORAS_VIAGEM, "
    "MOTIVO, USUARIO, DATA_HORA)\n"
    "VALUES (:ID_RECEBIMENTO_GADO, :HORAS_VIAGEM, :MOTIVO, :USUARIO, :DATA_HORA)");
// Only the hours change: the reason, its user and its time stay those of the original answer.
constexpr QLatin1StringView kAtualizaHoras(
    "UPDATE TALMO_PEC.RECEBIMENTO_GADO_MOTIVO_VIAGEM SET HORAS_VIAGEM = :HORAS_VIAGEM "
    "WHERE ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO");

// The reason chosen for a receipt whose save then failed: asked again, it
// is the one preselected, so a failed save loses nothing of the answer.
QHash<qint64, QString>& escolhidos()
{
    // Lives as long as the process, so the answer outlasts the dialog that gave it.
    static QHash<qint64, QString> h;
    return h;
}

// A bare date counts as midnight of that day. Null gives an invalid moment, which horas turns into
// no result.
QDateTime momento(const QVariant& v)
{
    if (db::isNullValue(v))
        return {};
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

} // namespace

namespace MotivoViagem {

// These are the values stored in MOTIVO, in the order the list shows them. A code added here needs
// its text in textoMotivo, or it appears as "Outro".
QStringList codigos()
{
    return {QStringLiteral("DISTANCIA"), QStringLiteral("ESTRADA"),      QStringLiteral("PARADA"),
            QStringLiteral("VEICULO"),   QStringLiteral("FISCALIZACAO"), QStringLiteral("OUTRO")};
}

std::optional<double> horas(const QDateTime& embarque, const QDateTime& chegada)
{
    if (!embarque.isValid() || !chegada.isValid())
        return std::nullopt;
    const qint64 s = embarque.secsTo(chegada);
    // An arrival before the loading gives no duration rather than a negative one.
    if (s < 0)
        return std::nullopt;
    // Dividing by 36 gives hundredths of an hour, which are rounded before the last division: 8 h
    // 20 min is 30000 s, 833.33 hundredths, so 8.33.
    return std::round(double(s) / 36.0) / 100.0;
}

void verifica(Dataset& q, int codigoEmpresa)
{
    const QSqlDatabase db = session::dataBase();
    const configuracao::Empresa config = configuracao::daEmpresa(db, codigoEmpresa);
    // With the setting off nothing is touched, not even a reason stored earlier.
    if (!config.motivoViagem)
        return;
    const QVariant id = q.FieldByName(QStringLiteral("Número Recebimento")).Value();
    if (db::isNullValue(id))
        return;
    const db::Params chave{{QStringLiteral("ID_RECEBIMENTO_GADO"), id}};
    const auto h = horas(momento(q.FieldByName(QStringLiteral("Data Embarque")).Value()),
                         momento(q.FieldByName(QStringLiteral("Chegada")).Value()));
    // The limit itself is not over, and the rounded hours are compared: with a limit of 8, 28817 s
    // gives 8.00 and needs no reason, while 28818 s gives 8.01 and does. Missing or reversed times
    // also end here.
    if (!h || *h <= config.motivoViagemHoras) {
        // A trip no longer over the limit keeps no reason.
        db::execute(db, kApagaMotivo, chave);
        return;
    }
    // Sent as text with two decimals and a point, whatever the user's locale, so the stored figure
    // matches the one compared.
    const QVariant horasViagem = QString::number(*h, 'f', 2);
    // A receipt that already has its reason is not asked about again.
    if (!db::isNullValue(db::selectValue(db, kMotivoGravado, chave))) {
        db::execute(db, kAtualizaHoras,
                    {{QStringLiteral("HORAS_VIAGEM"), horasViagem}, {QStringLiteral("ID_RECEBIMENTO_GADO"), id}});
        return;
    }
    const qint64 numero = db::toInt64(id);
    TF_MotivoViagem pergunta(QApplication::activeWindow());
    const QString motivo = pergunta.Pergunta(*h, config.motivoViagemHoras, escolhidos().value(numero));
    // Empty means either that the dialog was cancelled or that the blank line was confirmed. The
    // failure must leave the method here, or an empty reason would be inserted.
    if (motivo.isEmpty())
        msg::fail(TF_MotivoViagem::tr("Informe o motivo do tempo de viagem acima de %1 horas!")
                      .arg(config.motivoViagemHoras));
    // Kept before the insert, so the answer is remembered even if the insert itself fails.
    escolhidos().insert(numero, motivo);
    db::execute(db, kGravaMotivo,
                {{QStringLiteral("ID_RECEBIMENTO_GADO"), id},
                 {QStringLiteral("HORAS_VIAGEM"), horasViagem},
                 {QStringLiteral("MOTIVO"), motivo},
                 {QStringLiteral("USUARIO"), UsuarioAtual()},
                 {QStringLiteral("DATA_HORA"), DataHoraServidor()}});
}

} // namespace MotivoViagem

TF_MotivoViagem::TF_MotivoViagem(QWidget* parent) : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_MotivoViagem>())
{
    setObjectName(QStringLiteral("F_MotivoViagem"));
    resize(440, 160);
    setupClientArea(*ui);
    session::on(ui->B_Confirma, &QPushButton::clicked, this, [this](bool) { accept(); });
    session::on(ui->B_Cancela, &QPushButton::clicked, this, [this](bool) { reject(); });
    // Fills the list and the texts at once; Pergunta calls it again when the hours and the limit
    // are known.
    TF_MotivoViagem::retranslateUi();
}

TF_MotivoViagem::~TF_MotivoViagem() = default;

QString TF_MotivoViagem::textoMotivo(const QString& codigo) const
{
    if (codigo == QLatin1String("DISTANCIA"))
        return tr("Distância da propriedade");
    if (codigo == QLatin1String("ESTRADA"))
        return tr("Condições da estrada");
    if (codigo == QLatin1String("PARADA"))
        return tr("Parada para descanso dos animais");
    if (codigo == QLatin1String("VEICULO"))
        return tr("Problema no veículo");
    if (codigo == QLatin1String("FISCALIZACAO"))
        return tr("Fiscalização na estrada");
    // Also the text for a code not listed above.
    return tr("Outro");
}

void TF_MotivoViagem::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Tempo de Viagem"));
    ui->L_Mensagem->setText(tr("A viagem levou %1 horas, acima do limite de %2 horas. Informe o motivo:")
                                .arg(QString::number(m_horas, 'f', 2), QString::number(m_limite)));
    // Clearing the list drops the selection, so the chosen code is saved first and found again by
    // its data; a language change while the dialog is open keeps the answer.
    const QString atual = ui->CB_Motivo->currentData().toString();
    ui->CB_Motivo->clear();
    ui->CB_Motivo->addItem(QString(), QString());
    for (const QString& c : MotivoViagem::codigos())
        ui->CB_Motivo->addItem(textoMotivo(c), c);
    // findData gives -1 for a code not in the list, which becomes 0, the blank line.
    ui->CB_Motivo->setCurrentIndex(std::max(0, ui->CB_Motivo->findData(atual)));
}

QString TF_MotivoViagem::Pergunta(double horas, int limite, const QString& anterior)
{
    ensureCreated();
    m_horas = horas;
    m_limite = limite;
    // Rebuilds the message with the new figures and refills the list, so it has to come before the
    // earlier answer is selected.
    retranslateUi();
    ui->CB_Motivo->setCurrentIndex(std::max(0, ui->CB_Motivo->findData(anterior)));
    if (exec() != QDialog::Accepted)
        return {};
    return ui->CB_Motivo->currentData().toString();
}
