#include "receiving/leituraspesagem.h"

#include "db/core/text.h"
#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "session/datamodule.h"

#include <QEvent>

namespace {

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

DatasetModel::Column coluna(const char* campo, const QString& titulo)
{
    DatasetModel::Column c;
    c.field = QString::fromUtf8(campo);
    c.title = titulo;
    return c;
}

} // namespace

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
    retranslateUi();
}

LeiturasPesagem::~LeiturasPesagem() = default;

void LeiturasPesagem::retranslateUi()
{
    m_modelo->setColumns({
        coluna("Data", tr("Data")),
        coluna("Tipo", tr("Tipo")),
        coluna("Valor", tr("Valor")),
        coluna("Origem", tr("Origem")),
        coluna("Texto", tr("Texto")),
        coluna("Estação", tr("Estação")),
        coluna("Usuário", tr("Usuário")),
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
    m_leituras->setParam(QStringLiteral("ID_PESAGEM"), m_id.isValid() ? m_id : QVariant(0));
    m_leituras->Open();
}
