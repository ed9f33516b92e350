/*
 * Lists the evidence rows of one weighing in a read-only grid and opens one of them on a double
 * click. mostra stores the table and id, and atualiza queries with that stored pair, so a refresh
 * after a save needs no arguments. The rows reach the grid through a model, whose headings are set
 * again when the language changes.
 */
#include "receiving/leituraspesagem.h"

#include "db/core/text.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "receiving/conferenciaevidencia.h"
#include "session/datamodule.h"
#include "session/guard.h"

#include <QEvent>

namespace {

// The aliases are the field names used by the column list and the display formats. The evidence id
// gets no column, but mostraEvidencia needs it.
constexpr text::Literal kLeituras(u"SELECT E.ID_EVIDENCIA_PESAGEM,\n"
                                  "       E.DATA_HORA AS \"Data\",\n"
                                  "       E.TIPO AS \"Tipo\",\n"
                                  "       E.VALOR AS \"Valor\",\n"
                                  "       E.ORIGEM AS \"Origem\",\n"
                                  "       E.TEXTO_BRUTO AS \"Texto\",\n"
                                  "       E.ESTACAO AS \"Estação\",\n"
                                  "       E.USUARIO AS \"Usuário\"\n"
                                  "  FROM TALMO_PEC.EVIDENCIA_PESAGEM E\n"
                                  " WHERE E.TABELA = :TABELA\n"
                                  "   AND E.ID_PESAGEM = :ID_PESAGEM\n"
                                  " ORDER BY E.ID_EVIDENCIA_PESAGEM");

} // namespace

// The header declares m_leituras before m_modelo, so the dataset exists when the model is built on
// it; swapping the declarations would break this.
LeiturasPesagem::LeiturasPesagem(QWidget* parent)
    : TDBGrid(parent), m_leituras(new Dataset(session::dataBase(), kLeituras, this)),
      m_modelo(new DatasetModel(m_leituras, this))
{
    setObjectName(QStringLiteral("Leituras"));
    m_leituras->setObjectName(QStringLiteral("Q_Leituras"));
    m_leituras->AfterOpen = [](Dataset& q) {
        if (Field* f = q.FindField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
        if (Field* f = q.FindField(QStringLiteral("Data")))
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    };
    setReadOnly(true);
    setModel(m_modelo);
    session::on(this, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& i) { mostraEvidencia(i.row()); });
    retranslateUi();
}

void LeiturasPesagem::mostraEvidencia(int linha)
{
    if (!m_leituras->Active() || linha < 0 || linha >= m_leituras->RecordCount())
        return;
    // Grid rows count from 0 and records from 1: with five readings, row 4 becomes record 5 and
    // row 5 was refused above.
    m_leituras->setRecNo(linha + 1);
    const QVariant id = m_leituras->FieldByName(QStringLiteral("ID_EVIDENCIA_PESAGEM")).Value();
    if (db::isNullValue(id))
        return;
    TF_ConferenciaEvidencia janela(window());
    janela.mostra(db::toInt64(id));
    // Blocks until the window closes, so the local window outlives its use.
    janela.exec();
}

LeiturasPesagem::~LeiturasPesagem() = default;

void LeiturasPesagem::retranslateUi()
{
    // The first text of each pair is the query's alias and stays fixed; only the second, the
    // heading, is translated.
    m_modelo->setColumns({
        {"Data", tr("Data")},
        {"Tipo", tr("Tipo")},
        {"Valor", tr("Valor")},
        {"Origem", tr("Origem")},
        {"Texto", tr("Texto")},
        {"Estação", tr("Estação")},
        {"Usuário", tr("Usuário")},
    });
}

void LeiturasPesagem::changeEvent(QEvent* e)
{
    TDBGrid::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
}

void LeiturasPesagem::mostra(TabelaPesagem tabela, const QVariant& idPesagem)
{
    m_tabela = tabela;
    m_id = idPesagem;
    atualiza();
}

void LeiturasPesagem::atualiza()
{
    m_leituras->Close();
    m_leituras->setParam(QStringLiteral("TABELA"), textoTabela(m_tabela));
    // Before a weighing is chosen the id is an invalid variant and 0 is sent instead. A valid
    // variant holding null goes through as it is and matches no row.
    m_leituras->setParam(QStringLiteral("ID_PESAGEM"), m_id.isValid() ? m_id : QVariant(0));
    m_leituras->Open();
}
