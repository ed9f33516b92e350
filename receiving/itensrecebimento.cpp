/*
 * Keeps a receipt's item lines in a cached dataset and applies the rules of their saves. The
 * constructor ties the dataset's events to this class: an insert fills in the keys, a post goes
 * through the order's guard, the choice of update statement, the species check and the breed
 * lookup, and a delete goes through the guard alone. AbreItens reads the receipt number from the
 * order's current record, so that record must be in place first. Permite answers from the employee
 * row, so AbreFuncionario has to run before it can say yes.
 */
#include "receiving/itensrecebimento.h"

#include "db/core/sql.h"
#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "forms/base/dbcontrols.h"
#include "receiving/pecasrecebimento.h"
#include "receiving/ordemrecebimento.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"

namespace {

// Items without a breed are listed too.
constexpr text::Literal kItem(
    u"SELECT * FROM (\n"
    "  SELECT E.ID_ESPECIE_GADO AS \"Código Espécie\",\n"
    "         E.DESCRICAO AS \"Espécie\",\n"
    "         I.QUANTIDADE AS \"Quantidade\",\n"
    "         I.ID_RECEBIMENTO_GADO,\n"
    "         I.ID_ITEM_RECEBIMENTO_GADO,\n"
    "         I.ID_RACA,\n"
    "         R.CODIGO_RACA,\n"
    "         R.DESCRICAO AS DESCRICAO_RACA,\n"
    "         RE.ID_ORDEM_COMPRA_GADO\n"
    "    FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "    JOIN TALMO_PEC.RECEBIMENTO_GADO RE ON RE.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
    "    JOIN TALMO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    "    LEFT JOIN TALMO_PEC.RACA R ON R.ID_RACA = I.ID_RACA\n"
    "   WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO\n"
    ") ITENS");

// The parameters are named after the aliases of kItem, with the space in "Código Espécie" written
// as an underscore; an alias renamed there must be renamed here too.
constexpr text::Literal kItemInsert(
    u"INSERT INTO TALMO_PEC.ITEM_RECEBIMENTO_GADO\n"
    "  (ID_ESPECIE_GADO, QUANTIDADE, ID_RECEBIMENTO_GADO, ID_ITEM_RECEBIMENTO_GADO, ID_RACA)\n"
    "VALUES (:Código_Espécie, :Quantidade, :ID_RECEBIMENTO_GADO, :ID_ITEM_RECEBIMENTO_GADO, :ID_RACA)");
// Neither the receipt nor the item's own key is in the SET list, so an edit cannot move an item to
// another receipt.
constexpr text::Literal kItemModify(
    u"UPDATE TALMO_PEC.ITEM_RECEBIMENTO_GADO\n"
    "   SET ID_ESPECIE_GADO = :Código_Espécie, QUANTIDADE = :Quantidade, ID_RACA = :ID_RACA\n"
    " WHERE ID_ITEM_RECEBIMENTO_GADO = :OLD_ID_ITEM_RECEBIMENTO_GADO");
// Under animal weighing the head count is the database's (the weighings'
// sum, kept by each weighing): the item's save leaves it alone.
constexpr text::Literal kItemModifySemQuantidade(u"UPDATE TALMO_PEC.ITEM_RECEBIMENTO_GADO\n"
                                                 "   SET ID_ESPECIE_GADO = :Código_Espécie, ID_RACA = :ID_RACA\n"
                                                 " WHERE ID_ITEM_RECEBIMENTO_GADO = :OLD_ID_ITEM_RECEBIMENTO_GADO");
constexpr QLatin1StringView kItemDelete("DELETE FROM TALMO_PEC.ITEM_RECEBIMENTO_GADO\n"
                                        " WHERE ID_ITEM_RECEBIMENTO_GADO = :OLD_ID_ITEM_RECEBIMENTO_GADO");

// Takes no parameter: the database function picks the user, so the row depends on the connection
// that runs the query.
constexpr QLatin1StringView kFuncionario("SELECT permite_recepcionar_especie, permite_pesomanual_recebimento\n"
                                         "  FROM TALMO_RH.funcionario\n"
                                         " WHERE username = talmo_usuario()");

// The two halves exclude each other by peso_morto: with 1 each registered species qualifies, with
// 0 only those on the order's items. An order whose peso_morto is null matches neither half, so no
// species counts as negotiated.
constexpr QLatin1StringView kEspecieNegociada(
    "SELECT 1 FROM (\n"
    "  SELECT e.id_especie_gado\n"
    "    FROM TALMO_PEC.especie_gado e, TALMO_PEC.ordem_compra_gado o\n"
    "   WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado AND o.peso_morto = 1\n"
    "  UNION ALL\n"
    "  SELECT i.id_especie_gado\n"
    "    FROM TALMO_PEC.item_ordem_compra_gado i, TALMO_PEC.ordem_compra_gado o\n"
    "   WHERE o.id_ordem_compra_gado = :id_ordem_compra_gado AND o.peso_morto = 0\n"
    "     AND i.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
    ") especies\n"
    " WHERE id_especie_gado = :id_especie_gado");

} // namespace

