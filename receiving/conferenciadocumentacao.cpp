/*
 * Records whether the papers received with a cattle purchase order match the producer's signature
 * card, and decides whether the receipt may go on. ConferirAssinatura starts each check: it clears
 * the flags, reads what the order's slaughter destination demands, finds the card in force and
 * opens the window on a new record. Confirming validates the fields, asks for a login and stores
 * the check through grava; cancelling drops the record. The outcome is left in members, with
 * m_inserirRecebimento settled when the window closes, or earlier when no check is needed.
 */
#include "receiving/conferenciadocumentacao.h"
#include "ui_conferenciadocumentacao.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "receiving/cartaoassinatura.h"
#include "receiving/loginordemcompra.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QAction>
#include <QCloseEvent>

namespace {

constexpr QLatin1StringView kSequencia("talmo_pec.sq_recebimento_gado_assinatura");
constexpr QLatin1StringView kMascaraCpf("999.999.999-99;1;_");

constexpr QLatin1StringView kAssinatura(
    "SELECT RA.ID_RECEBIMENTO_GADO_ASSINATURA,\n"
    "       RA.ID_PECUARISTA_ASSINATURA,\n"
    "       RA.ID_ORDEM_COMPRA_GADO,\n"
    "       RA.DATA_CONFERENCIA,\n"
    "       RA.USUARIO_CONFERENCIA,\n"
    "       RA.RESPONSAVEL_PROPRIEDADE_NOME,\n"
    "       RA.RESPONSAVEL_PROPRIEDADE_CPF,\n"
    "       RA.DOCUMENTACAO_ACEITA,\n"
    "       RA.ID_MOTIVO_RECUSA_DOCUMENTACAO,\n"
    "       F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL AS PECUARISTA,\n"
    "       PA.CARTAO_ASSINATURA_NOME\n"
    "  FROM TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA RA\n"
    "  JOIN TALMO_PEC.PECUARISTA_ASSINATURA PA ON PA.ID_PECUARISTA_ASSINATURA = RA.ID_PECUARISTA_ASSINATURA\n"
    "  JOIN TALMO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = RA.ID_ORDEM_COMPRA_GADO\n"
    "  LEFT JOIN TALMO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN TALMO_PEC.MOTIVO_RECUSA_DOCUMENTACAO M ON M.ID_MOTIVO_RECUSA_DOCUMENTACAO = "
    "RA.ID_MOTIVO_RECUSA_DOCUMENTACAO\n"
    " WHERE RA.ID_RECEBIMENTO_GADO_ASSINATURA = :ID_RECEBIMENTO_GADO_ASSINATURA");

// The table's own columns, shared by the INSERT and the UPDATE. PECUARISTA and
// CARTAO_ASSINATURA_NOME of the SELECT are left out because they come from joined tables. Both
// builders split on a comma and one blank, so each name must be separated exactly that way, also
// across the literal's line ends.
constexpr QLatin1StringView kColunas(
    "ID_RECEBIMENTO_GADO_ASSINATURA, ID_PECUARISTA_ASSINATURA, ID_ORDEM_COMPRA_GADO, DATA_CONFERENCIA, "
    "USUARIO_CONFERENCIA, RESPONSAVEL_PROPRIEDADE_NOME, RESPONSAVEL_PROPRIEDADE_CPF, DOCUMENTACAO_ACEITA, "
    "ID_MOTIVO_RECUSA_DOCUMENTACAO");

QString insertAssinatura()
{
    // Each parameter is its column's name behind a colon, so the two lists keep the same order:
    // "ID_ORDEM_COMPRA_GADO" becomes ":ID_ORDEM_COMPRA_GADO".
    QStringList marcas;
    for (const QString& c : QString(kColunas).split(QStringLiteral(", ")))
        marcas << u':' + c;
    return QStringLiteral("INSERT INTO TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA (%1) VALUES (%2)")
        .arg(kColunas, marcas.join(QStringLiteral(", ")));
}

QString modifyAssinatura()
{
    QStringList pares;
    for (const QString& c : QString(kColunas).split(QStringLiteral(", ")))
        pares << c + QStringLiteral(" = :") + c;
    // The row is looked up by the OLD_ parameter because the SET list writes the key column too.
    return QStringLiteral("UPDATE TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA SET %1 WHERE ID_RECEBIMENTO_GADO_ASSINATURA = "
                          ":OLD_ID_RECEBIMENTO_GADO_ASSINATURA")
        .arg(pares.join(QStringLiteral(", ")));
}

constexpr QLatin1StringView kDeleteAssinatura(
    "DELETE FROM TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA WHERE ID_RECEBIMENTO_GADO_ASSINATURA = "
    ":OLD_ID_RECEBIMENTO_GADO_ASSINATURA");

// Null equals no number, so a missing flag counts neither as 0 nor as 1.
bool igualA(const QVariant& v, int n) { return !db::isNullValue(v) && db::toInt64(v) == n; }

} // namespace

