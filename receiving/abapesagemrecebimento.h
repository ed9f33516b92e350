#pragma once
// The truck weighing tab ("Pesagem") of the receipt record: gross weight,
// tare and net weight of the receipt's truck, the remark, and the weighing
// ticket.
//
// Its edits are bound to the order screen's weighing row (DS_Pesagem, the
// receipt's weighing, which the receipt screen puts into insert or edit) and
// receipt row (DS_Recebimento); the tab writes into those rows and the
// receipt screen saves them. A weight comes from the scale's last stable
// reading, from the weighbridge program's file (configuration value
// arquivo_balancao), from a general weighing of the weighbridge copied with
// " Pesagem", or is typed; each stored weight is noted with where it came
// from and the evidence row is written with the weighing row (the
// "Leituras" list shows the rows of the weighing).
#include "db/core/decimal.h"
#include "receiving/pecasrecebimento.h"

#include <QDateTime>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class Dataset;
class EvidenciaPesagem;
class QAction;
class TImpressoraTexto;
class OrdemRecebimento;
class ItensRecebimento;

namespace Ui {
class TF_AbaPesagemRecebimento;
}

class TF_AbaPesagemRecebimento : public QWidget, public AbaPesagem {
    Q_OBJECT
public:
    TF_AbaPesagemRecebimento(QWidget* pagina, OrdemRecebimento& ordem, ItensRecebimento& itens);
    ~TF_AbaPesagemRecebimento() override;

    // --- AbaPesagem ------------------------------------------------------------
    void PreparaBalanca(bool abaVisivel) override;
    void FechaBalanca() override;
    void setEditavel(bool editavel) override;
    void setEditorDataEmissao(QWidget* editor) override { m_editorDataEmissao = editor; }
    void setConfigurar(QAction* configurar) override;
    LeituraBalanca* Leitura() const override { return m_leitura; }

    // --- Handlers ------------------------------------------------------------------
    void b_PesoBrutoClick();
    void b_TaraClick();
    void b_PesagemClick();
    void DBNumEdit1Exit();
    void DBNumEdit2Exit();
    void SpeedButton8Click();
    void b_ConfiguracaoClick();

    // The configuration value read when the scale was prepared (null: the
    // scale, not a weighbridge file).
    const QVariant& arquivo_balancao() const { return m_arquivoBalancao; }
    // The server time taken when the scale was prepared.
    const QDateTime& Data() const { return m_data; }
    // The pen weighings of the receipt, opened by the ticket in layout B.
    Dataset* Q_PesagemCurral() const { return m_pesagemCurral; }
    // The last ticket's job, as it was laid out (null before the first).
    const TImpressoraTexto* Ticket() const { return m_ticket.get(); }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Peso { Bruto, Tara };
    // Gross weight or tare into the weighing row, with its date, hour, net
    // weight and weigher.
    void lePeso(Peso qual);
    // Leaving a weight edit: a typed weight is noted as typed, the net
    // weight follows.
    void saiPeso(Peso qual);
    // The evidence of the weights stored into the order's weighing rows,
    // written with those rows.
    EvidenciaPesagem& evidencia() const;
    // The "Leituras" list on the weighing row shown.
    void mostraLeituras();
    // The weighing row ready to take values (edit started when browsed);
    // false when there is none.
    bool pesagemEditavel() const;
    void retranslateUi();

    std::unique_ptr<Ui::TF_AbaPesagemRecebimento> ui;
    OrdemRecebimento& m_ordem;
    QPointer<ItensRecebimento> m_itens;
    LeituraBalanca* m_leitura;
    Dataset* m_ticketQuery;
    Dataset* m_pesagemCurral;
    QPointer<QAction> m_configurar;
    QMetaObject::Connection m_ligacaoConfigurar;
    QWidget* m_editorDataEmissao = nullptr;
    QVariant m_arquivoBalancao;
    QDateTime m_data;
    bool m_pesoMostrado = false;
    bool m_brutoDigitado = false;
    bool m_taraDigitado = false;
    std::unique_ptr<TImpressoraTexto> m_ticket;
};
