/*
 * Edits the permit of one producer invoice through a dataset with cached updates. abre loads the
 * invoice's row or starts a blank one, the bound boxes change it, and grava posts it and applies
 * the cache; exclui goes straight to the table without the dataset. One column list feeds the
 * select, the insert, the update, the initial values and the test for an empty block, so these
 * stay in step.
 */
#include "invoices/blocogta.h"
#include "ui_blocogta.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "session/datamodule.h"
#include "session/library.h"

#include <QEvent>

namespace {

// The names carry meaning beyond the SQL: those starting with MACHOS or FEMEAS are treated as head
// counts, and ELETRONICA is skipped by vazio. The two id columns are absent because the statements
// name them on their own.
const char* const kColunas[] = {"SERIE",        "NUMERO",        "UF_EMISSAO",     "ELETRONICA",      "ESPECIE",
                                "FINALIDADE",   "CODIGO_ORIGEM", "CODIGO_DESTINO", "DATA_EMISSAO",    "DATA_VALIDADE",
                                "MACHOS_0_12",  "MACHOS_13_24",  "MACHOS_25_36",   "MACHOS_ACIMA_36", "FEMEAS_0_12",
                                "FEMEAS_13_24", "FEMEAS_25_36",  "FEMEAS_ACIMA_36"};

// Fills formato once per column, replacing each %1 in it: "%1 = :%1" gives "SERIE = :SERIE, NUMERO
// = :NUMERO" and so on.
QString lista(const QString& formato)
{
    QStringList out;
    for (const char* c : kColunas)
        out << formato.arg(QLatin1String(c));
    return out.join(QStringLiteral(", "));
}

QString select()
{
    return QStringLiteral("SELECT ID_GTA_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, %1\n"
                          "  FROM TALMO_PEC.GTA_NOTA_FISCAL_PRODUTOR\n"
                          " WHERE ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR")
        .arg(lista(QStringLiteral("%1")));
}

QString insert()
{
    return QStringLiteral("INSERT INTO TALMO_PEC.GTA_NOTA_FISCAL_PRODUTOR (ID_GTA_NOTA_FISCAL_PRODUTOR, "
                          "ID_NOTA_FISCAL_PRODUTOR, %1)\n"
                          "VALUES (:ID_GTA_NOTA_FISCAL_PRODUTOR, :ID_NOTA_FISCAL_PRODUTOR, %2)")
        .arg(lista(QStringLiteral("%1")), lista(QStringLiteral(":%1")));
}

// The invoice id is not among the columns set, so an update leaves the permit with the invoice it
// was inserted for.
QString modify()
{
    return QStringLiteral("UPDATE TALMO_PEC.GTA_NOTA_FISCAL_PRODUTOR SET %1\n"
                          " WHERE ID_GTA_NOTA_FISCAL_PRODUTOR = :OLD_ID_GTA_NOTA_FISCAL_PRODUTOR")
        .arg(lista(QStringLiteral("%1 = :%1")));
}

constexpr QLatin1StringView kDelete(
    "DELETE FROM TALMO_PEC.GTA_NOTA_FISCAL_PRODUTOR WHERE ID_GTA_NOTA_FISCAL_PRODUTOR = "
    ":OLD_ID_GTA_NOTA_FISCAL_PRODUTOR");

} // namespace

BlocoGta::BlocoGta(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::BlocoGta>())
{
    ui->setupUi(this);
    m_gta = new Dataset(session::dataBase(), select(), this);
    m_gta->setObjectName(QStringLiteral("Q_Gta"));
    m_gta->setUpdateSql(insert(), modify(), kDelete);
    // Post only changes the cache; the table is written by ApplyUpdates in grava, inside the
    // caller's transaction.
    m_gta->setCachedUpdates(true);
    m_gta->AfterOpen = [](Dataset& q) {
        for (const char* campo : {"DATA_EMISSAO", "DATA_VALIDADE"})
            if (Field* f = q.FindField(QLatin1String(campo)))
                f->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    };
    m_dsGta = new TDataSource(this, m_gta);
    m_dsGta->setObjectName(QStringLiteral("DS_Gta"));
    // The controls already know their field names from the form but not this data source, so each
    // is bound again with its own name. This has to follow setupUi, which creates them.
    for (QWidget* w : findChildren<QWidget*>()) {
        TDBControl* c = TDBControl::of(w);
        if (c && !c->DataField().isEmpty())
            c->setDataBinding(m_dsGta, c->DataField());
    }
}