TF_RecebimentoConferenciaDocumentacao::TF_RecebimentoConferenciaDocumentacao(QWidget* parent)
    : TF_Consult_Form5(parent), ui(std::make_unique<Ui::TF_RecebimentoConferenciaDocumentacao>())
{
    setObjectName(QStringLiteral("F_RecebimentoConferenciaDocumentacao"));
    const QSqlDatabase db = session::dataBase();

    m_assinatura = new Dataset(db, kAssinatura, this);
    m_assinatura->setObjectName(QStringLiteral("Q_RECEBIMENTO_GADO_ASSINATURA"));
    m_assinatura->setUpdateSql(insertAssinatura(), modifyAssinatura(), kDeleteAssinatura);
    // Set on each open, since ConferirAssinatura closes and reopens the dataset for every check
    // that reaches the window.
    m_assinatura->AfterOpen = [](Dataset& q) {
        q.FieldByName(QStringLiteral("RESPONSAVEL_PROPRIEDADE_CPF")).setEditMask(kMascaraCpf);
    };
    m_dsAssinatura = new TDataSource(this, m_assinatura);
    m_dsAssinatura->setObjectName(QStringLiteral("DS_RECEBIMENTO_GADO_ASSINATURA"));

    m_motivo = new Dataset(db, QStringLiteral("SELECT * FROM TALMO_PEC.MOTIVO_RECUSA_DOCUMENTACAO ORDER BY MOTIVO"),
                           this);
    m_motivo->setObjectName(QStringLiteral("Q_MOTIVO"));
    // The reasons are only read here; the check's own record is the one that grava sends with
    // ApplyUpdates.
    m_motivo->setCachedUpdates(false);

    setupClientArea(*ui);
    // The option reads "refuse": checked stores 0 (not accepted).
    ui->DBCheckBox1->ValueChecked = 0;
    ui->DBCheckBox1->ValueUnchecked = 1;

    for (QAction* a : {B_Localiza(), b_detalhe(), b_imprime(), b_grafico(), B_Sair()})
        a->setVisible(false);
    m_visualizar = addToolButton(QStringLiteral("SpeedButton3"));
    setResizable(false);

    session::on(m_visualizar, &QAction::triggered, this, [this] { SpeedButton3Click(); });
    session::on(ui->SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    session::on(ui->SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    session::on(ui->DBCheckBox1, &QCheckBox::clicked, this, [this] { DBCheckBox1Click(); });

    TF_RecebimentoConferenciaDocumentacao::retranslateUi();
}

// Defined here because unique_ptr needs the complete Ui type to destroy it, and the ui_ header is
// included in this source.
TF_RecebimentoConferenciaDocumentacao::~TF_RecebimentoConferenciaDocumentacao() = default;

void TF_RecebimentoConferenciaDocumentacao::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Conferência Cartão de Assinatura x Documentação Recebida"));
    if (m_visualizar)
        m_visualizar->setText(tr("&Visualizar Cartão de Assinatura"));
}

QVariant TF_RecebimentoConferenciaDocumentacao::UltimaConferenciaAssinatura(qint64 idOrdemCompraGado)
{
    // Checks with the same date are ordered by the higher id, so the one numbered last wins. An
    // order without a check gives a null QVariant.
    db::Query q(session::dataBase(),
                QStringLiteral("SELECT ID_RECEBIMENTO_GADO_ASSINATURA FROM TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA "
                               "WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM "
                               "ORDER BY DATA_CONFERENCIA DESC, ID_RECEBIMENTO_GADO_ASSINATURA DESC"));
    q.exec({{QStringLiteral("ID_ORDEM"), idOrdemCompraGado}});
    return q.next() ? q.value(0) : QVariant();
}

void TF_RecebimentoConferenciaDocumentacao::ConferirAssinatura(qint64 idOrdemCompraGado)
{
    const QSqlDatabase db = session::dataBase();
    const db::Params ordem{{QStringLiteral("ID_ORDEM"), idOrdemCompraGado}};
    ensureCreated();
    // The object can serve several orders, so everything the previous check left is cleared before
    // any early return. m_rebaixa and m_prioridade need no reset: they are used only when a check
    // is demanded, and the row that demands it sets both.
    m_idOrdem = idOrdemCompraGado;
    m_idConferencia = QVariant();
    m_documentacaoAceita = m_conferenciaExigida = m_inserirRecebimento = false;
    m_idCartao = QVariant();

    // Q_Procedencia: the order's slaughter destination.
    db::Query procedencia(
        db,
        QStringLiteral("SELECT D.EXIGE_CONFERENCIA_ASSINATURA, D.REBAIXA_PROCEDENCIA_LOTE_AUT, "
                       "COALESCE(D.PRIORIDADE, 0) AS PRIORIDADE\n"
                       "  FROM TALMO_PEC.ORDEM_COMPRA_GADO OC\n"
                       "  JOIN TALMO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OC.ID_DESTINO_ABATE\n"
                       " WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM"));
    procedencia.exec(ordem);
    if (procedencia.next()) {
        m_conferenciaExigida = igualA(procedencia.value(0), 1);
        // A null setting means no downgrade. A null priority was already read as 0, so any
        // destination with a positive priority comes after it.
        m_rebaixa = igualA(procedencia.value(1), 1) ? 1 : 0;
        m_prioridade = db::toInt64(procedencia.value(2));
    }
    m_motivo->Close();
    m_motivo->Open();
    ui->DBLookupComboBox_Motivo->reloadList();

    // No check is demanded, or the order has no destination row: the receipt may go on without the
    // window being shown, and m_idConferencia stays null.
    if (!m_conferenciaExigida) {
        m_inserirRecebimento = true;
        return;
    }

    // Q_Pecuarista and Q_CartaoAssinatura: whose card, and the one in force.
    db::Query pecuarista(
        db,
        QStringLiteral("SELECT F.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL AS PECUARISTA, P.ID_PECUARISTA\n"
                       "  FROM TALMO_PEC.ORDEM_COMPRA_GADO OC\n"
                       "  LEFT JOIN TALMO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
                       "  LEFT JOIN TALMO_PEC.PECUARISTA P ON P.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO\n"
                       " WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM"));
    pecuarista.exec(ordem);
    QString fornecedor;
    QVariant idPecuarista;
    if (pecuarista.next()) {
        // The outer joins let an order come back with a supplier but no producer record. The card
        // query is then skipped, and the warning below can still name the supplier.
        fornecedor = pecuarista.value(0).toString();
        idPecuarista = pecuarista.value(1);
    }
    QString nomeCartao;
    if (!db::isNullValue(idPecuarista)) {
        db::Query cartao(
            db,
            QStringLiteral(
                "SELECT ID_PECUARISTA_ASSINATURA, CARTAO_ASSINATURA_NOME FROM TALMO_PEC.PECUARISTA_ASSINATURA "
                "WHERE DATA_VIGENCIA IS NULL AND ID_PECUARISTA = :ID_PECUARISTA "
                "ORDER BY ID_PECUARISTA_ASSINATURA"));
        cartao.exec({{QStringLiteral("ID_PECUARISTA"), idPecuarista}});
        // Only the first row is read: should a producer have several cards without an end date,
        // the one with the lowest id is used.
        if (cartao.next()) {
            m_idCartao = cartao.value(0);
            nomeCartao = cartao.value(1).toString();
        }
    }
    if (db::isNullValue(m_idCartao)) {
        msg::warning(tr("O fornecedor %1 não possui Cartão de Assinatura Vigente! Verifique o Cadastro "
                        "de Entidades - Pecuarista!")
                         .arg(fornecedor));
        // Leaves m_inserirRecebimento false, so a demanded check without a card in force holds the
        // receipt back.
        return;
    }

    m_assinatura->Close();
    // The record is built by Append below; the query is opened for its fields, not to bring back
    // an earlier check. The real id is given in grava, so a cancelled check uses no sequence
    // number.
    m_assinatura->setParam(QStringLiteral("ID_RECEBIMENTO_GADO_ASSINATURA"), 0);
    m_assinatura->Open();
    m_assinatura->Append();
    m_assinatura->FieldByName(QStringLiteral("ID_PECUARISTA_ASSINATURA")).setValue(m_idCartao);
    m_assinatura->FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompraGado);
    m_assinatura->FieldByName(QStringLiteral("DATA_CONFERENCIA")).setValue(DataHoraServidor());
    m_assinatura->FieldByName(QStringLiteral("USUARIO_CONFERENCIA")).setValue(UsuarioAtual());
    // Starts as accepted, which is the unchecked state of the box, so the reason panel is disabled
    // until the user refuses.
    m_assinatura->FieldByName(QStringLiteral("DOCUMENTACAO_ACEITA")).setValue(1);
    m_assinatura->FieldByName(QStringLiteral("PECUARISTA")).setValue(fornecedor);
    m_assinatura->FieldByName(QStringLiteral("CARTAO_ASSINATURA_NOME")).setValue(nomeCartao);
    exec();
}

