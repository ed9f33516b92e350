#pragma once
// The receiving of one purchase order of cattle: the order's header (the
// receiving list's current row), a head-count box, and three tabs: the truck
// weighings ("Pesagem"), the receipts ("Recebimento": one per truck that
// arrived with animals) and the producer invoices ("Notas Fiscais"). A
// toolbar button closes or reopens the receiving of the whole order.
//
// The screen has no editors of its own. The screens it opens edit its
// queries in place, so the defaults and checks of receipts and weighings
// live here and run whenever one of those screens inserts or saves:
//
//   receipt record      NovoRegistro / AlteraRegistro / ExcluiRegistro over
//                       Q_Recebimento(); its editors bind to DS_Recebimento
//   truck weighing      the same over Q_Pesagem()
//   producer invoice    its own query, given its context through its setters
//   document check      ConferirAssinatura(order), then inserir_recebimento
//   closing             B_FecharRecebimentoClick, FecharReabrirRecebimento,
//                       ValidaRecebimentoIntegracao
//
// Those screens live in their own sources; each plugs in through one of the
// registered functions of TF_RecebimentoGadoDetalhe::Telas (below). A command
// whose screen is not registered opens nothing (a delete still deletes, with
// the base form's confirmation).
//
// The screen reads the list that opened it (its current order row, its
// production line and scale parameters) through Lista(), never through the
// module-wide reference: with two lists open, each order screen works on its
// own list.
#include "forms/base/detailgrid5.h"

#include <QAbstractItemView>

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>

class Dataset;
class DatasetModel;
class TImpressoraTexto;
class QMenu;
class QPushButton;
class QTabWidget;
class TDataSource;
class TF_RecebimentoGado;

namespace Ui {
class TF_RecebimentoGadoDetalhe;
}

// The producer invoice screen as the invoices tab drives it: its setters, in
// the names that screen gives them, its own invoice query and the base
// form's operations on it. adaptaTelaNotaProdutor<T>() builds one over any
// screen class with those members.
class TelaNotaProdutor {
public:
    virtual ~TelaNotaProdutor() = default;
    virtual void SetCodigo_Empresa(int codigo) = 0;
    virtual void SetId_Ordem_Compra_Gado(qint64 id) = 0;
    virtual void SetCodigo_Pecuarista(qint64 codigo) = 0;
    virtual void SetData_Emissao(const QDateTime& data) = 0;
    virtual void SetId_Recebimento_Gado(qint64 id) = 0;
    virtual void SetUf_Propriedade(const QString& uf) = 0;
    virtual void SetId_Propriedade_Rural(qint64 id) = 0;
    virtual void SetId_Nota_Fiscal_Produtor(qint64 id) = 0;
    // The screen's own invoice query, and reopening it on one invoice.
    virtual Dataset* Q_NotaFiscal() = 0;
    virtual void AbreNotaFiscal(qint64 idNotaFiscalProdutor) = 0;
    // The screen itself (NovoRegistro / AlteraRegistro / ExcluiRegistro).
    virtual TF_DetailGrid5& Tela() = 0;
};

template <class T>
class TelaNotaProdutorDe : public TelaNotaProdutor {
public:
    explicit TelaNotaProdutorDe(QWidget* dono) : m_tela(new T(dono)) {}
    ~TelaNotaProdutorDe() override { delete m_tela; }
    void SetCodigo_Empresa(int v) override { m_tela->SetCodigo_Empresa(v); }
    void SetId_Ordem_Compra_Gado(qint64 v) override { m_tela->SetId_Ordem_Compra_Gado(v); }
    void SetCodigo_Pecuarista(qint64 v) override { m_tela->SetCodigo_Pecuarista(v); }
    void SetData_Emissao(const QDateTime& v) override { m_tela->SetData_Emissao(v); }
    void SetId_Recebimento_Gado(qint64 v) override { m_tela->SetId_Recebimento_Gado(v); }
    void SetUf_Propriedade(const QString& v) override { m_tela->SetUf_Propriedade(v); }
    void SetId_Propriedade_Rural(qint64 v) override { m_tela->SetId_Propriedade_Rural(v); }
    void SetId_Nota_Fiscal_Produtor(qint64 v) override { m_tela->SetId_Nota_Fiscal_Produtor(v); }
    Dataset* Q_NotaFiscal() override { return m_tela->Q_NotaFiscal(); }
    void AbreNotaFiscal(qint64 id) override { m_tela->AbreNotaFiscal(id); }
    TF_DetailGrid5& Tela() override { return *m_tela; }

private:
    T* m_tela;
};

template <class T>
std::unique_ptr<TelaNotaProdutor> adaptaTelaNotaProdutor(QWidget* dono)
{
    return std::make_unique<TelaNotaProdutorDe<T>>(dono);
}

