#pragma once
// Animal weighing into pens: one receipt item (one species and breed of one
// truck) weighed in groups. Each confirmed group is one row of
// TALMO_PEC.LOTE_ABATE_PESAGEM (pen number, heads, net weight, tare, manual
// or scale, kind of weighing); the item's head count follows the weighings.
// The pens that hold the item's animals are listed below with their remarks,
// tracking flag and status.
//
// The screen edits the receipt screen's item query in place (its new-item
// defaults and species check run on every save) and reads that screen's
// employee permissions. Every weighing write, edit and reversal stores the
// item's head count in the same transaction, so the weighings and the
// quantity never disagree, whatever the user answers when closing.
#include "db/core/decimal.h"
#include "db/dataset/dataset.h"
#include "forms/base/detailgrid5.h"
#include "receiving/evidenciapesagem.h"

#include <QAbstractItemView>
#include <QPointer>

#include <memory>
#include <optional>
#include <QColor>

class Dataset;
class DatasetModel;
class ItensRecebimento;
class LeituraBalanca;
class QLineEdit;
struct ResultadoLeitura;

namespace Ui {
class TF_RecebimentoGadoDetalheRecebimentoPesagem;
}

class TF_RecebimentoGadoDetalheRecebimentoPesagem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_RecebimentoGadoDetalheRecebimentoPesagem(QWidget* parent, ItensRecebimento& itens);
    // FormDestroy.
    ~TF_RecebimentoGadoDetalheRecebimentoPesagem() override;

    Dataset* Q_Pesagem() const { return m_pesagem; }
    Dataset* Q_LoteAbateCurral() const { return m_curral; }
    LeituraBalanca* Leitura() const { return m_leitura; }

    // The key of the item's last weighing (the largest: keys come from a
    // sequence); 0 when the item has none.
    qint64 ObterUltimaPesagemItemRecebimento(qint64 vIdItemRecebimentoGado) const;
    // The weighing's pen is already in a slaughter lot of the schedule.
    bool VerificarMontagemEscalaAbate(qint64 vIdLoteAbatePesagem) const;
    // A slaughter lot of the item's purchase order is released for invoicing.
    bool VerificarLotesLiberadosFaturamento(qint64 vIdItemRecebimentoGado) const;
    // Deletes the weighing (written at once with the item's head count).
    void EstornarUltimaPesagem(qint64 vIdLoteabatePesagem);
    // Appends the group typed on the screen to Q_Pesagem and stores it.
    void IncluirPesagem();

    // The handlers bound to the screen's buttons (tests and the keys reach
    // them the same way a click does).
    void B_ConfirmaClick();
    void SpeedButtonEstornaUltimaPesagemClick();
    void btnAlterarClick();

    // The item's head count as the database holds it after the last
    // weighing written here (-1 before the first).
    qint64 QuantidadeGravada() const { return m_quantidadeGravada; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    void B_SairClick() override;
    void B_GravaClick() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // F5 to F9; true when the key was used.
    bool FormKeyDown(int key);
    void CheckBoxManualClick();
    void NumEditTaraExit();
    void b_ConfiguracaoClick();
    void DBEdit1Exit();
    void DBEdit5Exit();

    void Q_PesagemAfterOpen();
    void Q_PesagemAfterInsert();
    void Q_PesagemBeforePost();
    void autorizaDigitado();
    void Q_PesagemAfterScroll();
    void Q_LoteAbateCurralAfterPost();

    // The evidence row of each weighing written (a new group, a grid edit,
    // a reversal), in the write's transaction.
    void RegistraEvidencia(Dataset::UpdateKind kind, const std::vector<QVariant>& valores);
    void MostraLeituras();
    void AbrePesagem();
    void AbreLoteAbateCurral();
    // Writes Q_Pesagem's pending change with the item's head count in one
    // transaction; on failure the change is dropped and the error goes on.
    void GravaPesagem();
    void AtualizaQuantidadeItem(qint64 quantidade);
    void BloqueiaEspecie();
    void AtualizaTotais();
    void ConfiguraBalanca();
    void ConectaBalanca();
    void TrataLeitura(const ResultadoLeitura& r);
    void mostraDisplays(const QString& bruto, const Decimal& liquido, bool estavel, std::optional<QColor> cor = {});
    // The weighing controls may write: the confirm button is enabled and
    // the user holds the right the write needs (insert for an item this
    // opening created, update otherwise). Refuses with the rights message.
    void verificaEscrita() const;
    bool pesagemDesativada() const;
    qint64 idItem() const;
    QString formataPeso(const Decimal& valor) const;
    static Decimal valorDe(const QLineEdit* caixa);
    static void poeValor(QLineEdit* caixa, const Decimal& valor, int casas);
    static void habilitaCaixa(QLineEdit* caixa, bool editavel);
    void RegistraEventos();

    std::unique_ptr<Ui::TF_RecebimentoGadoDetalheRecebimentoPesagem> ui;
    // The item's head count as the last weighing stored it (-1: none yet).
    qint64 m_quantidadeGravada = -1;
    ItensRecebimento& m_itens;
    Dataset* m_pesagem;
    DatasetModel* m_mPesagem;
    Dataset* m_curral;
    DatasetModel* m_mCurral;
    LeituraBalanca* m_leitura;
    QString m_local;         // the company's name of the pens
    bool m_itemNovo = false; // the item was inserted by this opening
    bool m_desativada = false;
    // The scale text of the stable reading now in the weight box (empty
    // while there is none), and where the group being stored came from.
    QString m_textoLeitura;
    OrigemEvidencia m_origem = OrigemEvidencia::SemLeitura;
    QString m_textoOrigem;
    // The typed weight's reason and authoriser, asked by the post.
    AutorizacaoDigitado m_autorizacao;
};