void TF_RecebimentoConferenciaDocumentacao::FormShow()
{
    TF_Consult_Form5::FormShow();
    habilitaMotivo();
    ui->DBEdit_Nome->setFocus();
}

void TF_RecebimentoConferenciaDocumentacao::habilitaMotivo()
{
    // Checked means refused, and only a refusal needs a reason.
    HabilitaControles(ui->Panel_Motivo, ui->DBCheckBox1->isChecked());
}

void TF_RecebimentoConferenciaDocumentacao::DBCheckBox1Click() { habilitaMotivo(); }

void TF_RecebimentoConferenciaDocumentacao::SpeedButton1Click()
{
    // The checks below read the record's fields, not the controls, so what was typed has to reach
    // the record first.
    m_dsAssinatura->UpdateRecord();
    Dataset& q = *m_assinatura;

    if (q.FieldByName(QStringLiteral("RESPONSAVEL_PROPRIEDADE_NOME")).AsString().trimmed().isEmpty()) {
        // The focus moves before the message because msg::fail is relied on not to come back: no
        // return follows it, and the later checks and the login would otherwise still run.
        ui->DBEdit_Nome->setFocus();
        msg::fail(tr("Informe o Nome do Responsável Legal!"));
    }
    // A box holding only the mask's dots and dash is as empty as a blank one.
    const QString cpf = q.FieldByName(QStringLiteral("RESPONSAVEL_PROPRIEDADE_CPF")).AsString();
    if (routines::soNumero(cpf).isEmpty()) {
        ui->DBEdit_CPF->setFocus();
        msg::fail(tr("Informe o CPF do Responsável Legal!"));
    }
    m_checkCpf.setCPF(cpf);
    if (!m_checkCpf.Valid()) {
        ui->DBEdit_CPF->setFocus();
        msg::fail(tr("CPF inválido !"), msg::Kind::Error);
    }
    // A refusal must carry its reason; an accepted check passes without one.
    if (igualA(q.FieldByName(QStringLiteral("DOCUMENTACAO_ACEITA")).Value(), 0)
        && q.FieldByName(QStringLiteral("ID_MOTIVO_RECUSA_DOCUMENTACAO")).IsNull()) {
        ui->DBLookupComboBox_Motivo->setFocus();
        msg::fail(tr("Informe o motivo da recusa!"));
    }

    TF_LoginOrdemCompra login(this);
    // Without a completed login nothing is stored and the window stays open with the record as
    // typed.
    if (login.exec() != QDialog::Accepted || !login.conectou())
        return;
    // grava rethrows when the store fails, so close() is not reached and the user can try again.
    grava();
    close();
}

