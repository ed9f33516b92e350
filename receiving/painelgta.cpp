#include "receiving/painelgta.h"
#include "ui_painelgta.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/routines/configuracao.h"
#include "receiving/checklistgta.h"

#include <QEvent>
#include <QListWidget>

namespace {

// The line of one checklist: the worst result first, every rule not passed
// after it.
QString resumo(const QString& quem, const std::vector<ChecklistGta::Linha>& linhas, QStringList& motivos)
{
    auto pior = ChecklistGta::Situacao::Passou;
    for (const auto& l : linhas) {
        if (l.situacao == ChecklistGta::Situacao::Passou)
            continue;
        if (l.situacao == ChecklistGta::Situacao::Falhou || pior == ChecklistGta::Situacao::Passou)
            pior = l.situacao;
        motivos << ChecklistGta::nome(l.regra) + QStringLiteral(": ") + l.motivo;
    }
    return PainelGta::tr("%1: %2").arg(quem, ChecklistGta::nome(pior));
}

} // namespace

PainelGta::PainelGta(QWidget* parent) : QGroupBox(parent), ui(std::make_unique<Ui::PainelGta>())
{
    ui->setupUi(this);
    setVisible(false);
}

PainelGta::~PainelGta() = default;

QListWidget* PainelGta::LB_Gta() const
{
    return ui->LB_Gta;
}

void PainelGta::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QGroupBox::changeEvent(e);
}

void PainelGta::Mostra(QSqlDatabase db, qint64 idOrdemCompra, int codigoEmpresa)
{
    ui->LB_Gta->clear();
    try {
        const auto config = configuracao::daEmpresa(db, codigoEmpresa);
        const bool ativa = ChecklistGta::ativa(config);
        setVisible(ativa);
        if (!ativa || idOrdemCompra == 0)
            return;
        auto linha = [this](const QString& quem, const std::vector<ChecklistGta::Linha>& linhas) {
            QStringList motivos;
            auto* item = new QListWidgetItem(resumo(quem, linhas, motivos), ui->LB_Gta);
            if (!motivos.isEmpty()) {
                item->setText(item->text() + QStringLiteral(" - ") + motivos.join(QStringLiteral("; ")));
                item->setToolTip(motivos.join(QLatin1Char('\n')));
            }
        };
        db::Query q(db, QStringLiteral("SELECT ID_RECEBIMENTO_GADO FROM TALMO_PEC.RECEBIMENTO_GADO\n"
                                       " WHERE ID_ORDEM_COMPRA_GADO = :ID ORDER BY ID_RECEBIMENTO_GADO"));
        q.exec({{QStringLiteral("ID"), idOrdemCompra}});
        std::vector<qint64> recebimentos;
        while (q.next())
            recebimentos.push_back(db::toInt64(q.value(0)));
        for (qint64 id : recebimentos)
            linha(ChecklistGta::tr("Recebimento %1").arg(id),
                  ChecklistGta::avalia(ChecklistGta::carregaRecebimento(db, id, config)));
        linha(ChecklistGta::tr("Ordem %1").arg(idOrdemCompra),
              ChecklistGta::avalia(ChecklistGta::carregaOrdem(db, idOrdemCompra, config)));
    } catch (const db::Error& e) {
        ui->LB_Gta->addItem(e.message());
    }
}
