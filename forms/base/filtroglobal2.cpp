/*
 * Lets the user enter filter criteria row by row and reopens the caller's dataset with a WHERE
 * block made from them. Filtro collects the dataset's fields and parameter values and runs the
 * dialog; OK goes to aplica, which has MontaFiltro write the statement and TestaCriterio try it
 * before the dataset is changed. The criteria table holds the data: edits in a panel are written
 * to it, and its signals rebuild or refresh the panels. Panels are tied to criteria by position,
 * so they are made anew when rows come or go, and m_updating keeps a refresh from being written
 * back.
 */
#include "forms/base/filtroglobal2.h"

#include "forms/base/atalhosbarra.h"

#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/dataset/format.h"
#include "forms/base/clausulas.h"
#include "session/guard.h"
#include "session/messages.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Compared with the operator stored in a row, so the spelling has to match the entry in
// TCriterioTable::operadores().
constexpr QLatin1StringView kNulo("NULO");
constexpr QLatin1StringView kEntre("ENTRE");
constexpr int kLinhasVisiveis = 8;
constexpr int kAlturaLinha = 30;

// A criterion the database cannot take (unknown column or operator, a value
// that is not a number for a numeric column).
db::Error erroCriterio() { return db::Error(QStringLiteral("Erro no Critério de Seleção!")); }

