#pragma once
// The receiving of one purchase order of cattle: the order's header (the
// receiving list's current row), a head-count box, and three tabs: the truck
// weighings ("Pesagem"), the receipts ("Recebimento": one per truck that
// arrived with animals) and the producer invoices ("Notas Fiscais"). A
// toolbar button closes or reopens the receiving of the whole order.
//
// The screen has no editors of its own and holds no data of its own: the
// order's queries, their defaults and checks, the mode and the closing live
// in its OrdemRecebimento (Ordem()), which every screen it opens shares:
//
//   receipt record      NovoRegistro / AlteraRegistro / ExcluiRegistro over
//                       Ordem().Q_Recebimento(); its editors bind to
//                       Ordem().DS_Recebimento()
//   truck weighing      the same over Ordem().Q_Pesagem()
//   producer invoice    its own query, given its context through its setters
//                       and the order's guard
//   document check      ConferirAssinatura(order), then inserir_recebimento
//   closing             B_FecharRecebimentoClick -> Ordem().FecharReabrir()
//
// Those screens live in their own sources; each plugs in through one of the
// registered functions of TF_RecebimentoGadoDetalhe::Telas (below). A command
// whose screen is not registered opens nothing (a delete still deletes, with
// the base form's confirmation).
//
// The order reads the list that opened it (its current order row, its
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
class OrdemRecebimento;
class PainelGta;
class QLabel;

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
    // The order's guard, run first inside every write of the invoice.
    virtual void SetGuarda(OrdemRecebimento& /*ordem*/) { }
};

// The order's guard for one write of an invoice screen (inclui, altera,
// exclui: 0, 1, 2).
void guardaNota(OrdemRecebimento& ordem, int escrita);

template <class T> class TelaNotaProdutorDe : public TelaNotaProdutor {
public:
    explicit TelaNotaProdutorDe(QWidget* dono) : m_tela(new T(dono)) { }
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
    void SetGuarda(OrdemRecebimento& ordem) override
    {
        if constexpr (requires { typename T::EscritaNota; })
            m_tela->SetGuarda([&ordem](typename T::EscritaNota e) { guardaNota(ordem, int(e)); });
    }

private:
    T* m_tela;
};

template <class T> std::unique_ptr<TelaNotaProdutor> adaptaTelaNotaProdutor(QWidget* dono)
{
    return std::make_unique<TelaNotaProdutorDe<T>>(dono);
}

class TF_RecebimentoGadoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Created once by the receiving list, owned by it.
    explicit TF_RecebimentoGadoDetalhe(TF_RecebimentoGado* lista);
    // FormDestroy.
    ~TF_RecebimentoGadoDetalhe() override;

    // The transit permit panel beside the head-count box (hidden while the
    // company has every permit rule off).
    PainelGta* Painel_Gta() const { return m_painelGta; }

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
        // order and runs its own transaction on Q_Transacao()'s session.
        static std::function<void(TF_RecebimentoGadoDetalhe& dono)> FecharRecebimento;
    };

    // --- The order ------------------------------------------------------------
    TF_RecebimentoGado* Lista() const { return m_lista; }
    // The order's data, rules, mode and locks, shared with every screen
    // opened from this one.
    OrdemRecebimento& Ordem() const { return *m_ordem; }
    // The order number ("Número Ordem Compra" of the list's row); 0 without one.
    qint64 IdOrdemCompraGado() const;

    // Shows the order of the list's current row modally; the list refreshes
    // its totals when this returns.
    void MostraOrdem();

    // The line beside the header saying which lock applies (empty: none).
    QString TextoTrava() const;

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
    // The order's mode and locks on the screen's controls (FormShow's
    // steps 5 to 8 and the close/reopen mode).
    void aplicaTravas();
    void estadoTicket();
    void habilitaMenus(bool habilita);
    void ligaGrade(QAbstractItemView* grade, QMenu* menu);

    std::unique_ptr<Ui::TF_RecebimentoGadoDetalhe> ui;
    TF_RecebimentoGado* m_lista;

    OrdemRecebimento* m_ordem = nullptr;
    PainelGta* m_painelGta = nullptr;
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
    QLabel* m_textoTrava = nullptr;
    bool m_mostrando = false;
};

// The order receiving screen while it shows an order (null otherwise), for
// the screens opened from it.
extern TF_RecebimentoGadoDetalhe* F_RecebimentoGadoDetalhe;
