/*
 * Holds the datasets behind the cattle receipts of one purchase order and the rules their rows
 * must pass before they are written. The order is whichever row the opening list stands on: Abre
 * reads its number and reopens the queries for it, and the dataset events then set formats, fill
 * new rows and check them. Writes go through Guarda, which asks the database for the order's state
 * and refuses what a closing elsewhere no longer permits. Saving a receipt runs its BeforePost
 * chain, which ends by writing the receipt's own weighing record inside the same transaction. The
 * open or closed mode and the cached slaughter answer are shared state, refreshed together and
 * announced through modoMudou.
 */
#include "receiving/ordemrecebimento.h"

#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/format.h"
#include "db/routines/routines.h"
#include "forms/base/dbcontrols.h"
#include "integration/brevantoapi.h"
#include "invoices/notafiscalprodutor.h"
#include "receiving/fecharrecebimento.h"
#include "receiving/motivoviagem.h"
#include "receiving/placaveiculo.h"
#include "receiving/recebimentogado.h"
#include "receiving/recebimentogadodetalhe.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QPointer>

using namespace recebimento_sql;

namespace {

constexpr QLatin1StringView kFormatoInteiro("###,##0");
constexpr QLatin1StringView kFormatoValor("###,###,##0.00");
// The digit places add up to 44: 2 + 4 + 14 + 2 + 3 + 9 + 9 + 1, the length of an electronic
// invoice access key; the dashes, dots and slash only group them.
constexpr QLatin1StringView kMascaraChaveAcesso("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_");

// The first receipt of the order tells the screen's mode (the list's rule:
// no receipt at all is open).
constexpr QLatin1StringView kPrimeiroRecebimentoFechado("SELECT DATA_FECHAMENTO FROM TALMO_PEC.RECEBIMENTO_GADO\n"
                                                        " WHERE ID_ORDEM_COMPRA_GADO = :id_ordem_compra_gado\n"
                                                        " ORDER BY ID_RECEBIMENTO_GADO");

} // namespace

// Builds the queries and their data sources and wires the events, but opens nothing; Abre does
// that once there is an order to read. The events must be in place before the first opening,
// because the mode and the display formats are set from AfterOpen.
OrdemRecebimento::OrdemRecebimento(TF_RecebimentoGado* lista, QObject* parent) : QObject(parent), m_lista(lista)
{
    setObjectName(QStringLiteral("OrdemRecebimento"));
    const QSqlDatabase db = session::dataBase();
    const auto consulta = [this, &db](const char* nome, const QString& sql) {
        auto* q = new Dataset(db, sql, this);
        q->setObjectName(QLatin1String(nome));
        // Queries start without cached updates. The receipts and the weighings turn them on below
        // and get their own insert, modify and delete statements, so a posted row waits in the
        // dataset until ApplyUpdates sends it, and a failed save leaves it there to be tried
        // again.
        q->setCachedUpdates(false);
        return q;
    };
    m_recebimento = consulta("Q_Recebimento", kRecebimento);
    m_recebimento->setCachedUpdates(true);
    m_recebimento->setUpdateSql(kRecebimentoInsert, kRecebimentoModify, kRecebimentoDelete);
    m_totalRecebimento = consulta("Q_Total_Recebimento", kTotalRecebimento);
    m_consultaAcerto = consulta("Q_Consulta_Acerto", kConsultaAcerto);
    m_parametro = consulta("Q_Parametro", kParametro);
    m_verificaSituacao = consulta("Q_VerificaSituacao", kVerificaSituacao);
    m_transacao = consulta("Q_Transacao", kTransacao);
    m_pesagem = consulta("Q_Pesagem", kPesagem);
    m_pesagem->setCachedUpdates(true);
    m_pesagem->setUpdateSql(kPesagemInsert, kPesagemModify, kPesagemDelete);
    m_notaFiscal = consulta(
        "Q_NotaFiscal", notafiscal::sqlNotaFiscal(QStringLiteral("N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO")));
    m_totalNota = consulta("Q_TotalNota", kTotalNota);
    m_notaEntradaParametro = consulta("Q_NotaEntradaParametro", kNotaEntradaParametro);

    const auto fonte = [this](const char* nome, Dataset* q) {
        auto* ds = new TDataSource(this, q);
        ds->setObjectName(QLatin1String(nome));
        return ds;
    };
    m_dsRecebimento = fonte("DS_Recebimento", m_recebimento);
    m_dsPesagem = fonte("DS_Pesagem", m_pesagem);
    m_dsTotalRecebimento = fonte("DS_Total_Recebimento", m_totalRecebimento);
    m_dsTotalNota = fonte("DS_TotalNota", m_totalNota);
    fonte("DS_NotaFiscal", m_notaFiscal);

    m_recebimento->AfterOpen = [this](Dataset&) { Q_RecebimentoAfterOpen(); };
    m_recebimento->AfterInsert = [this](Dataset&) { Q_RecebimentoAfterInsert(); };
    m_recebimento->BeforePost = [this](Dataset&) { Q_RecebimentoBeforePost(); };
    m_recebimento->BeforeDelete = [this](Dataset&) { Q_RecebimentoBeforeDelete(); };
    m_totalRecebimento->AfterOpen = [this](Dataset&) { Q_Total_RecebimentoAfterOpen(); };
    m_notaFiscal->AfterOpen = [this](Dataset&) { Q_NotaFiscalAfterOpen(); };
    m_totalNota->AfterOpen = [this](Dataset&) { Q_TotalNotaAfterOpen(); };
    m_pesagem->AfterOpen = [this](Dataset&) { Q_PesagemAfterOpen(); };
    m_pesagem->AfterInsert = [this](Dataset&) { Q_PesagemAfterInsert(); };
    m_pesagem->BeforePost = [this](Dataset&) { Q_PesagemBeforePost(); };
    m_pesagem->BeforeDelete = [this](Dataset&) { Q_PesagemBeforeDelete(); };
    m_pesagem->AfterScroll = [this](Dataset&) { emit pesagemMudou(); };

    // Called by hand while both queries are still closed. These two handlers use DefineField, not
    // FindField, so they have fields to format even before an opening has created any.
    Q_Total_RecebimentoAfterOpen();
    Q_TotalNotaAfterOpen();
}