QString mensagemData()
{
    // A free function has no tr(), so the dialog's class is named as the translation context.
    return QCoreApplication::translate("TF_FiltroGlobal2", "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
}

// A date typed as DD/MM/AAAA (one-digit day and month accepted).
QDate leData(const QString& texto)
{
    // Compiled once and anchored at both ends, so extra text around the date is refused.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return {};
    // The calendar is checked by QDate: 5/3/2024 gives 5 March 2024, while 31/02/2024 fits the
    // pattern but gives an invalid date. Callers must test isValid().
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// The statement with its outermost select list replaced by a constant, or
// empty when it has no single outermost SELECT ... FROM (a compound select).
// Conditions at the outermost level then see only the columns of the FROM
// sources, as on the plant's server; the embedded engine would also let them
// name an expression of the select list by its alias.
QString semListaSelect(const QString& sql)
{
    const int n = int(sql.size());
    // Parentheses open at the current position. Words count only at depth 0, so the FROM of a
    // subquery or of EXTRACT(YEAR FROM D) is not taken for the outermost one.
    int depth = 0;
    int fimSelect = -1;
    int inicioFrom = -1;
    // The characters that continue a word. A name such as FROM_DATE is read whole and is not
    // mistaken for FROM.
    auto palavra = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // Finds the closing quote, stepping over a doubled one. In 'a''b' the pair at
            // positions 2 and 3 is skipped, the quote at 5 closes and the scan goes on at 6. An
            // unclosed quote takes the scan past the end, which stops the loop.
            int j = i + 1;
            while (j < n && !(sql[j] == c && !(j + 1 < n && sql[j + 1] == c)))
                j += sql[j] == c ? 2 : 1;
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment runs up to its newline, or to the end of the text when there is none,
            // so words inside it are not read as keywords.
            const int j = int(sql.indexOf(u'\n', i));
            i = j < 0 ? n : j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int j = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = j < 0 ? n : j + 2;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            --depth;
            ++i;
        } else if (palavra(c) && (i == 0 || !palavra(sql[i - 1])) && !(i > 0 && sql[i - 1] == u':')) {
            // Takes the whole word at once. A parameter such as :FROM does not get here: its first
            // letter follows a colon and its other letters follow a word character, so it is
            // passed over one character at a time.
            int j = i;
            while (j < n && palavra(sql[j]))
                ++j;
            if (depth == 0) {
                const QString w = sql.mid(i, j - i).toUpper();
                if (w == QLatin1String("UNION") || w == QLatin1String("INTERSECT") || w == QLatin1String("EXCEPT")
                    || w == QLatin1String("MINUS"))
                    return {};
                // The first SELECT at depth 0 and the first FROM after it are kept. The body of a
                // WITH query is in parentheses and is therefore passed over.
                if (w == QLatin1String("SELECT") && fimSelect < 0)
                    fimSelect = j;
                else if (w == QLatin1String("FROM") && fimSelect >= 0 && inicioFrom < 0)
                    inicioFrom = i;
            }
            i = j;
        } else {
            ++i;
        }
    }
    if (fimSelect < 0 || inicioFrom < 0)
        return {};
    // SELECT A, SUM(B) T FROM X WHERE (T = 1) becomes SELECT 1, a newline, then FROM X WHERE (T =
    // 1); T is now an unknown column unless X has one.
    return sql.left(fimSelect) + QStringLiteral(" 1\n") + sql.mid(inicioFrom);
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_toolBar1 = new QToolBar(this);
    m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_ok = new QAction(this);
    m_ok->setObjectName(QStringLiteral("B_OK"));
    m_cancela = new QAction(this);
    m_cancela->setObjectName(QStringLiteral("B_Cancela"));
    m_toolBar1->addAction(m_ok);
    m_toolBar1->addAction(m_cancela);
    // The tool buttons exist only after addAction, so they get their names here.
    m_toolBar1->widgetForAction(m_ok)->setObjectName(QStringLiteral("B_OK"));
    m_toolBar1->widgetForAction(m_cancela)->setObjectName(QStringLiteral("B_Cancela"));
    new AtalhosBarra(m_toolBar1, this);
    layout->addWidget(m_toolBar1);

    m_lblCriterio = new QLabel(this);
    m_lblCriterio->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(m_lblCriterio);

    auto* titulos = new QHBoxLayout();
    m_lblCampo = new QLabel(this);
    m_lblCampo->setObjectName(QStringLiteral("Label2"));
    m_lblCampo->setFixedWidth(190);
    m_lblOperador = new QLabel(this);
    m_lblOperador->setObjectName(QStringLiteral("Label3"));
    m_lblOperador->setFixedWidth(120);
    m_lblValor = new QLabel(this);
    m_lblValor->setObjectName(QStringLiteral("Label4"));
    titulos->addWidget(m_lblCampo);
    titulos->addWidget(m_lblOperador);
    titulos->addWidget(m_lblValor, 1);
    layout->addLayout(titulos);

    m_dbCtrlGrid1 = new QScrollArea(this);
    m_dbCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_dbCtrlGrid1->setWidgetResizable(true);
    m_dbCtrlGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dbCtrlGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for 8 rows of 30 pixels plus 4, that is 244 pixels high; further rows are reached by
    // scrolling.
    m_dbCtrlGrid1->setFixedSize(680, kLinhasVisiveis * kAlturaLinha + 4);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    m_rows = new QWidget();
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // The stretch stays last: panels are inserted before it, so a few rows gather at the top and
    // do not spread over the height.
    m_rowsLayout->addStretch(1);
    m_dbCtrlGrid1->setWidget(m_rows);
    layout->addWidget(m_dbCtrlGrid1);

    m_dbNavigator1 = new QWidget(this);
    m_dbNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(m_dbNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    m_nbInsert = new QToolButton(m_dbNavigator1);
    m_nbInsert->setObjectName(QStringLiteral("nbInsert"));
    m_nbInsert->setText(QStringLiteral("+"));
    m_nbDelete = new QToolButton(m_dbNavigator1);
    m_nbDelete->setObjectName(QStringLiteral("nbDelete"));
    m_nbDelete->setText(QStringLiteral("-"));
    nav->addWidget(m_nbInsert);
    nav->addWidget(m_nbDelete);
    nav->addStretch(1);
    layout->addWidget(m_dbNavigator1);

    m_criterio = new TCriterioTable(this);
    m_criterio->AfterInsert = [this](TCriterioTable&, int row) { Q_CriterioAfterInsert(row); };
    // A reset, an insertion or a removal rebuilds every panel, since the row number captured by a
    // panel's handlers would otherwise point to another criterion.
    connect(m_criterio, &QAbstractItemModel::modelReset, this, &TF_FiltroGlobal2::reconstroiPaineis);
    connect(m_criterio, &QAbstractItemModel::rowsInserted, this, &TF_FiltroGlobal2::reconstroiPaineis);
    connect(m_criterio, &QAbstractItemModel::rowsRemoved, this, &TF_FiltroGlobal2::reconstroiPaineis);
    // A change of values keeps the panels and refreshes just the rows in the changed range.
    connect(m_criterio, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
        for (int r = a.row(); r <= b.row(); ++r)
            atualizaPainel(r);
    });

    session::on(m_ok, &QAction::triggered, this, [this] { B_OK1Click(); });
    session::on(m_cancela, &QAction::triggered, this, [this] { B_Cancela1Click(); });
    session::on(m_nbInsert, &QToolButton::clicked, this, [this] {
        // The new row goes below the current one, or to the end when there is none: with row 2
        // current, it is inserted at 3.
        const int at = m_current < 0 ? m_criterio->RecordCount() : m_current + 1;
        const int row = m_criterio->Insert(at);
        setLinhaCorrente(row);
        // The panel is looked up after the insertion, because a pointer taken earlier would refer
        // to a panel deleted by the rebuild.
        if (QFrame* p = painel(row))
            if (auto* c = p->findChild<QComboBox*>(QStringLiteral("DBComboBox1")))
                c->setFocus();
    });
    session::on(m_nbDelete, &QToolButton::clicked, this, [this] {
        if (m_current < 0 || m_current >= m_criterio->RecordCount())
            return;
        // Kept in a local because the rebuild after the removal may change m_current.
        const int row = m_current;
        m_criterio->Delete(row);
        // The row that moved up becomes current, or the new last one: deleting row 4 of rows 0 to
        // 4 gives min(4, 3) = 3, and deleting the only row gives min(0, -1) = -1, no current row.
        setLinhaCorrente(std::min(row, m_criterio->RecordCount() - 1));
    });

    TF_FiltroGlobal2::retranslateUi();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    m_ok->setText(tr("&OK"));
    m_cancela->setText(tr("&Cancela"));
    m_lblCriterio->setText(tr("Critério de Seleção"));
    m_lblCampo->setText(tr("Campo"));
    m_lblOperador->setText(tr("Operador"));
    m_lblValor->setText(tr("Valor"));
}