// What the receipt checks use of the receipt record screen that is saving:
// the editors they focus and the travel-time box they fill. The receipt
// screen sets itself with setEditoresRecebimento while it is open.
class EditoresRecebimento {
public:
    virtual ~EditoresRecebimento() = default;
    virtual QWidget* EditorPecuarista() const { return nullptr; }
    virtual QWidget* EditorPropriedade() const { return nullptr; }
    virtual QWidget* EditorDataEmissao() const { return nullptr; }
    virtual QWidget* EditorDataEmbarque() const { return nullptr; }
    virtual QWidget* EditorChegada() const { return nullptr; }
    // Whether the second travel-time field (bound to TEMPO) is shown, and
    // the travel-time editor bound to TEMPO_VIAGEM.
    virtual bool MostraTempo() const { return false; }
    virtual void setTempoViagem(const QString& /*tempo*/) {}
};

class TF_RecebimentoGadoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Created once by the receiving list, owned by it.
    explicit TF_RecebimentoGadoDetalhe(TF_RecebimentoGado* lista);
    // FormDestroy.
    ~TF_RecebimentoGadoDetalhe() override;

    // --- Where the later screens plug in ---------------------------------------
    // Each is set once by the screen that provides it (at module start-up or
    // by a test); empty means the command's screen does not exist.
    struct Telas {
        // The receipt record: a detail screen the command runs NovoRegistro,
        // AlteraRegistro or ExcluiRegistro of, over Q_Recebimento().
        static std::function<std::unique_ptr<TF_DetailGrid5>(TF_RecebimentoGadoDetalhe& dono)> Recebimento;
        // The truck weighing: the same over Q_Pesagem().
        static std::function<std::unique_ptr<TF_DetailGrid5>(TF_RecebimentoGadoDetalhe& dono)> Pesagem;
        // The producer invoice (see TelaNotaProdutor; adaptaTelaNotaProdutor).
        static std::function<std::unique_ptr<TelaNotaProdutor>(TF_RecebimentoGadoDetalhe& dono)> NotaProdutor;
        // The document check: ConferirAssinatura with the order number; the
        // answer is its inserir_recebimento flag. Unset: the receipt goes on.
        static std::function<bool(TF_RecebimentoGadoDetalhe& dono, qint64 idOrdemCompraGado)> ConferirAssinatura;
        // The close/reopen command (B_FecharRecebimentoClick). It calls
        // FecharReabrirRecebimento and ValidaRecebimentoIntegracao of the
        // screen and runs its own transaction on Q_Transacao()'s session.
        static std::function<void(TF_RecebimentoGadoDetalhe& dono)> FecharRecebimento;
    };

    // --- The opening list and its row ------------------------------------------
    TF_RecebimentoGado* Lista() const { return m_lista; }
    // The order number ("Número Ordem Compra" of the list's row); 0 without one.
    qint64 IdOrdemCompraGado() const;
    // The company of the list's selected production line.
    int CodigoEmpresa() const;
    // A column of the list's current order row (null when absent).
    QVariant Ordem(const QString& campo) const;

    // Shows the order of the list's current row modally; the list refreshes
    // its totals when this returns.
    void MostraOrdem();

    // --- Queries the later screens use -----------------------------------------
    Dataset* Q_Recebimento() const { return m_recebimento; }
    TDataSource* DS_Recebimento() const { return m_dsRecebimento; }
    Dataset* Q_Total_Recebimento() const { return m_totalRecebimento; }
    Dataset* Q_Consulta_Acerto() const { return m_consultaAcerto; }
    Dataset* Q_Parametro() const { return m_parametro; }
    Dataset* Q_VerificaSituacao() const { return m_verificaSituacao; }
    Dataset* Q_Transacao() const { return m_transacao; }
    Dataset* Q_Pesagem() const { return m_pesagem; }
    TDataSource* DS_Pesagem() const { return m_dsPesagem; }
    Dataset* Q_NotaFiscal() const { return m_notaFiscal; }
    Dataset* Q_TotalNota() const { return m_totalNota; }

    // A column of Q_Parametro's row as a whole number (0 when null or absent).
    int Parametro(const char* coluna) const;

    // A closed slaughter lot exists for the order.
    bool VerificaExisteEscalaAbate() const;
    // The order's receipts are closed ('F') or reopened ('R') by the
    // database procedure; the screen's mode follows. Throws what the
    // procedure throws, leaving the mode as it was.
    void FecharReabrirRecebimento(qint64 idOrdemCompraGado, QChar operacao);
    // Refuses (error message, silent abort) reopening an order whose first
    // receipt came from the integration API.
    void ValidaRecebimentoIntegracao(qint64 idOrdemCompraGado);
    // The close/reopen mode: true while the receiving is open ("&Fechar").
    bool RecebimentoAberto() const { return m_aberto; }
    void AplicaModo(bool aberto);

    // Writes the receipt's own weighing record (pesagem_recebimento zero)
    // with the receipt's plate, state, kilometres, driver and remark, inside
    // the caller's transaction. Run by the receipt checks once every other
    // check has passed; a receipt screen that stores the weighing earlier
    // calls it inside the receipt's transaction.
    void GravaPesagemRecebimento();

    // The receipt record screen that is saving, for the checks' focus and
    // travel-time box (null when none).
    void setEditoresRecebimento(EditoresRecebimento* editores) { m_editores = editores; }

    // The travel time "HH:MM" between embarkation and arrival.
    static QString TempoViagem(const QDateTime& chegada, const QDateTime& embarque);

    // --- Handlers (buttons, menus, grids) ---------------------------------------
    void SpeedButton5Click(); // include receipt
    void SpeedButton6Click(); // change receipt
    void SpeedButton7Click(); // delete receipt
    void DBGrid3DblClick();
    enum ComandoNota { IncluiNota, AlteraNota, ExcluiNota };
    void SpeedButton11Click(ComandoNota comando);
    enum ComandoPesagem { IncluiPesagem, AlteraPesagem, ExcluiPesagem };
    void b_IncluiPesagemClick(ComandoPesagem comando);
    void b_ImprimeTicketClick();
    void B_FecharRecebimentoClick();
    void PageControl1Change();

    // The supplies-entry refusal of an invoice delete: an entry note that
    // references the invoice stops it with the error dialog.
    void VerificaNotaEntrada(qint64 idNotaFiscalProdutor);

    // The last weighing ticket's job, as it was laid out (null before the
    // first).
    const TImpressoraTexto* Ticket() const { return m_ticket.get(); }

    // Reads the head-count box's figures again.
    void AtualizaCabecas();

    // The toolbar's close/reopen button and the context menus' items.
    QAction* B_FecharRecebimento() const { return m_fecharRecebimento; }
    QMenu* PopupMenu_Recebimento() const { return PopupMenu2(); }
    QMenu* PopupMenu_NotaFiscal() const { return m_popupNota; }
    QAction* Adiciona4() const { return m_adiciona4; }
    QAction* Modifica4() const { return m_modifica4; }
    QAction* Exclui4() const { return m_exclui4; }