OrdemRecebimento::~OrdemRecebimento() = default;

// --- The opening list ----------------------------------------------------------

QVariant OrdemRecebimento::Ordem(const QString& nome) const
{
    // The list may be absent, closed or empty, and the column may be missing: each of these gives
    // a null value instead of an error. A misspelt column name therefore reads as an empty one.
    Dataset* q = m_lista ? m_lista->MainTable() : nullptr;
    if (!q || !q->Active() || q->IsEmpty())
        return QVariant();
    const Field* f = q->FindField(nome);
    return f ? f->Value() : QVariant();
}

// Gives 0 when the list has no current order; Guarda and VerificaExisteEscalaAbate test for that 0
// before they touch the database.
qint64 OrdemRecebimento::IdOrdemCompraGado() const { return db::toInt64(Ordem(QStringLiteral("Número Ordem Compra"))); }

int OrdemRecebimento::CodigoEmpresa() const
{
    Dataset* e = m_lista ? m_lista->Q_Empresa() : nullptr;
    if (!e || !e->Active() || e->IsEmpty())
        return 0;
    return int(e->FieldByName(QStringLiteral("codigo_empresa")).AsInteger());
}

// A parameter reads as 0 when its query is closed or empty or the column is absent, so missing
// means off. For pesagem_recebimento that 0 has an effect of its own: it selects the mode in which
// each receipt carries its own weighing record.
int OrdemRecebimento::Parametro(const char* nome) const
{
    if (!m_parametro->Active() || m_parametro->IsEmpty())
        return 0;
    const Field* f = m_parametro->FindField(QLatin1String(nome));
    return f ? int(f->AsInteger()) : 0;
}

// --- Opening -------------------------------------------------------------------

namespace {
// Read again with the views told once, when the new rows and the formats
// the opening sets are there: the closing's empty moment and the texts
// before their formats are never drawn, and each grid and box loads once
// instead of after the closing, the opening and every format.
class UmaVez {
public:
    explicit UmaVez(Dataset* q) : m_q(q) { m_q->DisableControls(); }
    // Enabling in the destructor keeps the pair balanced even when Close, setParam or Open throws;
    // without it the bound grids and boxes would stay frozen after a failed reading. Copying is
    // deleted because a second destructor would enable the controls once too often.
    ~UmaVez() { m_q->EnableControls(); }
    UmaVez(const UmaVez&) = delete;
    UmaVez& operator=(const UmaVez&) = delete;

private:
    Dataset* m_q;
};
} // namespace

// Sets one parameter and leaves any other as it was. The name must be the one written in that
// query's own SQL, which is why callers pass ID_ORDEM_COMPRA for the receipts but
// ID_ORDEM_COMPRA_GADO for the notes and the totals.
void OrdemRecebimento::reabre(Dataset* q, const QString& param, const QVariant& valor)
{
    const UmaVez umaVez(q);
    q->Close();
    q->setParam(param, valor);
    q->Open();
}

// The weighing query takes both the order and the weighing number, so reabre, which sets a single
// parameter, does not serve here. Both are set between the closing and the opening, so the query
// is read once with a matching pair.
void OrdemRecebimento::ReabrePesagem(qint64 idPesagem)
{
    const UmaVez umaVez(m_pesagem);
    m_pesagem->Close();
    m_pesagem->setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
    m_pesagem->setParam(QStringLiteral("ID_PESAGEM_GADO"), idPesagem);
    m_pesagem->Open();
}

