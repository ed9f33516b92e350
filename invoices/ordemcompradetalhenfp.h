#pragma once
// One fiscal document that came with a load of cattle bought on a purchase
// order: usually the producer's invoice (NFP), or an electronic invoice
// (NF-e, checked against its access key), a model-1 invoice, a single-sale
// invoice or an animal transit guide (GTA). It holds the header, the items
// (tab "Itens", edited by TF_OrdemCompraDetalheNFPItem) and the sanitary
// certificates (tab "Atestados Sanitários", written row by row). Where the
// company's country code is 5860 the printed stamp (timbrado) of the
// invoice is checked too.
//
// The screen edits its own query, Q_NotaFiscal() (notafiscal::criaNotaFiscal).
// How a caller opens it:
//
//   auto* nfp = new TF_OrdemCompraDetalheNFP(parent); // F_OrdemCompraDetalheNFP
//   nfp->SetCodigo_Empresa(empresa);
//   // a new invoice
//   nfp->SetId_Ordem_Compra_Gado(ordem);
//   nfp->SetCodigo_Pecuarista(codigoPecuarista);
//   nfp->SetData_Emissao(dataEmissao);
//   nfp->SetId_Recebimento_Gado(0);          // 0: an invoice of the whole order
//   nfp->SetUf_Propriedade(uf);
//   nfp->SetId_Propriedade_Rural(propriedade);
//   nfp->NovoRegistro(nfp->Q_NotaFiscal());
//   // or an existing one (the order is needed for the settlement lock)
//   nfp->SetId_Ordem_Compra_Gado(ordem);
//   nfp->SetId_Nota_Fiscal_Produtor(id);
//   nfp->AlteraRegistro(nfp->Q_NotaFiscal());
//   // or deleting one
//   nfp->AbreNotaFiscal(id);
//   nfp->ExcluiRegistro(nfp->Q_NotaFiscal(), true);
//   delete nfp;                              // also when a step threw
//
// Changing an existing invoice starts as an insert into the empty query:
// the new-invoice defaults run once (and their messages may stop the
// opening) before FormShow reloads the stored invoice.
#include "db/core/decimal.h"
#include "forms/base/detailgrid5.h"

#include <QAbstractItemView> // PopupMenu2Grid() converts its pointer inline

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class Dataset;
class DatasetModel;
class QAction;
class BlocoGta;

namespace Ui {
class TF_OrdemCompraDetalheNFP;
}

class TF_OrdemCompraDetalheNFP : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheNFP(QWidget* parent = nullptr);
    ~TF_OrdemCompraDetalheNFP() override;

    // --- The caller's context, given before the screen opens -----------------
    void SetCodigo_Empresa(int codigo) { m_codigoEmpresa = codigo; }
    void SetId_Ordem_Compra_Gado(qint64 id) { m_idOrdemCompraGado = id; }
    // The order's producer code (entity code); 0 for none.
    void SetCodigo_Pecuarista(qint64 codigo) { m_codigoPecuaristaOrdem = codigo; }
    void SetId_Propriedade_Rural(qint64 id) { m_idPropriedadeRural = id; }
    void SetData_Emissao(const QDateTime& data) { m_dataEmissao = data; }
    // The state of the order's property: inside or outside the company's
    // state chooses the operation nature of a new invoice.
    void SetUf_Propriedade(const QString& uf) { m_ufPropriedade = uf; }
    // The receipt the invoice belongs to; 0 for the whole order. Also the
    // receipt whose animals "&Gerar Itens " turns into items.
    void SetId_Recebimento_Gado(qint64 id) { m_idRecebimentoGado = id; }
    // The invoice to open; 0 for a new one (set to the new invoice's id).
    void SetId_Nota_Fiscal_Produtor(qint64 id) { m_idNotaFiscalProdutor = id; }
    // What a write of the invoice is, for the order's guard.
    enum class EscritaNota { Inclui, Altera, Exclui };
    // Called first inside every write of the invoice, its items and its
    // certificates (in the write's transaction); it refuses by raising.
    void SetGuarda(std::function<void(EscritaNota)> guarda) { m_guarda = std::move(guarda); }

    int CODIGO_EMPRESA() const { return m_codigoEmpresa; }
    qint64 ID_ORDEM_COMPRA_GADO() const { return m_idOrdemCompraGado; }
    qint64 ID_RECEBIMENTO_GADO() const { return m_idRecebimentoGado; }
    qint64 ID_NOTA_FISCAL_PRODUTOR() const { return m_idNotaFiscalProdutor; }

    // --- Queries -------------------------------------------------------------
    Dataset* Q_NotaFiscal() const { return m_notaFiscal; }
    Dataset* Q_ItemNotaFiscal() const { return m_itemNotaFiscal; }
    Dataset* Q_AtestadoSanitario() const { return m_atestadoSanitario; }
    // Reopens Q_NotaFiscal on one invoice (the delete protocol above).
    void AbreNotaFiscal(qint64 idNotaFiscalProdutor);

    // --- Used by the item screen and by callers ----------------------------
    // Whether the current invoice's operation is taxed (tax type 1) for its
    // property's region and the company's ICMS group.
    bool VerificaTributacao();
    // value x rate / 100, truncated (not rounded) to cents, as the plant's
    // database computes ICMS: 1,234.75 at 12 % is 148.17.
    static Decimal Valor_ICMS(const Decimal& aliquota, const Decimal& valor);
    // The totals check: an invoice with items whose stored total differs
    // from their sum is refused with a message (silent abort). With
    // apenasAvisa the message is shown and nothing is refused.
    void validaValoresNota(qint64 idNotaFiscalProdutor, bool apenasAvisa = false);
    // The order's settlement with the producer is closed: the invoice can
    // only be looked at.
    bool NotaBloqueada() const { return m_bloqueada; }
    // Whether the operation-nature box takes input (false on a locked
    // invoice): the item screen asks it.
    bool NaturezaEditavel() const;

    // The invoice header's totals from its items (after an item is posted):
    // sums of totals, bases and ICMS, the last item's rate; the header is
    // saved (its checks run) and edited again.
    void AtualizaTotaisNota();

    enum AcaoItem { IncluiItem, AlteraItem, ExcluiItem };
    // The item buttons, their menu items and the grid's double-click.
    void SpeedButton14Click(AcaoItem acao);
    // "&Gerar Itens ": the items of what was received, when the company
    // generates them and the invoice has none.
    void SpeedButton7Click();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(QCloseEvent* e) override;
    void B_NovoClick() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void OnCommit(int operacao) override;