ItensRecebimento::ItensRecebimento(OrdemRecebimento& ordem, QObject* parent) : QObject(parent), m_ordem(ordem)
{
    const QSqlDatabase db = session::dataBase();
    m_item = new Dataset(db, kItem, this);
    m_item->setObjectName(QStringLiteral("Q_Item"));
    // Posted rows wait in the dataset until they are applied, which is why Q_ItemBeforePost also
    // looks at the row's update status.
    m_item->setCachedUpdates(true);
    m_item->setUpdateSql(kItemInsert, kItemModify, kItemDelete);
    m_dsItem = new TDataSource(this, m_item);
    m_dsItem->setObjectName(QStringLiteral("DS_Item"));
    m_mItem = new DatasetModel(m_item, this);
    m_mItem->setObjectName(QStringLiteral("M_Item"));
    m_funcionario = new Dataset(db, kFuncionario, this);
    m_funcionario->setObjectName(QStringLiteral("Q_Funcionario"));

    // The handlers are set before anything opens the dataset, so the first opening already gets
    // its display format.
    m_item->AfterOpen = [this](Dataset&) { Q_ItemAfterOpen(); };
    m_item->AfterInsert = [this](Dataset&) { Q_ItemAfterInsert(); };
    m_item->BeforePost = [this](Dataset&) { Q_ItemBeforePost(); };
    m_item->BeforeDelete = [this](Dataset&) { m_ordem.Guarda(OrdemRecebimento::Escrita::ExcluiItem); };
}

ItensRecebimento::~ItensRecebimento() = default;

void ItensRecebimento::AbreItens()
{
    m_item->Close();
    m_item->setParam(QStringLiteral("ID_RECEBIMENTO_GADO"),
                     m_ordem.Q_Recebimento()->FieldByName(QStringLiteral("Número Recebimento")).Value());
    // The query runs with the number read just above; when the order moves to another receipt, the
    // items stay on the old one until this method runs again.
    m_item->Open();
}

void ItensRecebimento::AbreFuncionario()
{
    // Closing first forces a new read, so a permission changed in the database since the last
    // opening is picked up.
    m_funcionario->Close();
    m_funcionario->Open();
}

bool ItensRecebimento::Permite(const char* coluna) const
{
    // Not opened yet and no employee row both mean no permission, and the test comes before a
    // field of a missing row is read.
    if (!m_funcionario->Active() || m_funcionario->IsEmpty())
        return false;
    const Field* f = m_funcionario->FindField(QLatin1String(coluna));
    // A column the query lacks, a null and a number other than 1 all refuse.
    return f && !db::isNullValue(f->Value()) && f->AsInteger() == 1;
}

void ItensRecebimento::Q_ItemAfterOpen()
{
    m_item->FieldByName(QStringLiteral("Quantidade")).setDisplayFormat(QStringLiteral("###,##0"));
}