void TF_FiltroGlobal2::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(e);
}

// --- The rows ---------------------------------------------------------------------

QFrame* TF_FiltroGlobal2::painel(int row) const
{
    // Null for a row out of range, -1 included, so callers test the result instead of the index.
    return row >= 0 && row < int(m_paineis.size()) ? m_paineis[row] : nullptr;
}

// Makes the editors of one criterion. The row number is captured by the handlers and stored in the
// linha property, so a panel is good only while its criterion keeps its position.
QFrame* TF_FiltroGlobal2::criaPainel(int row)
{
    auto* p = new QFrame(m_rows);
    p->setObjectName(QStringLiteral("Painel%1").arg(row + 1));
    p->setFixedHeight(kAlturaLinha);
    p->setFrameShape(QFrame::NoFrame);
    // Needed for the background colour set by setLinhaCorrente to be painted.
    p->setAutoFillBackground(true);
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(4);

    auto* campo = new QComboBox(p);
    campo->setObjectName(QStringLiteral("DBComboBox1"));
    campo->addItems(m_campos);
    campo->setFixedWidth(186);
    auto* operador = new QComboBox(p);
    operador->setObjectName(QStringLiteral("DBComboBox2"));
    operador->addItems(TCriterioTable::operadores());
    operador->setFixedWidth(116);
    auto* valor1 = new QLineEdit(p);
    valor1->setObjectName(QStringLiteral("DBEdit1"));
    valor1->setMaxLength(TCriterioTable::tamanho(TCriterioTable::VALOR1));
    auto* valor2 = new QLineEdit(p);
    valor2->setObjectName(QStringLiteral("DBEdit2"));
    valor2->setMaxLength(TCriterioTable::tamanho(TCriterioTable::VALOR2));
    auto* conector = new QComboBox(p);
    conector->setObjectName(QStringLiteral("DBComboBox3"));
    conector->addItems(TCriterioTable::conectores());
    conector->setFixedWidth(56);
    h->addWidget(campo);
    h->addWidget(operador);
    h->addWidget(valor1, 1);
    h->addWidget(valor2, 1);
    h->addWidget(conector);

    p->setProperty("linha", row);
    for (QWidget* w : {static_cast<QWidget*>(campo), static_cast<QWidget*>(operador), static_cast<QWidget*>(valor1),
                       static_cast<QWidget*>(valor2), static_cast<QWidget*>(conector)}) {
        w->setProperty("linha", row);
        // Lets eventFilter learn from linha which row the user entered or clicked.
        w->installEventFilter(this);
    }

    // Connected after the lists are filled, so the first entry that addItems selects is not
    // written to the criterion.
    session::on(campo, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
        if (!m_updating)
            m_criterio->setValue(row, TCriterioTable::CAMPO, t);
    });
    session::on(operador, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
        if (m_updating)
            return;
        // Stored first, because DBComboBox2Change reads the operator back from the criteria table.
        m_criterio->setValue(row, TCriterioTable::OPERADOR, t);
        DBComboBox2Change(row);
    });
    session::on(conector, &QComboBox::currentTextChanged, this, [this, row](const QString& t) {
        if (!m_updating)
            m_criterio->setValue(row, TCriterioTable::CONECTOR, t);
    });
    // textEdited is emitted for the user's typing and not for setText, so these two handlers need
    // no m_updating test.
    session::on(valor1, &QLineEdit::textEdited, this,
                [this, row](const QString& t) { m_criterio->setValue(row, TCriterioTable::VALOR1, t); });
    session::on(valor2, &QLineEdit::textEdited, this,
                [this, row](const QString& t) { m_criterio->setValue(row, TCriterioTable::VALOR2, t); });
    return p;
}