void OrdemRecebimento::ReabreTotalRecebimento()
{
    reabre(m_totalRecebimento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
}

void OrdemRecebimento::ReabreNotaFiscal()
{
    reabre(m_notaFiscal, QStringLiteral("ID_ORDEM_COMPRA_GADO"), IdOrdemCompraGado());
}

void OrdemRecebimento::Abre()
{
    const qint64 ordem = IdOrdemCompraGado();
    // The cached slaughter answer belongs to the order shown before, so it is dropped first.
    // Opening the receipts below runs Q_RecebimentoAfterOpen, which emits modoMudou, and a
    // listener that asks EscalaFechada at that moment must get an answer for the new order.
    m_escalaFechada = -1;
    ReabrePesagem(0);
    reabre(m_recebimento, QStringLiteral("ID_ORDEM_COMPRA"), ordem);
    reabre(m_notaFiscal, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
    reabre(m_totalNota, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
    reabre(m_totalRecebimento, QStringLiteral("ID_ORDEM_COMPRA_GADO"), ordem);
    reabre(m_consultaAcerto, QStringLiteral("id_ordem_compra_gado"), ordem);
    reabre(m_parametro, QStringLiteral("codigo_empresa"), CodigoEmpresa());
}

// --- Mode and locks --------------------------------------------------------------

void OrdemRecebimento::AplicaModo(bool aberto)
{
    m_aberto = aberto;
    emit modoMudou();
}

// A row in the settlement query means closed. This tells what the query held when last opened, not
// what the database holds now; AtualizaModo reads it again, and Guarda does not rely on it.
bool OrdemRecebimento::AcertoFechado() const { return m_consultaAcerto->Active() && !m_consultaAcerto->IsEmpty(); }

bool OrdemRecebimento::VerificaExisteEscalaAbate() const
{
    const qint64 ordem = IdOrdemCompraGado();
    if (ordem == 0)
        return false;
    return db::exists(session::dataBase(), kEscalaAbate, {{QStringLiteral("id_ordem_compra_gado"), ordem}});
}

bool OrdemRecebimento::EscalaFechada()
{
    // Three values: -1 is not asked yet, 0 is open and 1 is closed. The database is asked at the
    // first call after a reset and the answer is kept, so whatever may change the order or its
    // state has to put -1 back, as Abre, AtualizaModo and both closing paths do.
    if (m_escalaFechada < 0)
        m_escalaFechada = VerificaExisteEscalaAbate() ? 1 : 0;
    return m_escalaFechada == 1;
}

// Refreshes the mode without reopening the receipts dataset, which may hold rows still being
// typed; the closing date is read through a separate query instead. The settlement and the
// slaughter answer are renewed before AplicaModo, because its signal makes the screens look at all
// three.
void OrdemRecebimento::AtualizaModo()
{
    const qint64 ordem = IdOrdemCompraGado();
    const db::Params id{{QStringLiteral("id_ordem_compra_gado"), ordem}};
    bool aberto = true;
    {
        db::Query q(session::dataBase(), kPrimeiroRecebimentoFechado);
        q.exec(id);
        if (q.next())
            aberto = db::isNullValue(q.value(0));
    }
    // The settlement's query holds no typing: it is read again whole.
    reabre(m_consultaAcerto, QStringLiteral("id_ordem_compra_gado"), ordem);
    m_escalaFechada = -1;
    AplicaModo(aberto);
}

// Decides from its arguments alone and returns the refusal text, empty when the write may go on.
// The three states are tested in turn, and a write let through by one can still be stopped by the
// next. Curral, for instance, passes with the receipt closed but is refused once the slaughter lot
// is closed too.
QString OrdemRecebimento::Recusa(Escrita escrita, const Estados& e, bool modoAberto)
{
    // A closed settlement stops every write but one: changing a note while the screen is in open
    // mode and the receipt is still open. With modoAberto true and recebimentoFechado false,
    // AlteraNota goes on to the tests below and passes them; with the screen in closed mode the
    // same change is refused here.
    if (e.acertoFechado && !(escrita == Escrita::AlteraNota && modoAberto && !e.recebimentoFechado))
        return tr("O acerto desta ordem de compra foi fechado em outra estação. A tela será atualizada.");
    if (e.recebimentoFechado) {
        switch (escrita) {
        case Escrita::AlteraRecebimento:
        case Escrita::AlteraItem:
        case Escrita::Curral: break;
        default: return tr("O recebimento desta ordem de compra foi fechado em outra estação. A tela será atualizada.");
        }
    }
    if (e.escalaFechada) {
        switch (escrita) {
        case Escrita::IncluiRecebimento:
        case Escrita::ExcluiRecebimento:
        case Escrita::Conferencia:
        case Escrita::IncluiItem:
        case Escrita::ExcluiItem:
        case Escrita::Curral:
        case Escrita::PesagemAnimal:
            return tr("O lote de abate desta ordem de compra foi fechado em outra estação. A tela será atualizada.");
        default: break;
        }
    }
    return {};
}

// Must run inside the transaction of the write it protects and before that write, since it judges
// the state travaOrdemCompra returns there and not the one the screen remembers. It returns
// normally when the write is allowed and leaves through msg::abort when it is not. Without a
// current order there is nothing to check and it returns at once.
void OrdemRecebimento::Guarda(Escrita escrita)
{
    const qint64 ordem = IdOrdemCompraGado();
    if (ordem == 0)
        return;
    const QSqlDatabase db = session::dataBase();
    const routines::EstadoOrdemCompra lido = routines::travaOrdemCompra(db, ordem);
    Estados e;
    e.recebimentoFechado = lido.recebimentoFechado();
    e.acertoFechado = lido.acertoFechado;
    e.escalaFechada = lido.escalaFechada;
    const QString texto = Recusa(escrita, e, m_aberto);
    if (texto.isEmpty())
        return;
    // The screens take the state the database holds once the refused
    // write has been rolled back (reading it inside the failed transaction
    // would not work on every engine).
    if (!m_atualizaPendente) {
        // The flag keeps several refusals in one transaction from queuing several refreshes, and
        // the callback clears it so that a later refusal can queue its own. The refresh has to be
        // registered before the message and the abort, because nothing after them runs. The
        // QPointer covers the case of this object being destroyed before the transaction ends.
        m_atualizaPendente = true;
        QPointer<OrdemRecebimento> eu(this);
        db::afterTransaction(db, [eu](bool) {
            if (!eu)
                return;
            eu->m_atualizaPendente = false;
            session::guarded([&] { eu->AtualizaModo(); });
        });
    }
    msg::show(msg::Kind::Warning, tr("Atenção"), texto);
    msg::abort();
}

// --- Closing and reopening ----------------------------------------------------------

void OrdemRecebimento::FecharReabrir()
{
    // The cloud API's endpoint is read at each closing, so a change made
    // while the screen is open counts.
    tBrevantoApi api(session::dataBase());
    TFecharRecebimento fechar(session::dataBase(), api);
    // The callback receives closed while AplicaModo takes open, hence the negation. The slaughter
    // answer is dropped before the mode is applied, so a listener of modoMudou asks for it afresh.
    fechar.setAplicaModo([this](bool fechado) {
        m_escalaFechada = -1;
        AplicaModo(!fechado);
    });
    fechar.setAtualizaModo([this] { AtualizaModo(); });
    fechar.Executa(IdOrdemCompraGado(), m_aberto);
}

void OrdemRecebimento::FecharReabrirRecebimento(qint64 idOrdemCompraGado, QChar operacao)
{
    routines::fecharReabrirRecebimentoOc(session::dataBase(), idOrdemCompraGado, operacao);
    m_escalaFechada = -1;
    // Only 'F' leaves the screen in closed mode; any other operation letter puts it in open mode.
    AplicaModo(operacao != u'F');
}

// --- Receipts query ------------------------------------------------------------------

void OrdemRecebimento::Q_RecebimentoAfterOpen()
{
    if (Field* f = m_recebimento->FindField(QStringLiteral("KM Recebimento")))
        f->setDisplayFormat(QStringLiteral("#,0"));
    // The first receipt tells the whole order's state.
    bool aberto = true;
    // Row 0 is read by index, whatever row the cursor is on, and an order without receipts counts
    // as open. AtualizaModo applies the same rule through kPrimeiroRecebimentoFechado, so a change
    // to one must be made in the other or the mode would depend on which ran last.
    if (!m_recebimento->IsEmpty())
        aberto = db::isNullValue(
            m_recebimento->value(0, m_recebimento->FieldByName(QStringLiteral("DATA_FECHAMENTO")).Index()));
    AplicaModo(aberto);
}

void OrdemRecebimento::recusa(const QString& texto) const
{
    msg::show(msg::Kind::Warning, tr("Atenção"), texto);
    msg::abort();
}

// Differs from recusa in how it leaves: the RecusaCampo it throws carries the field's name, so the
// code that catches it knows which field the message was about.
void OrdemRecebimento::recusaFocando(const char* nome, const QString& texto) const
{
    msg::show(msg::Kind::Warning, tr("Atenção"), texto);
    throw RecusaCampo(QString::fromUtf8(nome));
}

void OrdemRecebimento::Q_RecebimentoBeforeDelete() { Guarda(Escrita::ExcluiRecebimento); }

void OrdemRecebimento::Q_PesagemBeforePost()
{
    // With the receipt's own weighing record the receipt's save is the
    // write (its guard ran first); the truck weighing is a write of its own.
    if (Parametro("pesagem_recebimento") != 0)
        Guarda(Escrita::PesagemCaminhao);
}

// Unlike the post above, a deletion is guarded whatever pesagem_recebimento says.
void OrdemRecebimento::Q_PesagemBeforeDelete() { Guarda(Escrita::PesagemCaminhao); }

// Fills a new receipt from the list's current order. Besides the values shown, it keeps the
// order's own producer and property in the _OC fields, which verificaFornecedorDiferente later
// compares with what the user chose.
void OrdemRecebimento::Q_RecebimentoAfterInsert()
{
    Dataset& q = *m_recebimento;
    // With the receipt's own weighing record, the weighing number is drawn here and
    // Q_PesagemAfterInsert copies it from the receipt. The receipt must therefore be inserted
    // before its weighing, or the weighing gets a null key.
    if (Parametro("pesagem_recebimento") == 0)
        q.setValue("Código Pesagem Gado", ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_PESAGEM_GADO")));
    q.setValue("Número Recebimento", ProximoSequencial(QStringLiteral("talmo_pec.sq_recebimento_gado")));
    q.setValue("Número Ordem", IdOrdemCompraGado());
    q.setValue("Conferente", UsuarioAtual());
    q.setValue("Data Emissão", Ordem(QStringLiteral("Data Abate")));
    q.setValue("CODIGO_PECUARISTA_OC", Ordem(QStringLiteral("Codigo Pecuarista")));
    q.setValue("NOME_PECURAISTA_OC", Ordem(QStringLiteral("Pecuarista")));
    q.setValue("ID_PROPRIEDADE_RURAL_OC", Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL")));
    q.setValue("DESCRICAO_PROPRIEDADE_OC", Ordem(QStringLiteral("Propriedade Rural")));
    q.setValue("MEIO_TRANSPORTE", QStringLiteral("CA"));
    // The order may already name an alternative producer and property, which
    // verificaFornecedorDiferente stores when a receipt first uses them. New receipts then start
    // from that pair with PECUARISTA_PRINCIPAL at 1; otherwise they start from the order's own
    // pair with 0.
    if (db::toInt64(Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"))) != 0) {
        q.setValue("Código Propriedade Rural", Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB")));
        q.setValue("Propriedade Rural", Ordem(QStringLiteral("DESCRICAO_PROPRIEDADE_RECEB")));
        q.setValue("Código Pecuarista", Ordem(QStringLiteral("CODIGO_ENTIDADE_RECEB")));
        q.setValue("Pecuarista", Ordem(QStringLiteral("NOME_PECUARISTA_RECEB")));
        q.setValue("PECUARISTA_PRINCIPAL", 1);
    } else {
        q.setValue("Código Propriedade Rural", Ordem(QStringLiteral("ID_PROPRIEDADE_RURAL")));
        q.setValue("Propriedade Rural", Ordem(QStringLiteral("Propriedade Rural")));
        q.setValue("Código Pecuarista", Ordem(QStringLiteral("Codigo Pecuarista")));
        q.setValue("Pecuarista", Ordem(QStringLiteral("Pecuarista")));
        q.setValue("PECUARISTA_PRINCIPAL", 0);
    }
    q.setValue("KM Negociado", 0);
    q.setValue("Chegada", DataHoraServidor());
    const QVariant transportadora = Ordem(QStringLiteral("Transportadora"));
    // A carrier code of 0 is stored as null, so that it counts as not informed in the later
    // checks.
    q.setValue("Transportadora", db::toInt64(transportadora) == 0 ? QVariant() : transportadora);
    q.setValue("KM Recebimento", Ordem(QStringLiteral("Distância Total")));
    q.setValue("ID_RECEBIMENTO_GADO_ASSINATURA",
               db::selectValue(session::dataBase(), kUltimaAssinatura,
                               {{QStringLiteral("id_ordem_compra_gado"), IdOrdemCompraGado()}}));
}

// The order of the steps matters. The guard comes before anything else, the checks that can fill
// or clear fields come before those that read them, and the weighing is written last so that a
// refused receipt sends nothing of it.
void OrdemRecebimento::Q_RecebimentoBeforePost()
{
    Dataset& q = *m_recebimento;
    // A row inserted and posted earlier whose save failed is back in edit state but still has the
    // status usInserted. It must be guarded as an inclusion, because Recusa lets a change through
    // in cases where it refuses a new receipt.
    const bool novo = q.State() == Dataset::dsInsert || q.UpdateStatus() == Dataset::usInserted;
    Guarda(novo ? Escrita::IncluiRecebimento : Escrita::AlteraRecebimento);
    verificaPropriedadeDoPecuarista(q);

    const QVariant km = q.value("KM Recebimento");
    if (db::isNullValue(km) || Decimal::fromString(km.toString()) == Decimal(0))
        msg::fail(
            tr("Atenção! Distância \"KM\" não informada no Cadastro de Propriedade Rural! Por favor, verifique."));

    // The receipt's own weighing record is written last, once every check
    // has passed (GravaPesagemRecebimento below).

    q.setValue("Cidade",
               db::selectValue(session::dataBase(), kCidadePropriedade,
                               {{QStringLiteral("id_propriedade_rural"), q.value("Código Propriedade Rural")}}));
    calculaTempoViagem(q);

    const QVariant entidade = q.value("ID_ENTIDADE_PROPRIETARIO");
    if (!db::isNullValue(entidade) && EntidadeAtiva(db::toInt64(entidade)) == 0)
        msg::fail(tr("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                  msg::Kind::Error);

    // Runs before verificaVeiculo because it may clear CODIGO_MOTORISTA: a driver code with no
    // matching employee becomes null here, and is then refused there when informar_veiculo_ponto1
    // demands a driver.
    verificaTransportadoraEMotorista(q);
    if (db::toInt64(q.value("PECUARISTA_PRINCIPAL")) == 1)
        verificaFornecedorDiferente(q);
    verificaVeiculo(q);
    // The dates are checked before the travel reason is worked out from them. As the question to
    // the user comes after every check that can refuse the receipt, nobody is asked for a reason
    // on a receipt that would be turned down anyway.
    verificaDatas(q);
    MotivoViagem::verifica(q, CodigoEmpresa());

    // A change never writes an empty negotiated distance.
    if (db::isNullValue(q.value("KM Negociado")))
        q.setValue("KM Negociado", 0);

    GravaPesagemRecebimento();
}

void OrdemRecebimento::verificaPropriedadeDoPecuarista(Dataset& q)
{
    if (!db::exists(session::dataBase(), kPropriedadeDoPecuarista,
                    {{QStringLiteral("codigo_pecuarista"), q.value("Código Pecuarista")},
                     {QStringLiteral("id_propriedade_rural"), q.value("Código Propriedade Rural")}}))
        recusa(tr("A Propriedade Rural não é do Pecuarista Informado!"));
}

// The two digits after the colon are hundredths of an hour, not minutes. With 7.5 hours the text
// is 7.50, the whole part 7 is padded to 07, and the result is 07:50, meaning seven and a half
// hours. A negative travel gives an empty string, which calculaTempoViagem stores as null.
QString OrdemRecebimento::TempoViagem(const QDateTime& chegada, const QDateTime& embarque)
{
    // 'FM999900D00' with the decimal comma written as ':'.
    const Decimal horas = routines::horas(chegada, embarque);
    // An arrival before the departure is no travel time (the date checks
    // refuse what is out of range).
    if (horas < Decimal(0))
        return QString();
    const QString texto = horas.toString(2);
    const int ponto = texto.indexOf(u'.');
    QString inteiro = texto.left(ponto);
    while (inteiro.size() < 2)
        inteiro.prepend(u'0');
    return inteiro + u':' + texto.mid(ponto + 1);
}

// The number serves only to rule out a receipt without a weighing; it is not compared with the
// dataset's row. The answer is about the dataset as a whole, so callers match the row themselves,
// calculaTempoViagem by comparing the key and GravaPesagemRecebimento with Locate.
bool OrdemRecebimento::pesagemPendente(const QVariant& idPesagem) const
{
    if (!m_pesagem->Active() || db::isNullValue(idPesagem))
        return false;
    const bool editando = m_pesagem->isEditing();
    return editando || m_pesagem->UpdatesPending();
}

// Takes the arrival and departure from the weighing, not from the receipt. It uses the row in
// memory when that is this receipt's own unsaved weighing, since the database would still give the
// old dates or none; in every other case it reads the stored weighing.
void OrdemRecebimento::calculaTempoViagem(Dataset& q)
{
    const QVariant idPesagem = q.value("Código Pesagem Gado");
    QVariant chegada, embarque;
    bool existe = false;
    const Field* id = m_pesagem->Active() ? m_pesagem->FindField(QStringLiteral("ID_PESAGEM_GADO")) : nullptr;
    if (Parametro("pesagem_recebimento") == 0 && pesagemPendente(idPesagem) && id
        && db::toInt64(id->Value()) == db::toInt64(idPesagem)) {
        // Not written yet: the weighing as it will be stored with the receipt.
        chegada = m_pesagem->value("Data Chegada");
        embarque = m_pesagem->value("Data Embarque");
        existe = true;
    } else {
        const QVariantMap linha = db::firstRow(session::dataBase(), kDatasPesagem,
                                               {{QStringLiteral("id_pesagem_gado"), idPesagem}});
        existe = !linha.isEmpty();
        chegada = linha.value(QStringLiteral("DATA_CHEGADA"));
        embarque = linha.value(QStringLiteral("DATA_EMBARQUE"));
    }
    // A weighing without both dates tells no travel time: what the receipt
    // holds (typed, or worked out by the receipt screen) stays.
    if (!existe || db::isNullValue(chegada) || db::isNullValue(embarque))
        return;
    const QString tempo = TempoViagem(chegada.toDateTime(), embarque.toDateTime());
    // Into both fields the receipt screen shows (TEMPO is the header's copy
    // of TEMPO_VIAGEM); an arrival before the departure is no travel time.
    const QVariant valor = tempo.isEmpty() || tempo.startsWith(u'-') ? QVariant() : QVariant(tempo);
    q.setValue("TEMPO", valor);
    q.setValue("TEMPO_VIAGEM", valor);
}

// A carrier or driver code that leads to no entity is cleared quietly and the save goes on, while
// one whose entity is inactive stops it. The carrier is looked at only when both its name and its
// code are filled in.
void OrdemRecebimento::verificaTransportadoraEMotorista(Dataset& q)
{
    if (!db::isBlank(q.value("Razão Social")) && !db::isBlank(q.value("Transportadora"))) {
        const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_VEN.TRANSPORTADORA"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), q.value("Transportadora"));
        if (db::isNullValue(entidade))
            q.setValue("Transportadora", QVariant());
        else if (EntidadeAtiva(db::toInt64(entidade)) == 0)
            msg::fail(tr("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar "
                         "o Cadastro de Entidades! "),
                      msg::Kind::Error);
    }
    if (!db::isBlank(q.value("CODIGO_MOTORISTA"))) {
        const QVariant entidade = BuscaCampo(QStringLiteral("TALMO_RH.FUNCIONARIO"), QStringLiteral("ID_ENTIDADE"),
                                             QStringLiteral("CODIGO_FUNCIONARIO"), q.value("CODIGO_MOTORISTA"));
        if (db::isNullValue(entidade))
            q.setValue("CODIGO_MOTORISTA", QVariant());
        else if (EntidadeAtiva(db::toInt64(entidade)) == 0)
            msg::fail(
                tr("Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                msg::Kind::Error);
    }
}

// Applies when the receipt is flagged as coming from a producer other than the order's. It first
// refuses the order's own producer, then a blocked property, and last makes the receipts of one
// order agree on a single alternative pair.
void OrdemRecebimento::verificaFornecedorDiferente(Dataset& q)
{
    const QVariant pecuarista = q.value("Código Pecuarista");
    if (!db::isNullValue(pecuarista) && db::toInt64(pecuarista) == db::toInt64(q.value("CODIGO_PECUARISTA_OC"))) {
        msg::show(
            msg::Kind::Warning, tr("Atenção"),
            tr("Flag de Fornecedor diferente da OC foi marcada! O Pecuarista não pode ser o mesmo informado na OC!"));
        // The producer and the property are cleared together, codes and names, because the
        // property was chosen for the producer being refused. This has to happen before the throw,
        // which leaves the method.
        for (const char* nome : {"Código Pecuarista", "Pecuarista", "Código Propriedade Rural", "Propriedade Rural"})
            q.setValue(nome, QVariant());
        throw RecusaCampo(QStringLiteral("Código Pecuarista"));
    }

    reabre(m_verificaSituacao, QStringLiteral("id_propriedade_rural"), q.value("Código Propriedade Rural"));
    if (!m_verificaSituacao->IsEmpty() && m_verificaSituacao->value("TIPO").toString() == QLatin1String("B")) {
        msg::show(msg::Kind::Warning, tr("Atenção"),
                  tr("Atenção! Propriedade Rural Bloqueada!") + u'\r' + tr("Motivo: ")
                      + m_verificaSituacao->value("MOTIVO").toString());
        q.setValue("Propriedade Rural", QVariant());
        throw RecusaCampo(QStringLiteral("Código Propriedade Rural"));
    }

    // The order as stored now, inside the save's transaction: a receipt
    // saved earlier in this session may have named the order's alternative
    // producer and property already.
    const QVariantMap ordem = db::firstRow(session::dataBase(), kOrdemReceb,
                                           {{QStringLiteral("id_ordem_compra_gado"), q.value("Número Ordem")}});
    const QVariant propriedadeReceb = ordem.value(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"));
    const QVariant pecuaristaReceb = ordem.value(QStringLiteral("CODIGO_ENTIDADE_RECEB"));
    if (db::toInt64(propriedadeReceb) != 0
        && db::toInt64(propriedadeReceb) != db::toInt64(q.value("Código Propriedade Rural")))
        recusa(tr("Operação não permitida! A propriedade rural informada é diferente do cadastro da ordem de compra!"));
    if (db::toInt64(pecuaristaReceb) != 0 && db::toInt64(pecuaristaReceb) != db::toInt64(q.value("Código Pecuarista")))
        recusa(tr("Operação não permitida! O pecuarista informado é diferente do cadastro da ordem de compra!"));
    // The first such receipt writes its property and producer into the order, and later ones are
    // held to them. If the order has none and a receipt names property 12, 12 is stored; a next
    // receipt naming 15 then fails the comparison above. Being part of the save, the write is
    // undone if the save is rolled back.
    if (db::toInt64(propriedadeReceb) == 0)
        db::execute(session::dataBase(), kGravaOrdemReceb,
                    {{QStringLiteral("id_propriedade_rural"), q.value("Código Propriedade Rural")},
                     {QStringLiteral("id_entidade"), q.value("ID_ENTIDADE_PROPRIETARIO")},
                     {QStringLiteral("id_ordem_compra_gado"), q.value("Número Ordem")}});
}

// Works in two parts. Whenever a plate or a state is given, the vehicle is looked up and its stamp
// and equipment code are copied into the receipt; the demands further down apply only when
// informar_veiculo_ponto1 is on.
void OrdemRecebimento::verificaVeiculo(Dataset& q)
{
    const QString placa = q.value("Placa").toString().trimmed();
    const QString uf = q.value("UF Placa").toString().trimmed();
    bool ativo = false;
    if (!placa.isEmpty() || !uf.isEmpty()) {
        const placa::Consulta c = placa::comparaPlaca(
            placa::normalizaPlacas(session::dataBase()), kVeiculo, QStringLiteral("eq.NUMERO_PLACA"),
            QStringLiteral("placa"),
            {{QStringLiteral("placa"), q.value("Placa")}, {QStringLiteral("uf_placa"), q.value("UF Placa")}});
        const QVariantMap veiculo = db::firstRow(session::dataBase(), c.sql, c.params);
        // An unknown plate takes nothing of the vehicle the receipt had.
        q.setValue("CARIMBO_RECEPCAO", veiculo.value(QStringLiteral("CARIMBO_RECEPCAO")));
        q.setValue("EQUIPAMENTO_CODIGO", veiculo.value(QStringLiteral("CODIGO_EQUIPAMENTO")));
        ativo = veiculo.value(QStringLiteral("ATIVO_INATIVO")).toString() == QLatin1String("A");
    }
    if (Parametro("informar_veiculo_ponto1") == 0)
        return;
    if (placa.isEmpty() || uf.isEmpty())
        recusa(tr("Atenção! Placa ou UF Placa do Veículo não informados"));
    // An unknown plate has just had its equipment code set to null above, so it is caught here and
    // reported as not found. Were the ativo test to come first, the same plate would be reported
    // as inactive.
    if (db::isBlank(q.value("EQUIPAMENTO_CODIGO")))
        recusa(tr("Atenção! Veículo não Localizado com a Placa Informada: ") + placa + QStringLiteral(" - ") + uf);
    if (db::isBlank(q.value("CARIMBO_RECEPCAO")))
        recusa(tr("Atenção! Veículo não Possui Carimbo Recepção Informado! Verifique o Veículo: ") + placa
               + QStringLiteral(" - ") + uf);
    if (db::isBlank(q.value("CODIGO_MOTORISTA")))
        recusa(tr("Atenção! Motorista não Informado!"));
    if (!ativo)
        recusa(tr("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"));
}

// The emission date is required and is the reference for the other two, which may be empty.
// Departure and arrival are each compared with it, not with each other.
void OrdemRecebimento::verificaDatas(Dataset& q)
{
    const QVariant emissaoV = q.value("Data Emissão");
    if (db::isNullValue(emissaoV)) {
        recusaFocando("Data Emissão", tr("Operação não permitida! Data de Emissão Inválida, Verifique!"));
    }
    // A value holding a date alone counts as midnight of that day, so that dates with and without
    // a time can be compared in seconds.
    const QDateTime emissao = emissaoV.typeId() == QMetaType::QDate ? QDateTime(emissaoV.toDate(), QTime(0, 0))
                                                                    : emissaoV.toDateTime();
    // 30 days are 2,592,000 seconds. The difference is taken without its sign, so the limit holds
    // before and after the emission; exactly 30 days passes and one second more is refused.
    const qint64 limite = 30LL * 24 * 3600;
    const auto foraDoPrazo = [&](const QVariant& data) {
        if (db::isNullValue(data))
            return false;
        const QDateTime d = data.typeId() == QMetaType::QDate ? QDateTime(data.toDate(), QTime(0, 0))
                                                              : data.toDateTime();
        return std::llabs(emissao.secsTo(d)) > limite;
    };
    if (foraDoPrazo(q.value("Data Embarque"))) {
        recusaFocando("Data Embarque", tr("Operação não permitida! Data de Embarque Inválida, Verifique!"));
    }
    if (foraDoPrazo(q.value("Chegada"))) {
        recusaFocando("Chegada", tr("Operação não permitida! Data de Chegada Inválida, Verifique!"));
    }
}

// Does something only when the receipt has its own weighing record and that record has unsaved
// changes. The plate, distance, driver and remarks are copied from the receipt, so the two records
// agree whatever the weighing held before.
void OrdemRecebimento::GravaPesagemRecebimento()
{
    Dataset& r = *m_recebimento;
    const QVariant idPesagem = r.value("Código Pesagem Gado");
    if (Parametro("pesagem_recebimento") != 0 || !pesagemPendente(idPesagem))
        return;
    Dataset& p = *m_pesagem;
    if (p.State() == Dataset::dsBrowse) {
        // Left pending by a save that failed: edited again to take the
        // receipt's values as they are now.
        if (!p.Locate(QStringLiteral("ID_PESAGEM_GADO"), idPesagem))
            return;
        p.Edit();
    }
    p.setValue("Placa", r.value("Placa"));
    p.setValue("UF Placa", r.value("UF Placa"));
    p.setValue("Km Rodado", r.value("KM Recebimento"));
    p.setValue("Motorista", r.value("Motorista"));
    p.setValue("Observação", r.value("Observação"));
    // Post runs Q_PesagemBeforePost, which does not guard again in this mode, since the receipt's
    // guard has already run. Post alone would only keep the row in the cache; the ApplyUpdates
    // after it sends the row to the database.
    p.Post();
    // Joins the receipt's transaction: a failure later in the save rolls it
    // back and leaves the change pending for the next save.
    p.ApplyUpdates();
}

void OrdemRecebimento::Q_NotaFiscalAfterOpen()
{
    const QVariant pais = BuscaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // The number's mask comes from the company's parameters only under this one country setting;
    // otherwise the field keeps the format it has. The parameter query is reopened each time, so
    // it follows the company currently chosen in the list.
    if (!db::isNullValue(pais) && db::toInt64(pais) == 5860) {
        reabre(m_notaEntradaParametro, QStringLiteral("codigo_empresa"), CodigoEmpresa());
        if (!m_notaEntradaParametro->IsEmpty()) {
            const QString mascara = m_notaEntradaParametro->value("MASCARA_NUMERO_DOCUMENTO").toString();
            Field& numero = m_notaFiscal->FieldByName(QStringLiteral("Número Nota Fiscal"));
            numero.setDisplayFormat(mascara);
            numero.setEditMask(mascara);
        }
    }
    for (const char* nome : {"Valor Total", "Valor Icms", "BASE_CALCULO_ICMS", "VALOR_ICMS_FRETE_REC_ORIGEM"})
        if (Field* f = m_notaFiscal->FindField(QString::fromUtf8(nome)))
            f->setDisplayFormat(kFormatoValor);
    if (Field* f = m_notaFiscal->FindField(QStringLiteral("CHAVE_ACESSO")))
        f->setEditMask(kMascaraChaveAcesso);
}

void OrdemRecebimento::Q_TotalNotaAfterOpen()
{
    for (const char* nome : {"Total Boi", "Total Vaca"})
        m_totalNota->DefineField(QLatin1String(nome)).setDisplayFormat(kFormatoInteiro);
    m_totalNota->DefineField(QStringLiteral("Valor Total Geral")).setDisplayFormat(kFormatoValor);
}

// Returns quietly when no entry note refers to the producer's note; otherwise it stops the
// operation with a message that identifies the entry note, so the user can find the link to
// remove.
void OrdemRecebimento::VerificaNotaEntrada(qint64 idNotaFiscalProdutor)
{
    const QVariantMap nota = db::firstRow(session::dataBase(), kNotaEntrada,
                                          {{QStringLiteral("id_nota_fiscal_produtor"), idNotaFiscalProdutor}});
    if (nota.isEmpty())
        return;
    const QVariant entrada = nota.value(QStringLiteral("DATA_ENTRADA"));
    // The entry date may arrive as a date with time or as a plain date, and each needs its own
    // conversion before it is formatted; a null date leaves that part of the message empty.
    const QString dataEntrada = db::isNullValue(entrada) ? QString()
        : entrada.typeId() == QMetaType::QDateTime       ? format::dateText(entrada.toDateTime().date())
                                                         : format::dateText(entrada.toDate());
    msg::fail(tr("Atenção! Operação não Permitida, esta nota de produtor esta referenciada em uma nota de suprimentos. "
                 "Nota Entrada: ")
                  + nota.value(QStringLiteral("NOTA_ENTRADA")).toString() + tr(" | Série: ")
                  + nota.value(QStringLiteral("SERIE")).toString() + tr(" | Empresa: ")
                  + nota.value(QStringLiteral("CODIGO_EMPRESA")).toString() + tr(" | Data Entrada: ") + dataEntrada
                  + tr(". Para continuar com a operação, exclua o vinculo pelo programa de Notas de Entrada. "),
              msg::Kind::Error);
}

void OrdemRecebimento::Q_PesagemAfterOpen()
{
    for (const char* nome : {"Peso Bruto", "Peso Líquido", "Tara"})
        if (Field* f = m_pesagem->FindField(QString::fromUtf8(nome)))
            f->setDisplayFormat(QStringLiteral("#,0"));
    // The plate's fifth character may be a letter or a digit, so both ABC 1234 and ABC 1D23 fit
    // the mask.
    if (Field* f = m_pesagem->FindField(QStringLiteral("Placa")))
        f->setEditMask(QStringLiteral("LLL 0A00"));
}

void OrdemRecebimento::Q_PesagemAfterInsert()
{
    Dataset& p = *m_pesagem;
    // A truck weighing is a record of its own and draws its own number. The receipt's weighing
    // takes the number the receipt already holds, which is what links the two; with no receipt
    // open the key stays null.
    if (Parametro("pesagem_recebimento") != 0)
        p.setValue("ID_PESAGEM_GADO", ProximoSequencial(QStringLiteral("TALMO_PEC.SQ_PESAGEM_GADO")));
    else
        p.setValue("ID_PESAGEM_GADO",
                   m_recebimento->Active() && !m_recebimento->IsEmpty() ? m_recebimento->value("Código Pesagem Gado")
                                                                        : QVariant());
    p.setValue("ID_ORDEM_COMPRA_GADO", IdOrdemCompraGado());
    p.setValue("Balanceiro", UsuarioAtual());
    for (const char* nome : {"Peso Líquido", "Peso Bruto", "Tara"})
        p.setValue(nome, 0);
    // Only the arrival gets a starting value. Until a departure is typed, calculaTempoViagem finds
    // one date missing and leaves the receipt's travel time as it is.
    p.setValue("Data Chegada", DataHoraServidor());
    p.setValue("Km Rodado", Ordem(QStringLiteral("Distância Total")));
}

void OrdemRecebimento::Q_Total_RecebimentoAfterOpen()
{
    // Defined, so the boxes bound to them show the format from the first
    // opening on.
    for (const char* nome : {"TOTAL_BOI", "TOTAL_VACA", "TOTAL_GERAL", "PESO_TOTAL", "MEDIA"})
        m_totalRecebimento->DefineField(QLatin1String(nome)).setDisplayFormat(kFormatoInteiro);
}

// Stops the reopening when the row read for the order carries an integration number. An order with
// no such row, or with that number blank, passes.
void OrdemRecebimento::ValidaRecebimentoIntegracao(qint64 idOrdemCompraGado)
{
    const QVariantMap primeiro = db::firstRow(session::dataBase(), kIntegracaoRecebimento,
                                              {{QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado}});
    if (!db::isBlank(primeiro.value(QStringLiteral("ID_RECEBIMENTO_GADO_INTEGRA"))))
        msg::fail(tr("Atenção! Não é possível reabrir o Recebimento pois o mesmo foi originado da API de Integração."),
                  msg::Kind::Error);
}

// Turns a plain number into the kind of note write: 0 is an inclusion, 2 an exclusion, and
// anything else, such as 1, a change. The fallback matters, because a change is the one write
// Recusa can let through after the settlement is closed.
void guardaNota(OrdemRecebimento& ordem, int escrita)
{
    using E = OrdemRecebimento::Escrita;
    ordem.Guarda(escrita == 0 ? E::IncluiNota : escrita == 2 ? E::ExcluiNota : E::AlteraNota);
}