private:
    void Q_NotaFiscalAfterInsert();
    void Q_NotaFiscalBeforePost();
    void Q_NotaFiscalBeforeDelete();
    void Q_ItemNotaFiscalAfterInsert();
    void Q_AtestadoSanitarioAfterInsert();
    void Q_AtestadoSanitarioBeforePost();

    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit7Exit();
    void DBLookupComboBox1CloseUp();
    void DBETimbradoExit();
    void SpeedButton2Click(); // certificate: add
    void SpeedButton4Click(); // modify
    void SpeedButton5Click(); // save
    void SpeedButton6Click(); // delete
    void editaAtestados(bool permite);
    void acaoMenuGrade(QAction* acao);

    // The screen's parts switched on or off by the settlement lock.
    void aplicaBloqueio(bool bloqueada);
    void pintaCaixa(QWidget* caixa, bool editavel);
    void habilitaChaveAcesso(bool habilita);
    void reabre(Dataset* q, qint64 idNota);
    // Puts Q_NotaFiscal back into edit state (after a save or a refusal).
    void editaNota();
    // Saves the header when it is being edited, and edits it again.
    void gravaCabecalho();
    // After the item screen is gone: what it left unsaved is dropped, and
    // header totals raised for an item that was never stored go back to
    // what the database holds.
    void descartaItensNaoGravados();

    struct Timbrado {
        QVariant id;
        QVariant validade;
    };
    std::optional<Timbrado> buscaTimbrado(const QVariant& numero) const;
    QVariant idEntidade() const;

    std::unique_ptr<Ui::TF_OrdemCompraDetalheNFP> ui;
    Dataset* m_notaFiscal = nullptr;
    Dataset* m_modeloDocumentoFiscal = nullptr;
    Dataset* m_atestadoSanitario = nullptr;
    Dataset* m_itemNotaFiscal = nullptr;
    DatasetModel* m_dsAtestado = nullptr;
    DatasetModel* m_dsItem = nullptr;
    QAction* m_grava2 = nullptr; // the certificate grid's "Grava"
    BlocoGta* m_gta = nullptr;   // the transit permit's tab

    int m_codigoEmpresa = 0;
    qint64 m_idOrdemCompraGado = 0;
    qint64 m_codigoPecuaristaOrdem = 0;
    qint64 m_idPropriedadeRural = 0;
    QDateTime m_dataEmissao;
    QString m_ufPropriedade;
    qint64 m_idRecebimentoGado = 0;
    qint64 m_idNotaFiscalProdutor = 0;
    std::function<void(EscritaNota)> m_guarda;
    void guarda(EscritaNota escrita) const
    {
        if (m_guarda)
            m_guarda(escrita);
    }
    // The producer code in the box when the user entered it.
    qint64 vPecuaristaOld = 0;
    QWidget* m_caixaPecuarista = nullptr; // DBEdit2
    bool m_bloqueada = false;
    bool m_timbrado = false;
    int m_itensParametro = 0; // itens_recebido_automatico of the company
};

// The open producer invoice screen (the item screen reaches it here).
extern TF_OrdemCompraDetalheNFP* F_OrdemCompraDetalheNFP;