void TF_FiltroGlobal2::reconstroiPaineis()
{
    // The old panels go at once: the dialog usually runs its own event loop,
    // inside which a deferred deletion never happens, and a panel left behind
    // would still show its row and edit it by position.
    for (QFrame* p : m_paineis)
        delete p;
    m_paineis.clear();
    for (int r = 0; r < m_criterio->RecordCount(); ++r) {
        QFrame* p = criaPainel(r);
        m_rowsLayout->insertWidget(r, p);
        p->show(); // now, not when the layout gets round to it
        m_paineis.push_back(p);
        // Comes after push_back, as atualizaPainel finds the panel through m_paineis.
        atualizaPainel(r);
    }
    // When the last rows went away, the current row falls back to the new last one, or to -1 when
    // no criterion is left.
    if (m_current >= m_criterio->RecordCount())
        m_current = m_criterio->RecordCount() - 1;
    setLinhaCorrente(m_current);
}

// Copies one criterion into its editors. The combo boxes report changes made by code as well, so
// m_updating is set meanwhile and their handlers write nothing back.
void TF_FiltroGlobal2::atualizaPainel(int row)
{
    QFrame* p = painel(row);
    if (!p)
        return;
    // The previous value is put back at the end instead of false, so a nested refresh does not
    // lift the block of the outer one.
    const bool was = m_updating;
    m_updating = true;
    auto* campo = p->findChild<QComboBox*>(QStringLiteral("DBComboBox1"));
    auto* operador = p->findChild<QComboBox*>(QStringLiteral("DBComboBox2"));
    auto* conector = p->findChild<QComboBox*>(QStringLiteral("DBComboBox3"));
    auto* valor1 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    auto* valor2 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
    // A text that is not in the list gives index -1 and an empty box; the criterion itself keeps
    // its value.
    campo->setCurrentIndex(campo->findText(m_criterio->value(row, TCriterioTable::CAMPO)));
    operador->setCurrentIndex(operador->findText(m_criterio->value(row, TCriterioTable::OPERADOR)));
    conector->setCurrentIndex(conector->findText(m_criterio->value(row, TCriterioTable::CONECTOR)));
    // setText moves the cursor to the end, so it is skipped when the text is already the same, as
    // it is while the user types here.
    if (valor1->text() != m_criterio->value(row, TCriterioTable::VALOR1))
        valor1->setText(m_criterio->value(row, TCriterioTable::VALOR1));
    if (valor2->text() != m_criterio->value(row, TCriterioTable::VALOR2))
        valor2->setText(m_criterio->value(row, TCriterioTable::VALOR2));
    ajustaValores(row);
    m_updating = was;
}

