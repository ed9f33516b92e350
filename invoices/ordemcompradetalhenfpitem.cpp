/*
 * Keeps one item row consistent while it is edited: when a box is left, its exit handler
 * recomputes the fields that follow from it and writes them straight into the row. Heads and total
 * drive the unit price, a changed total also refills the ICMS base and amount, and the base and
 * the rate drive the amount. Old values are noted when the form shows or a box gains focus and
 * compared on exit, so passing through the total or base box without a change overwrites no ICMS
 * value.
 */
#include "invoices/ordemcompradetalhenfpitem.h"
#include "ui_ordemcompradetalhenfpitem.h"

#include "db/core/sql.h"
#include "db/core/values.h"
#include "db/dataset/dataset.h"
#include "forms/base/dbcontrols.h"
#include "forms/base/lookupfield.h"
#include "invoices/ordemcompradetalhenfp.h"
#include "session/datamodule.h"
#include "session/library.h"
#include "session/messages.h"

#include <QEvent>
#include <QToolButton>

TF_OrdemCompraDetalheNFPItem* F_OrdemCompraDetalheNFPItem = nullptr;

TF_OrdemCompraDetalheNFPItem::TF_OrdemCompraDetalheNFPItem(QWidget* parent)
    : TF_DetailGrid5(parent), ui(std::make_unique<Ui::TF_OrdemCompraDetalheNFPItem>())
{
    setObjectName(QStringLiteral("F_OrdemCompraDetalheNFPItem"));
    F_OrdemCompraDetalheNFPItem = this;
    setupClientArea(*ui);

    ui->LF_Especie->OnExit = [this](QWidget*) { DBEdit1Exit(); };
    // The unit price follows the heads as well as the total.
    ui->DBEdit2->OnExit = [this](QWidget*) {
        // Outside edit or insert, leaving the box must not write to the row.
        if (editandoItem())
            MainTable()
                ->FieldByName(QStringLiteral("Unitário"))
                .setAsDecimal(Unitario(MainTable()->FieldByName(QStringLiteral("Valor Total")).AsDecimal(),
                                       MainTable()->FieldByName(QStringLiteral("Quantidade")).Value()));
    };
    ui->DBEdit3->OnExit = [this](QWidget*) { DBEdit3Exit(); };
    ui->DBEdit5->OnExit = [this](QWidget*) { DBEdit5Exit(); };
    ui->DBEdit9->OnExit = [this](QWidget*) { DBEdit9Exit(); };
    m_caixaTotal = ui->DBEdit3;
    m_caixaBase = ui->DBEdit9;
    // The filter reads the total or base as it stands on entry, which the exit handlers need for
    // their comparison.
    m_caixaTotal->installEventFilter(this);
    m_caixaBase->installEventFilter(this);

    TF_OrdemCompraDetalheNFPItem::retranslateUi();
}

TF_OrdemCompraDetalheNFPItem::~TF_OrdemCompraDetalheNFPItem()
{
    // Another instance may have taken over the global pointer since; only the one it still names
    // clears it.
    if (F_OrdemCompraDetalheNFPItem == this)
        F_OrdemCompraDetalheNFPItem = nullptr;
}

void TF_OrdemCompraDetalheNFPItem::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    ui->retranslateUi(ClientArea());
    setWindowTitle(tr("Itens das Notas Fiscais dos Produtores"));
    ui->LF_Especie->button()->setToolTip(tr("Pesquisa Código dos Produtos"));
}

void TF_OrdemCompraDetalheNFPItem::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    FirstTabField = ui->LF_Especie->edit();
}

// Works out the price per head: 1000.00 for 3 heads gives 333.33, and 0.25 for 2 heads gives 0.12,
// because the tie at 0.125 goes to the even cent.
Decimal TF_OrdemCompraDetalheNFPItem::Unitario(const Decimal& total, const QVariant& quantidade)
{
    // A quantity that yields no decimal counts as 0, so it takes the zero price below instead of
    // reaching the division.
    const Decimal q = Decimal::fromVariant(quantidade).value_or(Decimal(0));
    if (q.isZero())
        return Decimal(0);
    return (total / q).roundedHalfEven(2);
}

bool TF_OrdemCompraDetalheNFPItem::editandoItem() const
{
    const Dataset* q = MainTable();
    // No dataset counts as not editing, so a true result also tells callers that MainTable() can
    // be used.
    return q && q->isEditing();
}

void TF_OrdemCompraDetalheNFPItem::habilitaIcms(bool habilita)
{
    for (QLineEdit* caixa : {static_cast<QLineEdit*>(ui->DBEdit9), static_cast<QLineEdit*>(ui->DBEdit5),
                             static_cast<QLineEdit*>(ui->DBEdit6)}) {
        caixa->setEnabled(habilita);
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, habilita ? QColor(Qt::white) : QColor(Qt::lightGray));
        caixa->setPalette(p);
    }
    // The zeros go in only while the row is being edited; merely showing a row changes the boxes
    // and leaves its stored values alone.
    if (!habilita && editandoItem())
        for (const char* campo : {"BASE_CALCULO_ICMS", "ALIQUOTA_ICMS", "VALOR_ICMS"})
            MainTable()->FieldByName(QString::fromUtf8(campo)).setAsDecimal(Decimal(0));
}