bool TF_RecebimentoConferenciaDocumentacao::rebaixaProcedencia()
{
    const QSqlDatabase db = session::dataBase();
    // Q_ProximaProcedencia: the next destination by priority that needs no check.
    db::Query proxima(db,
                      QStringLiteral("SELECT ID_DESTINO_ABATE FROM TALMO_PEC.DESTINO_ABATE\n"
                                     " WHERE EXIGE_CONFERENCIA_ASSINATURA = 0 AND TIPO_DESTINO = 'P' AND ATIVO = 1\n"
                                     "   AND PRIORIDADE > :PRIORIDADE\n"
                                     " ORDER BY PRIORIDADE"));
    // Takes the nearest higher number: from priority 2, with candidates 1, 3 and 5, it picks 3.
    // When there is none the lots keep their destination and the refusal stands.
    proxima.exec({{QStringLiteral("PRIORIDADE"), m_prioridade}});
    if (!proxima.next())
        return false;
    // Moves every lot of the order. It runs inside grava's transaction, so a later failure undoes
    // it with the rest.
    db::execute(
        db,
        QStringLiteral(
            "UPDATE TALMO_PEC.LOTE_ABATE SET ID_DESTINO_ABATE = :ID_DESTINO WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM"),
        {{QStringLiteral("ID_DESTINO"), proxima.value(0)}, {QStringLiteral("ID_ORDEM"), m_idOrdem}});
    return true;
}

