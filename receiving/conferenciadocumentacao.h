#pragma once
// The documentation and signature check: before a truck is received for an
// order whose slaughter destination requires it, the gate user checks the
// documents against the producer's signature card, names the legal
// responsible (name and CPF), accepts or refuses with a reason, and an
// authorised login confirms it. The check is stored in
// TALMO_PEC.RECEBIMENTO_GADO_ASSINATURA; every new receipt of the order
// refers to the latest one.
//
// The order receiving screen runs it before creating a receipt:
//
//     TF_RecebimentoConferenciaDocumentacao conferencia(this);
//     conferencia.ConferirAssinatura(idOrdemCompraGado);
//     if (conferencia.inserir_recebimento()) { ... new receipt ... }
//
// and the new receipt's ID_RECEBIMENTO_GADO_ASSINATURA default is
// UltimaConferenciaAssinatura(idOrdemCompraGado).
#include "forms/base/consultform5.h"
#include "receiving/checkcpf.h"

#include <QVariant>
#include <memory>

#include <functional>

class Dataset;
class TDataSource;

namespace Ui {
class TF_RecebimentoConferenciaDocumentacao;
}

class TF_RecebimentoConferenciaDocumentacao : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RecebimentoConferenciaDocumentacao(QWidget* parent = nullptr);
    ~TF_RecebimentoConferenciaDocumentacao() override;

    // Decides whether the check is needed, shows the screen modally when it
    // is, and leaves the answer in inserir_recebimento().
    void ConferirAssinatura(qint64 idOrdemCompraGado);
    // Run first inside the store's transaction (the order's guard): it
    // refuses by raising.
    void setGuarda(std::function<void()> guarda) { m_guarda = std::move(guarda); }
    // The order's most recent check (greatest DATA_CONFERENCIA); null when
    // it has none.
    static QVariant UltimaConferenciaAssinatura(qint64 idOrdemCompraGado);

    // The receipt may be created.
    bool inserir_recebimento() const { return m_inserirRecebimento; }
    // The documents were accepted, or the order's lots were moved to a
    // destination that needs no check.
    bool documentacao_aceita() const { return m_documentacaoAceita; }
    // The order's destination requires the check.
    bool conferencia_exigida() const { return m_conferenciaExigida; }
    // Key of the check stored by "Confirmar"; null until it committed.
    QVariant id_recebimento_gado_assinatura() const { return m_idConferencia; }

    // The check record being entered.
    Dataset* Q_RECEBIMENTO_GADO_ASSINATURA() const { return m_assinatura; }

    void SpeedButton1Click(); // "&Confirmar"
    void SpeedButton2Click(); // "C&ancelar"
    void SpeedButton3Click(); // "&Visualizar Cartão de Assinatura"
    void DBCheckBox1Click();

protected:
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    void retranslateUi() override;

private:
    std::function<void()> m_guarda;
    void habilitaMotivo();
    // The lots of the order moved to the next destination by priority that
    // needs no check; false when there is none.
    bool rebaixaProcedencia();
    void grava();

    std::unique_ptr<Ui::TF_RecebimentoConferenciaDocumentacao> ui;
    Dataset* m_assinatura = nullptr;
    TDataSource* m_dsAssinatura = nullptr;
    Dataset* m_motivo = nullptr;
    TCheckCPF m_checkCpf;
    QAction* m_visualizar = nullptr;

    qint64 m_idOrdem = 0;
    QVariant m_idCartao;
    QVariant m_idDestino;
    int m_rebaixa = 0;
    qint64 m_prioridade = 0;
    bool m_inserirRecebimento = false;
    bool m_documentacaoAceita = false;
    bool m_conferenciaExigida = false;
    QVariant m_idConferencia;
};