// Decides which value boxes can be edited: none for NULO, both for ENTRE and just the first for
// the other operators.
void TF_FiltroGlobal2::ajustaValores(int row)
{
    QFrame* p = painel(row);
    if (!p)
        return;
    const QString op = m_criterio->value(row, TCriterioTable::OPERADOR);
    auto* valor1 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
    auto* valor2 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
    valor1->setReadOnly(op == kNulo);
    const bool segundo = op == kEntre;
    valor2->setReadOnly(!segundo);
    valor2->setCursor(segundo ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::setLinhaCorrente(int row)
{
    // A row out of range becomes -1, which highlights no panel and disables the delete button.
    m_current = row >= 0 && row < m_criterio->RecordCount() ? row : -1;
    for (int r = 0; r < int(m_paineis.size()); ++r) {
        QPalette pal = m_paineis[r]->palette();
        pal.setColor(QPalette::Window,
                     r == m_current ? palette().color(QPalette::AlternateBase) : palette().color(QPalette::Window));
        m_paineis[r]->setPalette(pal);
    }
    if (QFrame* p = painel(m_current))
        m_dbCtrlGrid1->ensureWidgetVisible(p, 0, 0);
    m_nbDelete->setEnabled(m_current >= 0);
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* e)
{
    const QVariant linha = watched->property("linha");
    if (linha.isValid()) {
        const int row = linha.toInt();
        switch (e->type()) {
        // Gaining focus makes the row current and then goes on, like a click, to bring the
        // read-only state of its value boxes up to date. The event is not consumed here, so the
        // editor still gets it.
        case QEvent::FocusIn: setLinhaCorrente(row); [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->objectName() == QStringLiteral("DBEdit1"))
                session::guarded([&] { DBEdit1Click(row); });
            else if (watched->objectName() == QStringLiteral("DBEdit2"))
                session::guarded([&] { DBEdit2Click(row); });
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// --- Handlers ---------------------------------------------------------------------

void TF_FiltroGlobal2::Q_CriterioAfterInsert(int row)
{
    // Gives a new criterion usable defaults: connector E, operator IGUAL and, when it has no field
    // yet, the dataset's first field.
    m_criterio->setValue(row, TCriterioTable::CONECTOR, QStringLiteral("E"));
    m_criterio->setValue(row, TCriterioTable::OPERADOR, QStringLiteral("IGUAL"));
    if (m_criterio->value(row, TCriterioTable::CAMPO).isEmpty())
        m_criterio->setValue(row, TCriterioTable::CAMPO, m_campoDefault);
}

void TF_FiltroGlobal2::DBEdit1Click(int row) { ajustaValores(row); }

void TF_FiltroGlobal2::DBEdit2Click(int row) { ajustaValores(row); }

// Clears the values that the new operator does not take. Going from ENTRE to IGUAL drops the
// second value, and going to NULO drops both, so no text stays behind in a box that can no longer
// be edited.
void TF_FiltroGlobal2::DBComboBox2Change(int row)
{
    const QString op = m_criterio->value(row, TCriterioTable::OPERADOR);
    if (op == kNulo) {
        m_criterio->setValue(row, TCriterioTable::VALOR1, QString());
        m_criterio->setValue(row, TCriterioTable::VALOR2, QString());
    } else if (op != kEntre) {
        m_criterio->setValue(row, TCriterioTable::VALOR2, QString());
    }
    ajustaValores(row);
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // On a false result the dialog stays open with the criteria as typed, so the user can correct
    // them.
    if (aplica())
        accept();
}

void TF_FiltroGlobal2::B_Cancela1Click() { reject(); }

// --- The filter -------------------------------------------------------------------

bool TF_FiltroGlobal2::Filtro(Dataset* MTable)
{
    // Set just for the time the dialog runs; aplica does nothing without it.
    m_table = MTable;
    m_confirmado = false;
    m_campos.clear();
    if (MTable)
        for (int i = 0; i < MTable->FieldCount(); ++i)
            m_campos << MTable->Fields(i).FieldName();
    // value(0) gives an empty text when there are no fields, where an index would be out of range.
    m_campoDefault = m_campos.value(0);
    // The dataset's parameter values are kept by name, as they are needed again for the trial
    // query and after each change of the statement.
    m_parametersValues.clear();
    if (MTable)
        for (int i = 0; i < MTable->ParamCount(); ++i)
            m_parametersValues.emplace_back(MTable->Params(i).Name(), MTable->Params(i).Value());
    // Panels made earlier, when the caller copied criteria in, have the old field list, since
    // criaPainel fills its box from m_campos.
    reconstroiPaineis();
    setLinhaCorrente(m_criterio->RecordCount() > 0 ? 0 : -1);
    exec();
    m_parametersValues.clear();
    m_table = nullptr;
    // Stays false unless aplica reopened the dataset, so cancelling returns false.
    return m_confirmado;
}

// Writes the filtered statement as text plus a list of values to bind, leaving the dataset as it
// is. The ORDER BY part is returned apart, so that TestaCriterio can add its condition at the end
// of the rest. A bad date leaves by msg::fail with its own message; other bad criteria leave as
// db::Error, for which aplica shows the message.
TF_FiltroGlobal2::Resultado TF_FiltroGlobal2::MontaFiltro(const Dataset& MTable) const
{
    QStringList linhas = clausulas::linhas(MTable.Sql());
    Resultado r;
    // The ORDER BY part must be split off first: the cut at the WHERE marker below drops
    // everything to the end and would take it along.
    const int ob = clausulas::ultimaLinha(linhas, clausulas::kOrderBy);
    if (ob > 0) {
        r.ordemBy = clausulas::texto(linhas.mid(ob));
        linhas = linhas.mid(0, ob);
    }
    const int wh = clausulas::ultimaLinha(linhas, clausulas::kWhere);
    if (wh > 0)
        linhas = linhas.mid(0, wh); // the previous filter goes

    // Names for the typed values that the statement does not use already.
    const QStringList usados = db::parseNamedSql(clausulas::texto(linhas) + u'\n' + r.ordemBy).names;
    QString prefixo = QStringLiteral("FILTRO");
    auto colide = [&] {
        for (const QString& n : usados)
            if (n.startsWith(prefixo + u'_'))
                return true;
        return false;
    };
    // If the statement already uses :FILTRO_1_1, the prefix becomes FILTROX and the new names
    // start at FILTROX_1_1. The names of the previous filter do not count, as its block was cut
    // above.
    while (colide())
        prefixo += u'X';

    QStringList condicoes;
    for (int i = 0; i < m_criterio->RecordCount(); ++i) {
        const TCriterio& c = m_criterio->row(i);
        Field* f = MTable.FindField(c.CAMPO);
        // Refuses a criterion whose field is empty or not a field of this dataset, which can
        // happen with criteria copied in from outside.
        if (!f || f->Index() < 0 || c.CAMPO.trimmed().isEmpty())
            throw erroCriterio();
        if (!TCriterioTable::operadores().contains(c.OPERADOR))
            throw erroCriterio();
        // Numbers the values within one criterion, so each gets its own name: an ENTRE in the
        // second row uses FILTRO_2_1 and FILTRO_2_2.
        int n = 0;
        // Each value in the form its column takes, bound under a new name.
        auto valor = [&](const QString& texto) -> QString {
            QVariant v;
            QString marcador = QStringLiteral(":%1_%2_%3").arg(prefixo).arg(i + 1).arg(++n);
            switch (f->Type()) {
            case Field::ftDate:
            case Field::ftDateTime: {
                const QDate d = leData(texto);
                // An empty value ends in the date message, and so do CONTENDO, INICIADO and
                // FINALIZADO on a date column, because the text arrives here with its % sign.
                if (!d.isValid())
                    msg::fail(mensagemData(), msg::Kind::Error);
                // A date and time column gets midnight of the typed day: 5/3/2024 is bound as 5
                // March 2024, 00:00.
                v = f->Type() == Field::ftDate ? QVariant(d) : QVariant(QDateTime(d, QTime(0, 0)));
                break;
            }
            case Field::ftInteger:
            case Field::ftDecimal:
            case Field::ftBoolean: {
                const auto num = format::parseNumber(texto);
                if (!num)
                    throw erroCriterio();
                v = QVariant::fromValue(*num);
                // Compared as a number also where the column has no declared type.
                marcador = QStringLiteral("CAST(%1 AS NUMERIC)").arg(marcador);
                break;
            }
            default: v = texto; break;
            }
            // The name is stored without the colon and the CAST, and n was already raised above,
            // so it matches the marker in the text.
            r.valores.emplace_back(QStringLiteral("%1_%2_%3").arg(prefixo).arg(i + 1).arg(n), v);
            return marcador;
        };

        const QString v1 = c.VALOR1.trimmed();
        QString linha;
        // A connector joins its row to the one before, so that of the first row is not used. The
        // conditions are not parenthesised: in A OR B AND C, SQL takes B AND C first.
        if (i > 0)
            linha = c.CONECTOR == QStringLiteral("OU") ? QStringLiteral("OR ") : QStringLiteral("AND ");
        linha += clausulas::aspas(f->FieldName());
        const QString& op = c.OPERADOR;
        // The % signs go into the bound value and not into the statement: for a text column,
        // CONTENDO with abc gives LIKE :FILTRO_1_1 bound to %abc%.
        if (op == QStringLiteral("CONTENDO"))
            linha += QStringLiteral(" LIKE ") + valor(u'%' + v1 + u'%');
        else if (op == QStringLiteral("INICIADO"))
            linha += QStringLiteral(" LIKE ") + valor(v1 + u'%');
        else if (op == QStringLiteral("FINALIZADO"))
            linha += QStringLiteral(" LIKE ") + valor(u'%' + v1);
        else if (op == QStringLiteral("IGUAL"))
            linha += QStringLiteral(" = ") + valor(v1);
        else if (op == QStringLiteral("DIFERENTE"))
            linha += QStringLiteral(" <> ") + valor(v1);
        else if (op == QStringLiteral("MAIOR"))
            linha += QStringLiteral(" > ") + valor(v1);
        else if (op == QStringLiteral("MAIOR IGUAL"))
            linha += QStringLiteral(" >= ") + valor(v1);
        else if (op == QStringLiteral("MENOR"))
            linha += QStringLiteral(" < ") + valor(v1);
        else if (op == QStringLiteral("MENOR IGUAL"))
            linha += QStringLiteral(" <= ") + valor(v1);
        else if (op == kEntre) {
            // Converted in a statement of its own so that the lower limit surely gets number 1;
            // the evaluation order of two calls within one + expression is not something to count
            // on.
            const QString a = valor(v1);
            linha += QStringLiteral(" BETWEEN ") + a + QStringLiteral(" AND ") + valor(c.VALOR2.trimmed());
        } else if (op == QStringLiteral("DENTRO")) {
            // Each piece between commas is trimmed and bound by itself: A, B,C in a text column
            // gives three markers with A, B and C. An empty piece is bound as empty text there.
            QStringList lista;
            for (const QString& e : c.VALOR1.split(u','))
                lista << valor(e.trimmed());
            linha += QStringLiteral(" IN (") + lista.join(QStringLiteral(", ")) + u')';
        } else if (op == kNulo) {
            linha += QStringLiteral(" IS NULL");
        }
        condicoes << linha;
    }
    // With no criteria no block is added, which is how an earlier filter is removed. TestaCriterio
    // relies on the WHERE line coming right after the marker line.
    if (!condicoes.isEmpty())
        linhas << clausulas::kWhere << QStringLiteral("WHERE ") << condicoes;
    r.sql = clausulas::texto(linhas);
    return r;
}

// Has the database run the statement with a condition that no row meets, so a wrong column or
// value shows up as an error without any rows being read.
bool TF_FiltroGlobal2::TestaCriterio(const Dataset& MTable, const Resultado& r) const
{
    QSqlDatabase db = MTable.Database();
    // The conditions are grouped so that the added one rules out every row
    // whatever connectors they use.
    QStringList linhas = clausulas::linhas(r.sql);
    const int wh = clausulas::ultimaLinha(linhas, clausulas::kWhere);
    if (wh >= 0 && m_criterio->RecordCount() > 0) {
        // Two rows joined by OU become WHERE ( A OR B ) AND 1 = 0. Without the parentheses it
        // would mean A OR (B AND 1 = 0) and return the rows of A.
        linhas[wh + 1] = QStringLiteral("WHERE (");
        linhas << QStringLiteral(")") << QStringLiteral("AND 1 = 0");
    } else {
        // Without criteria MontaFiltro added no WHERE block, so the condition forms one by itself.
        linhas << QStringLiteral("WHERE 1 = 0");
    }
    // The conditions are tried first against the FROM sources alone, so a
    // column that exists only in the select list (a computed total) is
    // refused on every backend; then the whole statement.
    QStringList testes;
    const QString teste = clausulas::texto(linhas);
    if (const QString fontes = semListaSelect(teste); !fontes.isEmpty() && m_criterio->RecordCount() > 0)
        testes << fontes;
    testes << teste;
    // A refused statement must not spoil a transaction the caller has open.
    db::Savepoint sp(db, QStringLiteral("talmo_teste_filtro"));
    try {
        for (const QString& sql : testes) {
            db::Query q(db, sql);
            for (const auto& [nome, valor] : m_parametersValues)
                q.bind(nome, valor);
            // Bound after the dataset's own parameters: those may include a value of the previous
            // filter under the same name, and the new one has to win.
            for (const auto& [nome, valor] : r.valores)
                q.bind(nome, valor);
            q.exec();
        }
    } catch (const db::Error&) {
        // Undoes what the failed trial did to the transaction. The false result makes aplica show
        // the criterion message.
        sp.rollback();
        return false;
    }
    sp.release();
    return true;
}

// Builds, tries and then applies the filter. Until setSql the dataset is unchanged, so a refused
// criterion leaves the list as it was; after it, a failure puts the old statement back.
bool TF_FiltroGlobal2::aplica()
{
    Dataset* t = m_table;
    if (!t)
        return false;
    Resultado r;
    try {
        r = MontaFiltro(*t);
    } catch (const msg::Abort&) {
        return false; // the date message was shown
    } catch (const db::Error&) {
        msg::error(tr("Erro no Critério de Seleção!"));
        return false;
    }
    if (!TestaCriterio(*t, r)) {
        msg::error(tr("Erro no Critério de Seleção!"));
        return false;
    }
    // Kept for the way back if the opening fails.
    const QString anterior = t->Sql();
    QString sql = r.sql;
    // The ORDER BY part goes back with its marker line, so the next filter can split it off again.
    if (!r.ordemBy.isEmpty())
        sql += u'\n' + r.ordemBy;
    t->setSql(sql);
    // Values are set by name after the new statement; a name that is no longer in it, such as a
    // parameter of the previous filter, is passed over.
    for (const auto& [nome, valor] : m_parametersValues)
        if (Param* p = t->FindParam(nome))
            p->setValue(valor);
    // Must follow the loop above. A second filter uses FILTRO_1_1 again, and the saved values
    // still hold the old one under that name; in the other order the old value would replace the
    // new.
    for (const auto& [nome, valor] : r.valores)
        if (Param* p = t->FindParam(nome))
            p->setValue(valor);
    try {
        t->Open();
    } catch (...) {
        // The list keeps its previous statement and rows.
        t->setSql(anterior);
        // These include the values of the previous filter, which the old statement needs in order
        // to show the same rows.
        for (const auto& [nome, valor] : m_parametersValues)
            if (Param* p = t->FindParam(nome))
                p->setValue(valor);
        session::guarded([&] { t->Open(); });
        // Passes on the error of the first opening. B_OK1Click then does not reach accept, so the
        // dialog is not closed as confirmed.
        throw;
    }
    // Set only once the dataset has opened with the new statement.
    m_confirmado = true;
    return true;
}
