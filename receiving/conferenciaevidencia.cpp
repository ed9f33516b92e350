/*
 * Reads one stored weight evidence row again and turns it into the labels, the failure text and
 * the grid of a read-only window. mostra gathers the data into m_conferencia, with a full chain
 * check when the plant key can be had and with plain row reads when it cannot, leaving the reason
 * in m_erroChave. preenche then draws from those two members alone, so it can run again after a
 * language change without going back to the database. mostra must therefore have run before
 * preenche, which dereferences m_conferencia without testing it.
 */
#include "receiving/conferenciaevidencia.h"

#include "ui_conferenciaevidencia.h"

#include "db/core/decimal.h"
#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/format.h"
#include "db/routines/cadeiaevidencia.h"
#include "receiving/evidenciapesagem.h"
#include "session/datamodule.h"
#include "session/guard.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

// Shared by the detail label and the grid, so the same reading shows the same time to the second
// in both places.
QString dataHora(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

} // namespace

TF_ConferenciaEvidencia::TF_ConferenciaEvidencia(QWidget* parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_ConferenciaEvidencia>())
{
    setObjectName(QStringLiteral("F_ConferenciaEvidencia"));
    resize(760, 620);
    setupClientArea(*ui);
    // The eight columns must match the header labels in retranslateUi and the order of the cells
    // built in preenche.
    ui->G_Linhas->setColumnCount(8);
    ui->G_Linhas->verticalHeader()->hide();
    ui->G_Linhas->horizontalHeader()->setStretchLastSection(true);
    session::on(ui->B_Fechar, &QPushButton::clicked, this, [this](bool) { accept(); });
    // Runs while m_conferencia is still null, which is why retranslateUi tests it before filling
    // anything.
    TF_ConferenciaEvidencia::retranslateUi();
}

// Defined here because the header only forward-declares the two types held by unique_ptr, and
// deleting them needs their full definitions.
TF_ConferenciaEvidencia::~TF_ConferenciaEvidencia() = default;

void TF_ConferenciaEvidencia::mostra(qint64 id)
{
    const QSqlDatabase db = session::dataBase();
    // Cleared first, because the window may be asked for another row after one whose key failed,
    // and an old message would send the new row down the branch without a check.
    m_erroChave.clear();
    QByteArray chave;
    try {
        chave = evidencia::chaveDaPlanta();
    } catch (const db::Error& e) {
        // The row is still shown; only the chain cannot be recomputed.
        m_erroChave = e.message();
    }
    // A fresh result for each call, so failures and rows of the previous reading cannot remain in
    // it.
    m_conferencia = std::make_unique<evidencia::Conferencia>();
    if (m_erroChave.isEmpty()) {
        *m_conferencia = evidencia::confere(db, chave, id);
    } else {
        // Without the key the id is set by hand, since preenche names it when the row no longer
        // exists. falhas and the chain count stay as constructed, and preenche returns before it
        // reads them because m_erroChave is set.
        m_conferencia->id = id;
        m_conferencia->linha = evidencia::linha(db, id);
        if (m_conferencia->linha)
            m_conferencia->daPesagem = evidencia::linhasDaPesagem(db, m_conferencia->linha->tabela,
                                                                  m_conferencia->linha->idPesagem);
    }
    preenche();
}

void TF_ConferenciaEvidencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Evidência da Pesagem"));
    ui->G_Linhas->setHorizontalHeaderLabels({tr("Leitura"), tr("Data"), tr("Tipo"), tr("Valor"), tr("Origem"),
                                             tr("Usuário"), tr("Estação"), tr("Código do ticket")});
    // The labels and cells hold text already translated by preenche, so they have to be built
    // again in the new language.
    if (m_conferencia)
        preenche();
}