protected:
    void FormCreate() override;
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Q_RecebimentoAfterOpen();
    void Q_RecebimentoAfterInsert();
    void Q_RecebimentoBeforePost();
    void Q_Total_RecebimentoAfterOpen();
    void Q_NotaFiscalAfterOpen();
    void Q_TotalNotaAfterOpen();
    void Q_PesagemAfterOpen();
    void Q_PesagemAfterInsert();
    void Q_PesagemAfterScroll();

    // The checks of Q_RecebimentoBeforePost, in their order.
    void verificaPropriedadeDoPecuarista(Dataset& q);
    void verificaTransportadoraEMotorista(Dataset& q);
    void verificaFornecedorDiferente(Dataset& q);
    void verificaVeiculo(Dataset& q);
    void verificaDatas(Dataset& q);
    void calculaTempoViagem(Dataset& q);
    // Whether the weighings query holds a change of the receipt's weighing
    // record not written yet.
    bool pesagemPendente(const QVariant& idPesagem) const;

    void reabre(Dataset* q, const QString& param, const QVariant& valor);
    void reabrePesagem(qint64 idPesagem);
    void estadoTicket();
    void habilitaMenus(bool habilita);
    void ligaGrade(QAbstractItemView* grade, QMenu* menu);
    // Focuses an editor of the receipt screen when it can take the focus.
    void foca(QWidget* (EditoresRecebimento::*editor)() const) const;
    // A warning box: the message box titled "Atenção" with the warning icon.
    [[noreturn]] void recusa(const QString& texto) const;

    std::unique_ptr<Ui::TF_RecebimentoGadoDetalhe> ui;
    TF_RecebimentoGado* m_lista;

    Dataset* m_recebimento = nullptr;
    Dataset* m_totalRecebimento = nullptr;
    Dataset* m_consultaAcerto = nullptr;
    Dataset* m_parametro = nullptr;
    Dataset* m_verificaSituacao = nullptr;
    Dataset* m_transacao = nullptr;
    Dataset* m_pesagem = nullptr;
    Dataset* m_notaFiscal = nullptr;
    Dataset* m_totalNota = nullptr;
    Dataset* m_notaEntradaParametro = nullptr;
    TDataSource* m_dsRecebimento = nullptr;
    TDataSource* m_dsPesagem = nullptr;
    TDataSource* m_dsTotalRecebimento = nullptr;
    TDataSource* m_dsTotalNota = nullptr;
    DatasetModel* m_mRecebimento = nullptr;
    DatasetModel* m_mPesagem = nullptr;
    DatasetModel* m_mNotaFiscal = nullptr;

    QAction* m_fecharRecebimento = nullptr;
    QMenu* m_popupNota = nullptr;
    QAction* m_adiciona4 = nullptr;
    QAction* m_modifica4 = nullptr;
    QAction* m_exclui4 = nullptr;
    QList<QPair<QAbstractItemView*, QMenu*>> m_gradesMenu;

    std::unique_ptr<TImpressoraTexto> m_ticket;
    EditoresRecebimento* m_editores = nullptr;
    bool m_aberto = true;
    // A closed slaughter lot for the order: -1 not asked yet this showing.
    int m_escalaFechada = -1;
};

// The order receiving screen while it shows an order (null otherwise), for
// the screens opened from it.
extern TF_RecebimentoGadoDetalhe* F_RecebimentoGadoDetalhe;
