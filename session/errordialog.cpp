/*
 * Turns an exception or a message text into something the user sees, through noexcept entry
 * points. A text holding the CTB_ONLINE marker takes the accounting route, which records the
 * inconsistencies, lists them in a printable window and then clears them; other texts are looked
 * up in the database and shown in one reused dialog. A failure on the accounting route ends in
 * that same dialog. The dialog, the list and the printing each have a process-wide hook that, when
 * set, takes the place of the modal loop or the printer.
 */
#include "session/errordialog.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/dataset.h"
#include "db/routines/routines.h"
#include "session/datamodule.h"
#include "session/guard.h"
#include "session/library.h"
#include "session/messages.h"
#include "talmo_version.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

// Null until instance() builds the dialog, and null again once that dialog is destroyed, so a
// later error builds a new one.
TF_Erro* F_Erro = nullptr;

namespace {
TF_Erro::ShowHook g_erroHook;
TF_ProcessarContabilizacaoInconsistencia::ShowHook g_listaHook;
TF_ProcessarContabilizacaoInconsistencia::PrintHook g_printHook;

// Looked for anywhere in a message, case-sensitively; its presence alone chooses the accounting
// route.
constexpr QLatin1StringView kCtbOnline("CTB_ONLINE");

// The two library exception types hand over their own message; for the others what() is read as
// UTF-8, so accents survive only if the thrower encoded them that way.
QString textOf(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const db::Error*>(&e))
        return d->message();
    if (const auto* c = dynamic_cast<const ConversionError*>(&e))
        return c->message();
    return QString::fromUtf8(e.what());
}

// Rethrowing is the way to get at the type behind an exception_ptr. The pointer must not be null,
// since rethrowing a null one is undefined.
QString textOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return textOf(e);
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}
} // namespace

// --- TF_Erro -------------------------------------------------------------------------

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setStyleSheet(QStringLiteral("TF_Erro { border: 1px solid #8a8a8a; }"));
    resize(480, 220);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Suppresses the text field's standard menu so that PopupMenu1 opens in its place.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setMinimumWidth(90);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The actions are added to the dialog as well as to the menu, otherwise the Return and Enter
    // shortcuts of Fechar1 would not work while the menu is closed.
    addAction(Copiarinformaestcnicas1);
    addAction(Fechar1);

    // A scroll area reports the menu position in viewport coordinates, hence the mapping through
    // viewport() and not through Memo1 itself.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(p)); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });

    auto* text = new QHBoxLayout;
    text->addWidget(icon);
    text->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
    retranslateUi();
}

// Needs the button and both actions to exist, so the constructor calls it last. The message
// already in Memo1 keeps the language it was looked up in.
void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

TF_Erro::~TF_Erro()
{
    // Another instance may be destroyed while the shared one lives on, so the global is cleared
    // only by the dialog it points to.
    if (F_Erro == this)
        F_Erro = nullptr;
}

TF_Erro& TF_Erro::instance()
{
    if (!F_Erro)
        F_Erro = new TF_Erro();
    return *F_Erro;
}

void TF_Erro::setShowHook(ShowHook hook) { g_erroHook = std::move(hook); }

// The first try only tests the type: msg::Abort ends here silently, before a dialog is built, and
// anything else goes on to the second try.
void TF_Erro::Handle(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const msg::Abort&) {
        return;
    } catch (...) {
    }
    // The first call to instance() creates widgets and may throw outside the protection of
    // Translate; the text then goes to stderr.
    try {
        instance().Translate(textOf(error));
    } catch (...) {
        std::fprintf(stderr, "%s\n", textOf(error).toLocal8Bit().constData());
    }
}

// If the text cannot be extracted, an empty message still takes the normal route, so the error
// does not vanish silently.
void TF_Erro::Translate(const std::exception& error) noexcept
{
    if (dynamic_cast<const msg::Abort*>(&error))
        return;
    QString text;
    try {
        text = textOf(error);
    } catch (...) {
    }
    Translate(text);
}

void TF_Erro::Translate(const QString& message) noexcept
{
    try {
        if (message.contains(kCtbOnline, Qt::CaseSensitive))
            processaInconsistencias();
        else
            showTranslated(message);
    } catch (...) {
        // Nothing may leave the last-chance handler: an exception escaping
        // into the event loop would end the host process.
        try {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        } catch (...) {
        }
    }
}

void TF_Erro::showTranslated(const QString& message)
{
    // The original wording is kept for the clipboard text, because Memo1 receives the looked-up
    // one.
    sMensagemTecnica = message;
    QString shown;
    try {
        shown = routines::mensagemErro(session::dataBase(), message);
    } catch (...) {
        // The lookup itself failed (lost connection, no session): the user
        // still gets the error, untranslated, instead of nothing.
        shown = message;
    }
    Memo1->setPlainText(shown);
    showModal();
}