BlocoGta::~BlocoGta() = default;

void BlocoGta::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void BlocoGta::abre(qint64 idNotaFiscalProdutor)
{
    // Closed first, so that reopening runs the query with the new invoice id.
    m_gta->Close();
    m_gta->setParam(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), idNotaFiscalProdutor);
    m_gta->Open();
    // An invoice without a permit gets an empty one to type into; it is
    // written only if something is typed.
    if (m_gta->IsEmpty()) {
        // The values preset here are exactly those vazio counts as nothing typed: a change to one
        // must be matched in the other.
        m_gta->Append();
        m_gta->FieldByName(QStringLiteral("ELETRONICA")).setValue(1);
        for (const char* c : kColunas)
            if (QLatin1String(c).startsWith(QLatin1String("MACHOS"))
                || QLatin1String(c).startsWith(QLatin1String("FEMEAS")))
                m_gta->FieldByName(QLatin1String(c)).setValue(0);
    }
}

// ELETRONICA does not count, as abre presets it; a head count is empty when null or 0, any other
// column when blank. MACHOS_0_12 = 5 alone makes the block worth writing, while changing only
// ELETRONICA does not.
bool BlocoGta::vazio() const
{
    for (const char* c : kColunas) {
        const QString nome = QLatin1String(c);
        const QVariant v = m_gta->FieldByName(nome).Value();
        if (nome == QLatin1String("ELETRONICA"))
            continue;
        if (nome.startsWith(QLatin1String("MACHOS")) || nome.startsWith(QLatin1String("FEMEAS"))) {
            if (!db::isNullValue(v) && db::toInt64(v) != 0)
                return false;
        } else if (!db::isBlank(v)) {
            return false;
        }
    }
    return true;
}

void BlocoGta::grava(qint64 idNotaFiscalProdutor)
{
    if (!m_gta->Active())
        return;
    // Comes before the tests below, which read the fields and the state, so that input still held
    // by a box is counted.
    m_dsGta->UpdateRecord();
    // New means either still being inserted or already posted to the cache but not applied, as
    // after a save that failed.
    const bool novo = m_gta->State() == Dataset::dsInsert
        || (!m_gta->IsEmpty() && m_gta->UpdateStatus() == Dataset::usInserted);
    // Only a new row is dropped when empty; an existing permit whose boxes were cleared goes on to
    // be updated.
    if (novo && vazio())
        return;
    if (m_gta->State() == Dataset::dsBrowse && !m_gta->UpdatesPending())
        return;
    // Reached with a change still pending from an earlier attempt: the row must be back in edit
    // state before its fields can be set.
    if (m_gta->State() == Dataset::dsBrowse)
        m_gta->Edit();
    // A number is drawn from the sequence only when the row has none, so a repeated save keeps the
    // id of the first attempt.
    if (db::isNullValue(m_gta->FieldByName(QStringLiteral("ID_GTA_NOTA_FISCAL_PRODUTOR")).Value()))
        m_gta->FieldByName(QStringLiteral("ID_GTA_NOTA_FISCAL_PRODUTOR"))
            .setValue(ProximoSequencial(QStringLiteral("talmo_pec.sq_gta_nota_fiscal_produtor")));
    m_gta->FieldByName(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR")).setValue(idNotaFiscalProdutor);
    m_gta->Post();
    m_gta->ApplyUpdates();
}

// Deletes by invoice, so it needs no open dataset and is harmless when the invoice has no permit.
void BlocoGta::exclui(qint64 idNotaFiscalProdutor)
{
    db::execute(session::dataBase(),
                QStringLiteral("DELETE FROM TALMO_PEC.GTA_NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = :ID"),
                {{QStringLiteral("ID"), idNotaFiscalProdutor}});
}

// Works both ways: false enables the data-bound controls again.
void BlocoGta::setSomenteLeitura(bool somenteLeitura)
{
    for (QWidget* w : findChildren<QWidget*>())
        if (TDBControl::of(w))
            w->setEnabled(!somenteLeitura);
    // A code box's search would write the field the disabled box shows.
    for (TLookupField* lf : findChildren<TLookupField*>())
        lf->setReadOnly(somenteLeitura);
}