void ItensRecebimento::Q_ItemAfterInsert()
{
    // The key is taken when the line is created, not when it is saved, so the item can be
    // identified while it is still only in the cache.
    m_item->FieldByName(QStringLiteral("ID_ITEM_RECEBIMENTO_GADO"))
        .setValue(ProximoSequencial(QStringLiteral("talmo_pec.sq_item_recebimento_gado")));
    m_item->FieldByName(QStringLiteral("ID_RECEBIMENTO_GADO"))
        .setValue(m_ordem.Q_Recebimento()->FieldByName(QStringLiteral("Número Recebimento")).Value());
}

bool ItensRecebimento::EspecieNegociada(qint64 idOrdemCompraGado, const QVariant& especie) const
{
    // A null species equals nothing in SQL, so it comes back as not negotiated.
    return db::exists(
        session::dataBase(), kEspecieNegociada,
        {{QStringLiteral("id_ordem_compra_gado"), idOrdemCompraGado}, {QStringLiteral("id_especie_gado"), especie}});
}

void ItensRecebimento::Q_ItemBeforePost()
{
    Dataset& q = *m_item;
    // A new line posted once and then edited again is no longer in dsInsert, but its update status
    // is still usInserted. Testing both keeps it an inclusion for the guard until it is stored.
    const bool novo = q.State() == Dataset::dsInsert || q.UpdateStatus() == Dataset::usInserted;
    m_ordem.Guarda(novo ? OrdemRecebimento::Escrita::IncluiItem : OrdemRecebimento::Escrita::AlteraItem);
    // Chosen again on each post, from the order's parameter at that moment: with 1 the update
    // leaves Quantidade out. The insert statement is the same in both cases.
    q.updateSql().ModifySQL = m_ordem.Parametro("pesagem_item_recebimento") == 1 ? kItemModifySemQuantidade
                                                                                 : kItemModify;
    // Only a new item: an item already stored keeps whatever species it was
    // received with.
    if (q.State() == Dataset::dsInsert) {
        const qint64 ordem = m_ordem.IdOrdemCompraGado();
        if (!EspecieNegociada(ordem, q.FieldByName(QStringLiteral("Código Espécie")).Value())) {
            const QString texto = tr("A espécie informada no recebimento não foi negociada na Ordem de Compra.")
                + QLatin1Char('\n') + tr("Ordem de Compra: ") + QString::number(ordem);
            // Without the permission the user is only told that the order must include the
            // species; with it, the question below lets the user go on.
            if (!Permite("permite_recepcionar_especie")) {
                msg::show(msg::Kind::Warning, tr("Atenção"),
                          texto + QLatin1Char('\n')
                              + tr("Será necessário incluir esta espécie na Ordem de Compra para que o "
                                   "Recebimento seja efetuado!"));
                // This must leave the method, or the code would run on to the question meant for
                // users who hold the permission.
                msg::abort();
            }
            // No is the default button, so accepting an unnegotiated species takes a deliberate
            // choice.
            if (msg::show(msg::Kind::Warning, tr("Atenção"), texto + QLatin1Char('\n') + tr("Deseja continuar ?"),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
                msg::abort();
        }
    }
    // The screens work with the breed's code while the table stores its id, so the id is looked up
    // again on each post; a changed code would otherwise be saved with the previous breed's id.
    q.FieldByName(QStringLiteral("ID_RACA"))
        .setValue(BuscaCampo(QStringLiteral("talmo_pec.raca"), QStringLiteral("id_raca"), QStringLiteral("codigo_raca"),
                             q.FieldByName(QStringLiteral("CODIGO_RACA")).Value()));
}

// These three start empty and must be assigned before use, since calling an empty std::function
// throws. Each returns a unique_ptr, so the caller owns the screen it gets.
std::function<std::unique_ptr<TF_DetailGrid5>(QWidget*, ItensRecebimento&)> TelasItensRecebimento::ItemDetalhe;
std::function<std::unique_ptr<TF_DetailGrid5>(QWidget*, ItensRecebimento&)> TelasItensRecebimento::PesagemItem;
std::function<std::unique_ptr<AbaPesagem>(QWidget*, OrdemRecebimento&, ItensRecebimento&)> TelasItensRecebimento::Aba;