// Order matters: the inconsistencies are recorded, then listed, then cleared. A failure while
// recording skips both later steps, whereas a failure of the list alone still lets the clearing
// run. The error is shown only after the steps are over.
void TF_Erro::processaInconsistencias()
{
    QString falha;
    bool falhou = false;
    // Keeps the first failure and drops later ones, so the user gets one dialog about what went
    // wrong first.
    auto remember = [&](std::exception_ptr e) {
        if (!falhou) {
            falhou = true;
            falha = textOf(e);
        }
    };
    try {
        QSqlDatabase db = session::dataBase();
        routines::gravaInconsistencia(db);
        try {
            // Lives only in this block, so the window and its dataset are gone before the clearing
            // transaction begins. With no rows, Reabrir returns 0 and no window appears.
            TF_ProcessarContabilizacaoInconsistencia lista;
            if (lista.Reabrir() > 0)
                lista.showModal();
        } catch (...) {
            remember(std::current_exception());
        }
        try {
            // Both clearing steps share one commit; an exception from either skips it and is
            // remembered.
            db::Transaction tx(db);
            routines::zeraInconsistencia(db);
            db::execute(db, QStringLiteral("DELETE FROM TALMO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
            tx.commit();
        } catch (...) {
            remember(std::current_exception());
        }
    } catch (...) {
        remember(std::current_exception());
    }
    // Calls showTranslated directly and not Translate: a failure text that itself held the marker
    // would otherwise start this method again, possibly without end.
    if (falhou)
        showTranslated(falha);
}

void TF_Erro::showModal()
{
    if (g_erroHook) {
        g_erroHook(*this);
        return;
    }
    // The dialog is reused, so the cursor and the focus are put back to the start of the text and
    // the OK button for each error.
    Memo1->moveCursor(QTextCursor::Start);
    SpeedButton1->setFocus();
    exec();
}

void TF_Erro::SpeedButton1Click() { accept(); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Joins the wording shown, the original message and the module version. TALMO_VERSION must be
    // a string literal, as it is concatenated at compile time.
    const QString text = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText()
        + QStringLiteral("\n\n") + QStringLiteral("****** Mensagem Técnica ******\n") + sMensagemTecnica
        + QStringLiteral("\n") + QStringLiteral("\n****** Versão ******\ntalmo-recebimento " TALMO_VERSION "\n");
    QGuiApplication::clipboard()->setText(text);
}

// --- TErroSingleForm -------------------------------------------------------------------

TErroSingleForm::TErroSingleForm(QWidget* parent)
    : QDialog(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                  | Qt::WindowCloseButtonHint)
{
    setSizeGripEnabled(true);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette pal = Panel_ToolBar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(pal);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* bar = new QHBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(ToolBar1);

    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    // The toolbar wraps the button in an action, which a derived form can use as the anchor to
    // insert its own buttons before it.
    ToolBar1->addWidget(B_Sair);

    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Registered on the window so that Escape runs B_SairClick, the same path as the toolbar
    // button.
    addAction(Sair1);

    connect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_SairClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel_ToolBar);
    // A derived class's texts cannot be set from this constructor, as its widgets do not exist
    // yet; it sets them at the end of its own.
    TErroSingleForm::retranslateUi();
}

void TErroSingleForm::retranslateUi()
{
    // A placeholder title, which a derived form replaces after calling this method.
    setWindowTitle(tr("<Inserir um Título>"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TErroSingleForm::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

void TErroSingleForm::B_SairClick() { close(); }

// --- TF_ProcessarContabilizacaoInconsistencia ---------------------------------------------

class TF_ProcessarContabilizacaoInconsistencia::Model : public QAbstractTableModel {
public:
    // A read-only window onto the dataset: cells are fetched on demand and nothing is copied, so
    // reload() must follow each reopening. The dataset is not owned and must stay alive while the
    // model is used.
    Model(Dataset* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds) { }

    struct Column {
        const char* field;
        const char* title; // translated when shown
    };
    // The order here is the column order of both the grid and the printed report. The titles are
    // marked for translation in the form's context, which title() must use as well to find them.
    static const std::vector<Column>& columns()
    {
        static const std::vector<Column> c{
            {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa")},
            {"DATA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data")},
            {"CHAVE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave")},
            {"ESPECIE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie")},
            {"DOCUMENTO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento")},
            {"DESCRICAO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição")}};
        return c;
    }
    static QString title(int column) { return TF_ProcessarContabilizacaoInconsistencia::tr(columns()[column].title); }
    // Makes the views ask for the titles again, now in the new language.
    void retranslate() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }

    void reload()
    {
        // The dataset has already been reopened by the caller; the empty reset makes attached
        // views discard what they knew and read the rows again.
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent has no children because the table is flat, and a closed dataset counts as
        // zero rows instead of being queried.
        return parent.isValid() || !m_ds->Active() ? 0 : m_ds->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        Field* f = m_ds->FindField(QString::fromLatin1(columns()[index.column()].field));
        // A column the query does not deliver shows blank cells and raises no error.
        if (!f || f->Index() < 0)
            return {};
        if (role == Qt::DisplayRole)
            return m_ds->displayText(index.row(), f->Index());
        // The field decides the horizontal side; the vertical centring is added to it.
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(f->Alignment() | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Other sections, roles and the vertical header fall back to Qt's defaults.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(columns().size()))
            return title(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    Dataset* m_ds;
};

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TErroSingleForm(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(820, 440);

    B_Imprime = new QToolButton(this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    // The first action is the one wrapping B_Sair, so the print button lands to its left.
    ToolBar1->insertWidget(ToolBar1->actions().value(0), B_Imprime);
    connect(B_Imprime, &QToolButton::clicked, this, [this] { session::guarded([this] { B_ImprimeClick(); }); });

    // Throws db::Error when no session is open, which makes the construction fail;
    // processaInconsistencias remembers that error and shows it.
    Q_Inconsistencia = new Dataset(session::dataBase(), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The alias descricao, cut to the first 250 characters of descricao_erro, feeds the DESCRICAO
    // column.
    Q_Inconsistencia->setSql(QStringLiteral("select i.*,\n"
                                            "       substr(i.descricao_erro, 1, 250) descricao\n"
                                            "  from talmo_fis.inconsistencia_contabilizacao i\n"
                                            "order by i.data,\n"
                                            "         i.especie"));
    m_model = new Model(Q_Inconsistencia, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    L_Total = new QLabel(this);
    L_Total->setObjectName(QStringLiteral("L_Total"));

    // Relies on the base constructor having installed a QVBoxLayout; with another layout type
    // there, this unchecked cast would be invalid.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(L_Total);

    Relatorio = new QTextDocument(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));

    // Comes after the model, dataset and label are created, as it uses all three.
    TF_ProcessarContabilizacaoInconsistencia::retranslateUi();
    FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    // The base goes first because it sets the placeholder title that the next line overwrites.
    TErroSingleForm::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    m_model->retranslate();
    mostraTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::mostraTotal()
{
    if (!Q_Inconsistencia->Active())
        return; // nothing counted yet
    // Brazilian digit grouping is used whatever the interface language: 1234 rows show as 1.234.
    L_Total->setText(tr("Total:") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_total));
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::setShowHook(ShowHook hook) { g_listaHook = std::move(hook); }

void TF_ProcessarContabilizacaoInconsistencia::setPrintHook(PrintHook hook) { g_printHook = std::move(hook); }

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // The heading values are fixed once per window. The period starts and ends on the same day,
    // taken from DataHoraServidor, and the C locale keeps its digits independent of the
    // workstation's settings.
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual());
    const QString hoje = QLocale::c().toString(DataHoraServidor().date(), QStringLiteral("dd/MM/yyyy"));
    //: Between the first and the last day of the accounting period.
    sPeriodoContabil = hoje + tr(" a ") + hoje;
}

int TF_ProcessarContabilizacaoInconsistencia::Reabrir()
{
    // Closing first makes Open run the query again. The model is reloaded before the count is
    // shown, so grid and total agree, and the returned count tells the caller whether there is
    // anything to list.
    Q_Inconsistencia->Close();
    Q_Inconsistencia->Open();
    m_model->reload();
    m_total = Q_Inconsistencia->RecordCount();
    mostraTotal();
    return m_total;
}

void TF_ProcessarContabilizacaoInconsistencia::showModal()
{
    if (g_listaHook) {
        g_listaHook(*this);
        return;
    }
    exec();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    QRL_Empresa = sEmpresaContabil;
    QRL_Periodo = sPeriodoContabil;
}

// Expects Reabrir to have run: before that the dataset is closed, and the table would have
// headings but no rows or total.
void TF_ProcessarContabilizacaoInconsistencia::buildReport()
{
    RelatorioBeforePrint();
    // Database texts may hold characters such as < or &, which would otherwise be taken as markup
    // and break the table.
    auto esc = [](const QString& s) { return s.toHtmlEscaped(); };
    // Company and period are filled in by one two-argument arg call, so a %2 inside the company
    // name is not mistaken for a placeholder.
    QString html = QStringLiteral("<html><body><h3>%1</h3>").arg(esc(tr("Inconsistências Contábeis")))
        + QStringLiteral("<p>%1<br>%2</p>")
              .arg(esc(tr("Empresa: %1").arg(QRL_Empresa)), esc(tr("Período: %1").arg(QRL_Periodo)))
        + QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr>");
    const auto& cols = m_model->columns();
    for (const auto& c : cols)
        html += QStringLiteral("<th>%1</th>").arg(esc(tr(c.title)));
    html += QStringLiteral("</tr>");
    // Cells are read through the model, so the paper carries the same text, column by column, as
    // the grid.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < int(cols.size()); ++c)
            html += QStringLiteral("<td>%1</td>").arg(esc(m_model->index(r, c).data().toString()));
        html += QStringLiteral("</tr>");
    }
    // Reuses the label as shown, with its translated caption and digit grouping.
    html += QStringLiteral("</table><p>%1</p></body></html>").arg(esc(L_Total->text()));
    Relatorio->setHtml(html);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    buildReport();
    // The hook receives the finished document, so the report is built in either case and only the
    // printer is bypassed.
    if (g_printHook) {
        g_printHook(*Relatorio);
        return;
    }
    // Prints straight to the default printer, with no dialog to choose another.
    QPrinter printer(QPrinter::HighResolution);
    Relatorio->print(&printer);
}