void TF_ConferenciaEvidencia::preenche()
{
    const evidencia::Conferencia& c = *m_conferencia;
    // Compares with the same textoTipo words that are used when a row is written, so the two sides
    // cannot drift apart. A word that matches none is shown as stored instead of being hidden.
    const auto tipo = [](const QString& t) {
        if (t == textoTipo(TipoEvidencia::Bruto))
            return tr("Peso bruto");
        if (t == textoTipo(TipoEvidencia::Tara))
            return tr("Tara");
        if (t == textoTipo(TipoEvidencia::Animal))
            return tr("Pesagem de animais");
        if (t == textoTipo(TipoEvidencia::Edicao))
            return tr("Pesagem alterada");
        if (t == textoTipo(TipoEvidencia::Estorno))
            return tr("Estorno");
        return t;
    };
    // Same approach as tipo: known words get a label, and an unknown one passes through unchanged.
    const auto origem = [](const QString& o) {
        if (o == textoOrigem(OrigemEvidencia::Balanca))
            return tr("Balança (leitura estável)");
        if (o == textoOrigem(OrigemEvidencia::Arquivo))
            return tr("Arquivo da balança");
        if (o == textoOrigem(OrigemEvidencia::PesagemGeral))
            return tr("Pesagem geral");
        if (o == textoOrigem(OrigemEvidencia::Digitado))
            return tr("Digitado");
        if (o == textoOrigem(OrigemEvidencia::SemLeitura))
            return tr("Sem leitura da balança");
        if (o == textoOrigem(OrigemEvidencia::TaraArmazenada))
            return tr("Tara armazenada do veículo");
        return o;
    };
    // A value that is not a number gives an empty text, not a zero that could be taken for a real
    // weight.
    const auto peso = [](const QVariant& v) {
        const auto d = Decimal::fromVariant(v);
        return d ? format::formatNumber(QStringLiteral("#,##0.00"), *d) : QString();
    };
    const auto codigo = [](const evidencia::Linha& l) {
        return l.codigo.isEmpty() ? tr("(sem código)") : evidencia::codigoTicket(l.id, l.codigo);
    };

    // Everything is emptied before the early returns below, so a path that fills only some of the
    // fields cannot leave the previous reading's data next to the new result.
    for (QLabel* l : {ui->L_Pesagem, ui->L_Tipo, ui->L_Peso, ui->L_Origem, ui->L_DataHora, ui->L_Usuario, ui->L_Estacao,
                      ui->L_Motivo, ui->L_Autorizador, ui->L_Codigo, ui->L_Cadeia})
        l->clear();
    ui->E_TextoBruto->clear();
    ui->E_Falhas->clear();
    ui->G_Linhas->setRowCount(0);
    // The row may have gone between the listing and this read. The missing row is itself reported
    // as a broken record, and the details group is disabled because there is nothing to put in it.
    if (!c.linha) {
        ui->L_Resultado->setText(tr("A leitura %1 não existe mais (removida?): o registro NÃO se mantém.").arg(c.id));
        ui->GB_Leitura->setEnabled(false);
        return;
    }
    // Undoes the disabling done by an earlier call that found no row.
    ui->GB_Leitura->setEnabled(true);
    const evidencia::Linha& l = *c.linha;
    ui->L_Pesagem->setText(l.tabela == textoTabela(TabelaPesagem::PesagemGado)
                               ? tr("Pesagem de caminhão %1").arg(l.idPesagem.toString())
                               : tr("Pesagem de animais %1").arg(l.idPesagem.toString()));
    ui->L_Tipo->setText(tipo(l.tipo));
    ui->L_Peso->setText(tr("%1 kg").arg(peso(l.valor)));
    ui->L_Origem->setText(origem(l.origem));
    ui->L_DataHora->setText(dataHora(l.dataHora));
    ui->L_Usuario->setText(l.usuario);
    ui->L_Estacao->setText(l.estacao);
    ui->E_TextoBruto->setPlainText(l.textoBruto);
    // Joins the reason and its free text with a dash only when both exist: "A" and "b" give "A -
    // b", while an empty reason with "b" gives just "b".
    QString motivo = l.motivo;
    if (!l.motivoTexto.isEmpty())
        motivo += (motivo.isEmpty() ? QString() : QStringLiteral(" - ")) + l.motivoTexto;
    ui->L_Motivo->setText(motivo);
    ui->L_Autorizador->setText(l.autorizador);
    // A weight nobody typed has neither: the rows are not shown.
    for (QWidget* w : {static_cast<QWidget*>(ui->T_Motivo), static_cast<QWidget*>(ui->L_Motivo)})
        w->setVisible(!motivo.isEmpty());
    for (QWidget* w : {static_cast<QWidget*>(ui->T_Autorizador), static_cast<QWidget*>(ui->L_Autorizador)})
        w->setVisible(!l.autorizador.isEmpty());
    ui->L_Codigo->setText(codigo(l));

    // Every row of the same weighing is listed, not only the one opened, so a later change or
    // reversal is seen beside the original. The table takes ownership of the items created in the
    // loop.
    ui->G_Linhas->setRowCount(int(c.daPesagem.size()));
    for (int i = 0; i < int(c.daPesagem.size()); ++i) {
        const evidencia::Linha& h = c.daPesagem[size_t(i)];
        const QStringList celulas{QString::number(h.id),
                                  dataHora(h.dataHora),
                                  tipo(h.tipo),
                                  peso(h.valor),
                                  origem(h.origem),
                                  h.usuario,
                                  h.estacao,
                                  codigo(h)};
        for (int j = 0; j < celulas.size(); ++j)
            ui->G_Linhas->setItem(i, j, new QTableWidgetItem(celulas[j]));
        if (h.id == l.id)
            ui->G_Linhas->selectRow(i);
    }

    // The chain is named in the messages by workstation and day, and the day is that of the row
    // itself, not today.
    const QString dia = l.dataHora.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Tested before the key error, because a row without a code has no chain to check whether or
    // not the key is available.
    if (l.codigo.isEmpty()) {
        // Written while the company kept no chain, and never sealed: nothing
        // was changed that anyone can tell, and nothing vouches for it.
        ui->L_Resultado->setText(tr("Esta leitura não tem código: nenhuma cadeia a garante (gravada sem o registro "
                                    "encadeado e não selada)."));
        ui->L_Cadeia->setText(tr("Cadeia da estação %1 de %2: não iniciada para esta leitura.").arg(l.estacao, dia));
        return;
    }
    // Says that the check was not made, which differs from a check that failed. Going on would
    // present an unchecked chain as a verdict.
    if (!m_erroChave.isEmpty()) {
        ui->L_Resultado->setText(tr("A cadeia não pôde ser conferida: %1").arg(m_erroChave));
        ui->L_Cadeia->setText(tr("Cadeia da estação %1 de %2: não conferida.").arg(l.estacao, dia));
        return;
    }
    // One line for each failure, with its table, key and reason. The list is empty when the chain
    // holds, and the box then stays blank.
    QStringList falhas;
    for (const evidencia::Falha& f : c.falhas)
        falhas << tr("%1 %2: %3").arg(f.tabela, f.chave, f.motivo);
    ui->E_Falhas->setPlainText(falhas.join(u'\n'));
    ui->L_Cadeia->setText(tr("Cadeia da estação %1 de %2 (%3 linhas): %4")
                              .arg(l.estacao, dia)
                              .arg(c.linhasCadeia)
                              .arg(c.mantem() ? tr("se mantém") : tr("NÃO se mantém")));
    ui->L_Resultado->setText(c.mantem()
                                 ? tr("O registro se mantém: ninguém sem a chave da planta o alterou desde que foi "
                                      "gravado.")
                                 : tr("O registro NÃO se mantém: foi alterado, inserido ou removido sem a chave da "
                                      "planta (veja as falhas abaixo)."));
}