void TF_OrdemCompraDetalheNFPItem::FormShow()
{
    TF_DetailGrid5::FormShow();
    Dataset* q = MainTable();
    // Old and new start equal, so an exit counts as a change only once the field differs from the
    // value the row was shown with.
    v_ValorTotalOld = v_ValorTotalNew = q->FieldByName(QStringLiteral("Valor Total")).AsDecimal();
    v_BaseICMSOld = v_BaseICMSNew = q->FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).AsDecimal();
    // Without the invoice screen, or when its NaturezaEditavel() says no, the ICMS boxes and
    // values stay as they are.
    if (!F_OrdemCompraDetalheNFP || !F_OrdemCompraDetalheNFP->NaturezaEditavel())
        return;
    habilitaIcms(F_OrdemCompraDetalheNFP->VerificaTributacao());
}

bool TF_OrdemCompraDetalheNFPItem::eventFilter(QObject* watched, QEvent* e)
{
    // The base form filters the whole application's events, also before
    // the layout exists.
    if (e->type() == QEvent::FocusIn && m_caixaTotal && MainTable() && MainTable()->Active()) {
        if (watched == m_caixaTotal)
            v_ValorTotalOld = MainTable()->FieldByName(QStringLiteral("Valor Total")).AsDecimal();
        else if (watched == m_caixaBase)
            v_BaseICMSOld = MainTable()->FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).AsDecimal();
    }
    // The event is only observed here; the base form still decides whether it goes on.
    return TF_DetailGrid5::eventFilter(watched, e);
}

void TF_OrdemCompraDetalheNFPItem::DBEdit1Exit()
{
    Dataset* q = MainTable();
    ConfereEspecieGado(q->FieldByName(QStringLiteral("Código")), q->FieldByName(QStringLiteral("Espécie")),
                       editandoItem(), ui->LF_Especie->edit());
}

void TF_OrdemCompraDetalheNFPItem::DBEdit3Exit()
{
    Dataset* q = MainTable();
    const bool editando = editandoItem();
    if (editando)
        q->FieldByName(QStringLiteral("Unitário"))
            .setAsDecimal(Unitario(q->FieldByName(QStringLiteral("Valor Total")).AsDecimal(),
                                   q->FieldByName(QStringLiteral("Quantidade")).Value()));
    // This can only switch the boxes off, never on again. It runs before the canTakeFocus test,
    // which then sees the base box in its new state.
    if (F_OrdemCompraDetalheNFP && !F_OrdemCompraDetalheNFP->VerificaTributacao())
        habilitaIcms(false);
    v_ValorTotalNew = q->FieldByName(QStringLiteral("Valor Total")).AsDecimal();
    // A total changed from 1000.00 to 1200.00 sets the base to 1200.00 and recomputes the amount
    // from it. Leaving the box again with 1200.00 keeps a base of 900.00 entered meanwhile.
    if (editando && canTakeFocus(ui->DBEdit9) && v_ValorTotalNew != v_ValorTotalOld) {
        q->FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).setAsDecimal(v_ValorTotalNew);
        q->FieldByName(QStringLiteral("VALOR_ICMS"))
            .setAsDecimal(TF_OrdemCompraDetalheNFP::Valor_ICMS(
                q->FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsDecimal(), v_ValorTotalNew));
    }
}

// Unlike the total and the base, the rate has no old value to compare with: each exit while
// editing recomputes the amount from the rate and base in the row.
void TF_OrdemCompraDetalheNFPItem::DBEdit5Exit()
{
    if (!editandoItem())
        return;
    Dataset* q = MainTable();
    q->FieldByName(QStringLiteral("VALOR_ICMS"))
        .setAsDecimal(
            TF_OrdemCompraDetalheNFP::Valor_ICMS(q->FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsDecimal(),
                                                 q->FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).AsDecimal()));
}

void TF_OrdemCompraDetalheNFPItem::DBEdit9Exit()
{
    Dataset* q = MainTable();
    v_BaseICMSNew = q->FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).AsDecimal();
    // An unchanged base leaves the amount in the row as it is, even if it differs from what the
    // rate would give.
    if (editandoItem() && v_BaseICMSNew != v_BaseICMSOld)
        q->FieldByName(QStringLiteral("VALOR_ICMS"))
            .setAsDecimal(TF_OrdemCompraDetalheNFP::Valor_ICMS(
                q->FieldByName(QStringLiteral("ALIQUOTA_ICMS")).AsDecimal(), v_BaseICMSNew));
}
