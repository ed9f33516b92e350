#pragma once
// One purchase order of cattle being received: its receipts, truck
// weighings and producer invoices, the company's parameters, the rules that
// run on every insert and save of those rows, the order's close/reopen mode
// and locks, and the closing and reopening themselves.
//
// Every screen of the order (the order screen, the receipt record, the
// truck weighing, the receipt's weighing tab, the producer invoice, the
// items through ItensRecebimento) holds a reference to this object and
// nothing of one another: none of them writes another screen's dataset.
//
// The screens' locks follow what this object last read; the database has
// the last word. Every write of the order's data calls Guarda first, inside
// its transaction: it takes the order's lock (routines::travaOrdemCompra)
// and reads the order's states again, so a gate that opened the order
// before another gate closed it is refused instead of writing into a closed
// order.
#include "session/messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QVariant>

class Dataset;
class TDataSource;
class TF_RecebimentoGado;

// The silent abort of a rule that wants a box focused: it carries the
// field whose editor the screen that saved puts the focus on.
class RecusaCampo : public msg::Abort {
public:
    explicit RecusaCampo(QString campo) : m_campo(std::move(campo)) { }
    const QString& campo() const { return m_campo; }

private:
    QString m_campo;
};

class OrdemRecebimento : public QObject {
    Q_OBJECT
public:
    // lista: the receiving list whose current row is the order.
    OrdemRecebimento(TF_RecebimentoGado* lista, QObject* parent);
    ~OrdemRecebimento() override;

    // --- The opening list and its row ------------------------------------------
    TF_RecebimentoGado* Lista() const { return m_lista; }
    // The order number ("Número Ordem Compra" of the list's row); 0 without one.
    qint64 IdOrdemCompraGado() const;
    // The company of the list's selected production line.
    int CodigoEmpresa() const;
    // A column of the list's current order row (null when absent).
    QVariant Ordem(const QString& campo) const;

    // --- Queries ---------------------------------------------------------------
    Dataset* Q_Recebimento() const { return m_recebimento; }
    TDataSource* DS_Recebimento() const { return m_dsRecebimento; }
    Dataset* Q_Total_Recebimento() const { return m_totalRecebimento; }
    TDataSource* DS_Total_Recebimento() const { return m_dsTotalRecebimento; }
    Dataset* Q_Consulta_Acerto() const { return m_consultaAcerto; }
    Dataset* Q_Parametro() const { return m_parametro; }
    Dataset* Q_VerificaSituacao() const { return m_verificaSituacao; }
    Dataset* Q_Transacao() const { return m_transacao; }
    Dataset* Q_Pesagem() const { return m_pesagem; }
    TDataSource* DS_Pesagem() const { return m_dsPesagem; }
    Dataset* Q_NotaFiscal() const { return m_notaFiscal; }
    Dataset* Q_TotalNota() const { return m_totalNota; }
    TDataSource* DS_TotalNota() const { return m_dsTotalNota; }

    // A column of Q_Parametro's row as a whole number (0 when null or absent).
    int Parametro(const char* coluna) const;

    // Every query reopened for the list's current order (showing the order).
    void Abre();
    void ReabrePesagem(qint64 idPesagem);
    void ReabreTotalRecebimento();
    void ReabreNotaFiscal();

    // --- Mode and locks ----------------------------------------------------------
    // The close/reopen mode: true while the receiving is open ("&Fechar").
    // Taken from the first receipt (an order without receipts is open).
    bool RecebimentoAberto() const { return m_aberto; }
    void AplicaModo(bool aberto);
    // The producer settlement is closed (Q_Consulta_Acerto has a row).
    bool AcertoFechado() const;
    // A closed slaughter lot exists for the order (asked of the database
    // once per showing and after a closing or reopening).
    bool VerificaExisteEscalaAbate() const;
    bool EscalaFechada();
    // Reads the mode and locks again from the database without touching
    // what a screen is editing, and tells the screens (modoMudou).
    void AtualizaModo();

    // What a write of the order's data is, for the guard.
    enum class Escrita {
        IncluiRecebimento,
        AlteraRecebimento,
        ExcluiRecebimento,
        IncluiItem,
        AlteraItem,
        ExcluiItem,
        Curral,
        PesagemAnimal,
        PesagemCaminhao,
        IncluiNota,
        AlteraNota,
        ExcluiNota,
        Conferencia,
    };
    // Inside the write's transaction: takes the order's lock, reads the
    // states from the database and refuses (message, silent abort) what the
    // screens' locks forbid in that state. A refusal refreshes the mode and
    // locks once the transaction has been rolled back.
    void Guarda(Escrita escrita);
    // The refusal Guarda would give for these states (empty: allowed).
    struct Estados {
        bool recebimentoFechado = false;
        bool acertoFechado = false;
        bool escalaFechada = false;
    };
    static QString Recusa(Escrita escrita, const Estados& estados, bool modoAberto);

    // --- Closing and reopening -----------------------------------------------------
    // B_FecharRecebimentoClick's work: closes when the mode is open, else
    // reopens (every message shown there).
    void FecharReabrir();
    // The order's receipts are closed ('F') or reopened ('R') by the
    // database procedure; the mode follows. Throws what the procedure
    // throws, leaving the mode as it was.
    void FecharReabrirRecebimento(qint64 idOrdemCompraGado, QChar operacao);
    // Refuses (error message, silent abort) reopening an order whose first
    // receipt came from the integration API.
    void ValidaRecebimentoIntegracao(qint64 idOrdemCompraGado);

    // --- Rules ------------------------------------------------------------------
    // Writes the receipt's own weighing record (pesagem_recebimento zero)
    // with the receipt's plate, state, kilometres, driver and remark, inside
    // the caller's transaction.
    void GravaPesagemRecebimento();
    // The supplies-entry refusal of an invoice delete.
    void VerificaNotaEntrada(qint64 idNotaFiscalProdutor);
    // The travel time "HH:MM" between embarkation and arrival.
    static QString TempoViagem(const QDateTime& chegada, const QDateTime& embarque);

    void Q_RecebimentoAfterOpen();
    void Q_RecebimentoAfterInsert();
    void Q_RecebimentoBeforePost();
    void Q_RecebimentoBeforeDelete();
    void Q_Total_RecebimentoAfterOpen();
    void Q_NotaFiscalAfterOpen();
    void Q_TotalNotaAfterOpen();
    void Q_PesagemAfterOpen();
    void Q_PesagemAfterInsert();
    void Q_PesagemBeforePost();
    void Q_PesagemBeforeDelete();

signals:
    // The mode or a lock may have changed: the screens apply them again.
    void modoMudou();
    // The weighings query moved to another row.
    void pesagemMudou();

private:
    void verificaPropriedadeDoPecuarista(Dataset& q);
    void verificaTransportadoraEMotorista(Dataset& q);
    void verificaFornecedorDiferente(Dataset& q);
    void verificaVeiculo(Dataset& q);
    void verificaDatas(Dataset& q);
    void calculaTempoViagem(Dataset& q);
    bool pesagemPendente(const QVariant& idPesagem) const;
    void reabre(Dataset* q, const QString& param, const QVariant& valor);
    [[noreturn]] void recusa(const QString& texto) const;
    [[noreturn]] void recusaFocando(const char* campo, const QString& texto) const;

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
    bool m_aberto = true;
    int m_escalaFechada = -1;
    bool m_atualizaPendente = false;
};
