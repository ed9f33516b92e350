#pragma once
// The truck weighing of an order: one row of the order screen's Q_Pesagem
// (TALMO_PEC.PESAGEM_GADO) with its transport data, the gross weight and the
// tare with their dates and hours, the net weight and the weigher. Each
// weight comes from the live scale (the last stable reading), from the
// weighbridge file when the configuration names one, from a weighing of the
// plant's general register, or is typed; where it came from is kept as its
// evidence, written with the row.
//
// Opened by the order screen's weighings tab through
// TF_RecebimentoGadoDetalhe::Telas::Pesagem; the row is saved by the detail
// form's save.
#include "forms/base/detailgrid5.h"
#include "receiving/evidenciapesagem.h"

#include <QDateTime>
#include <QPointer>
#include <QVariant>
#include <memory>
#include <optional>

namespace Ui {
class TF_RecebimentoGadoDetalhePesagem;
}
class LeituraBalanca;
class LeiturasPesagem;
class QLabel;
class OrdemRecebimento;

class TF_RecebimentoGadoDetalhePesagem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // pai: the window it is shown over; dono: the order whose Q_Pesagem it
    // edits in place.
    TF_RecebimentoGadoDetalhePesagem(QWidget* pai, OrdemRecebimento& dono);
    ~TF_RecebimentoGadoDetalhePesagem() override;

    // The reading cycle of the open screen (Numero(), TextoNumero()).
    LeituraBalanca* Leitura() const { return m_leitura; }
    // The server's time when the screen was shown (the TOLEDO hour).
    const QDateTime& Data() const { return m_data; }
    // The weighbridge file of the configuration; null: the scale is used.
    const QVariant& arquivo_balancao() const { return m_arquivo; }
    QLabel* lblPesoBruto() const;
    LeiturasPesagem* Leituras() const;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    void retranslateUi() override;
    void OnCommit(int operacao) override;

private:
    enum class Peso { Bruto, Tara };
    void b_PesoBrutoClick();
    void b_TaraClick();
    void lePeso(Peso peso);
    void b_PesagemClick();
    void b_ConfiguracaoClick();
    void DBNumEdit1Exit();
    void DBNumEdit2Exit();
    // Net = gross - tare, and a weight typed into its box noted as typed.
    void pesoDigitado(const QString& campo, TipoEvidencia tipo);
    // Puts the row into edit mode for the buttons (nothing in read-only mode).
    bool editando();
    EvidenciaPesagem& evidencia();
    void lembraPesos();

    OrdemRecebimento& m_dono;
    std::unique_ptr<Ui::TF_RecebimentoGadoDetalhePesagem> ui;
    LeituraBalanca* m_leitura = nullptr;
    QAction* m_configurar = nullptr;
    QVariant m_arquivo;
    QDateTime m_data;
    // The weights as last shown, read or copied: a different value found on
    // leaving a weight box was typed.
    QVariant m_brutoConhecido, m_taraConhecida;
    bool m_leituraMostrada = false;
};