void TF_RecebimentoConferenciaDocumentacao::grava()
{
    const QSqlDatabase db = session::dataBase();
    Dataset& q = *m_assinatura;
    // After a store that failed the record waits, posted, for another try.
    if (q.State() == Dataset::dsBrowse)
        q.Edit();
    // The session's user, not the one who authorised.
    q.FieldByName(QStringLiteral("USUARIO_CONFERENCIA")).setValue(UsuarioAtual());
    // Drawn on each try, so a failed store leaves a gap in the sequence.
    const qint64 id = ProximoSequencial(kSequencia);
    q.FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO_ASSINATURA")).setValue(id);
    bool aceita = igualA(q.FieldByName(QStringLiteral("DOCUMENTACAO_ACEITA")).Value(), 1);
    q.Post();

    // The deletion of older checks, the new one and the lots' downgrade
    // stand or fall together; the flags change only once they are stored.
    db::Transaction tx(db);
    db::Savepoint sp(db, QStringLiteral("talmo_conferencia"));
    try {
        // Runs first inside the transaction, so an exception from it stops the store before
        // anything is deleted or written.
        if (m_guarda)
            m_guarda();
        // Must come before ApplyUpdates: the new check belongs to the same order and no receipt
        // points to it yet, so a later DELETE would remove it too. Checks used by a receipt are
        // kept. The IS NOT NULL matters because a single null in a NOT IN list would make the
        // condition never true, and nothing would be deleted.
        db::execute(db,
                    QStringLiteral("DELETE FROM TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA\n"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM\n"
                                   "   AND ID_RECEBIMENTO_GADO_ASSINATURA NOT IN (\n"
                                   "       SELECT R.ID_RECEBIMENTO_GADO_ASSINATURA FROM TALMO_PEC.RECEBIMENTO_GADO R\n"
                                   "        WHERE R.ID_RECEBIMENTO_GADO_ASSINATURA IS NOT NULL)"),
                    {{QStringLiteral("ID_ORDEM"), m_idOrdem}});
        q.ApplyUpdates();
        // A refusal that managed to downgrade the lots counts as accepted for the receipt, since
        // the new destination needs no check. The stored row still says 0, because only this local
        // flag changes.
        if (!aceita && m_rebaixa == 1)
            aceita = rebaixaProcedencia();
        sp.release();
        tx.commit();
    } catch (...) {
        // When the commit itself fails the savepoint has already been released, and only the
        // transaction is left to undo.
        if (sp.active())
            sp.rollback();
        tx.rollback();
        throw;
    }
    // The pending record is let go only after the commit; until then it must stay in the dataset
    // for another try.
    q.CommitUpdates();
    m_idConferencia = id;
    m_documentacaoAceita = aceita;
}

void TF_RecebimentoConferenciaDocumentacao::SpeedButton2Click()
{
    m_idConferencia = QVariant();
    // Cancel drops a record still being edited; CancelUpdates also drops one that a failed store
    // left posted but not written. m_documentacaoAceita is still false, so FormClose holds the
    // receipt back.
    if (m_assinatura->isEditing())
        m_assinatura->Cancel();
    if (m_assinatura->Active())
        m_assinatura->CancelUpdates();
    close();
}

void TF_RecebimentoConferenciaDocumentacao::SpeedButton3Click()
{
    QString nome;
    QByteArray conteudo;
    if (!db::isNullValue(m_idCartao)) {
        // The file is fetched only on this click, by the id of the card chosen for the check, so
        // opening the window never loads it.
        db::Query q(session::dataBase(),
                    QStringLiteral("SELECT CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO "
                                   "FROM TALMO_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA_ASSINATURA = :ID"));
        q.exec({{QStringLiteral("ID"), m_idCartao}});
        if (q.next()) {
            nome = q.value(0).toString();
            conteudo = q.value(1).toByteArray();
        }
    }
    if (nome.trimmed().isEmpty()) {
        msg::information(tr("Cartão de Assinatura não anexado! Verifique."));
        return;
    }
    // An empty content matches no file signature and is refused there. The result is not needed,
    // as mostra reports its own failures.
    cartao::mostra(nome, conteudo, this);
}

void TF_RecebimentoConferenciaDocumentacao::FormClose(QCloseEvent* e)
{
    TF_Consult_Form5::FormClose(e);
    // Every way of closing ends here. With a check demanded, only a stored one that was accepted
    // or downgraded lets the receipt go on; closing without confirming leaves m_documentacaoAceita
    // false.
    m_inserirRecebimento = !m_conferenciaExigida || m_documentacaoAceita;
}
