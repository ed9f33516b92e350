/*
 * Fills a list with one line per receipt and a last one for the order, and lets the user confirm
 * what the selected line still leaves open. Mostra evaluates the checklists and keeps in each
 * item's data roles the property, holding code and permit ids that await confirmation. Selecting a
 * line enables the button from those roles, and the click stores them and calls Mostra again. The
 * connection, order and company of the latest Mostra are kept for that click, so Mostra has to
 * come first.
 */
#include "receiving/painelgta.h"
#include "ui_painelgta.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"
#include "db/routines/checklistgta.h"
#include "db/routines/configuracao.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// The line of one checklist: the worst result first, every rule not passed
// after it.
QString resumo(const QString& quem, const std::vector<ChecklistGta::Linha>& linhas, QStringList& motivos)
{
    auto pior = ChecklistGta::Situacao::Passou;
    for (const auto& l : linhas) {
        if (l.situacao == ChecklistGta::Situacao::Passou)
            continue;
        // Falhou replaces whatever came before it, while another result is taken only when nothing
        // but passes preceded it. AConfirmar, Falhou, AConfirmar thus gives Falhou, and an empty
        // list gives Passou.
        if (l.situacao == ChecklistGta::Situacao::Falhou || pior == ChecklistGta::Situacao::Passou)
            pior = l.situacao;
        motivos << ChecklistGta::nome(l.regra) + QStringLiteral(": ") + l.motivo;
    }
    return PainelGta::tr("%1: %2").arg(quem, ChecklistGta::nome(pior));
}

// What a line leaves to be confirmed, kept in its item.
constexpr int kPropriedade = Qt::UserRole;
constexpr int kCodigoOrigem = Qt::UserRole + 1;
constexpr int kGtas = Qt::UserRole + 2;

} // namespace

PainelGta::PainelGta(QWidget* parent) : QGroupBox(parent), ui(std::make_unique<Ui::PainelGta>())
{
    ui->setupUi(this);
    setVisible(false);
    session::on(ui->LB_Gta, &QListWidget::currentRowChanged, this, [this](int) { atualizaBotao(); });
    session::on(ui->B_ConfirmaGta, &QPushButton::clicked, this, [this](bool) { B_ConfirmaGtaClick(); });
}

QPushButton* PainelGta::B_ConfirmaGta() const { return ui->B_ConfirmaGta; }

void PainelGta::atualizaBotao()
{
    const QListWidgetItem* item = ui->LB_Gta->currentItem();
    ui->B_ConfirmaGta->setEnabled(item
                                  && (item->data(kPropriedade).toInt() != 0 || !item->data(kGtas).toList().isEmpty()));
}

void PainelGta::B_ConfirmaGtaClick()
{
    const QListWidgetItem* item = ui->LB_Gta->currentItem();
    if (!item)
        return;
    const int propriedade = item->data(kPropriedade).toInt();
    const QString codigo = item->data(kCodigoOrigem).toString();
    const QVariantList gtas = item->data(kGtas).toList();
    QStringList oQue;
    if (propriedade != 0)
        oQue << tr("o código de exploração %1 para a propriedade %2").arg(codigo).arg(propriedade);
    if (!gtas.isEmpty())
        oQue << tr("a autenticidade de %n GTA(s) em papel", nullptr, int(gtas.size()));
    if (oQue.isEmpty() || !msg::confirm(tr("Confirma %1?").arg(oQue.join(tr(" e ")))))
        return;
    {
        // Both kinds of confirmation commit together under one user and one server time; an
        // exception from either skips the commit and the refresh below.
        db::Transaction tx(m_db);
        const QString usuario = UsuarioAtual();
        const QDateTime agora = DataHoraServidor();
        if (propriedade != 0)
            ChecklistGta::confirmaOrigem(m_db, propriedade, codigo, usuario, agora);
        for (const QVariant& id : gtas)
            ChecklistGta::confirmaAutenticidade(m_db, id.toLongLong(), usuario, agora);
        tx.commit();
    }
    // Mostra clears the list, which deletes the item read above, so that pointer must not be used
    // from here on.
    Mostra(m_db, m_idOrdemCompra, m_codigoEmpresa);
}

PainelGta::~PainelGta() = default;

QListWidget* PainelGta::LB_Gta() const { return ui->LB_Gta; }

void PainelGta::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QGroupBox::changeEvent(e);
}

void PainelGta::Mostra(QSqlDatabase db, qint64 idOrdemCompra, int codigoEmpresa)
{
    m_db = db;
    m_idOrdemCompra = idOrdemCompra;
    m_codigoEmpresa = codigoEmpresa;
    ui->LB_Gta->clear();
    ui->B_ConfirmaGta->setEnabled(false);
    try {
        const auto config = configuracao::daEmpresa(db, codigoEmpresa);
        const bool ativa = ChecklistGta::ativa(config);
        setVisible(ativa);
        // With the rules on but no order yet, the panel stays visible with an empty list.
        if (!ativa || idOrdemCompra == 0)
            return;
        auto linha = [this](const QString& quem, const std::vector<ChecklistGta::Linha>& linhas) {
            QStringList motivos;
            auto* item = new QListWidgetItem(resumo(quem, linhas, motivos), ui->LB_Gta);
            QVariantList gtas;
            for (const auto& l : linhas) {
                // Failed rules appear in the text and tooltip only; the button cannot settle them,
                // so nothing of theirs is kept for it.
                if (l.situacao != ChecklistGta::Situacao::AConfirmar)
                    continue;
                // Zero means the line has no holding code to confirm; the code is kept only
                // together with its property.
                if (l.idPropriedade != 0) {
                    item->setData(kPropriedade, l.idPropriedade);
                    item->setData(kCodigoOrigem, l.codigoOrigem);
                }
                for (qint64 id : l.gtasAConfirmar)
                    gtas << id;
            }
            item->setData(kGtas, gtas);
            if (!motivos.isEmpty()) {
                item->setText(item->text() + QStringLiteral(" - ") + motivos.join(QStringLiteral("; ")));
                item->setToolTip(motivos.join(QLatin1Char('\n')));
            }
        };
        const ChecklistGta::DaOrdem d = ChecklistGta::carregaTudo(db, idOrdemCompra, config);
        for (const auto& [id, c] : d.recebimentos)
            linha(ChecklistGta::tr("Recebimento %1").arg(id), ChecklistGta::avalia(c));
        linha(ChecklistGta::tr("Ordem %1").arg(idOrdemCompra), ChecklistGta::avalia(d.ordem));
    } catch (const db::Error& e) {
        // This item carries none of the data roles, so they read as 0 and an empty list, and
        // selecting it leaves the confirm button disabled.
        ui->LB_Gta->addItem(e.message());
    }
}
