/*
 * Wraps a caller's SELECT in an outer query, shows its rows in a modal grid and returns one column
 * of the current row. Open builds and opens the statement before the dialog appears. While exec
 * runs, B_LocalizaClick combines expressaoColuna, Predicado and valorTipado into a WHERE line and
 * reopens the same m_query. Handlers share that dataset, its SQL text and m_wordSearch, so the
 * last search decides which row Open reads. Confirming by menu, double click, Enter or a single
 * match goes through the m_ok action.
 */
#include "forms/base/pesquisaglobal5.h"

#include "db/dataset/dataset.h"
#include "db/dataset/datasetmodel.h"
#include "db/dataset/format.h"
#include "forms/base/clausulas.h"
#include "forms/base/dbcontrols.h"
#include "session/datamodule.h"
#include "session/guard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// Predicado writes this name into the condition and B_LocalizaClick binds the word to it, so both
// must use the same constant. A caller's Parametros should not use it, because a search overwrites
// its value.
constexpr QLatin1StringView kParametro("PESQUISA");

// The hourglass while a statement runs, restored also when it fails.
struct Ampulheta {
    // Qt stacks override cursors, so each one set here needs exactly one restore. Tying the pair
    // to the object's lifetime keeps the stack balanced on early returns and exceptions too.
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

bool ehRowid(const QString& nome) { return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

} // namespace

// The order is relied on elsewhere: Open takes a 1-based position in it, retranslateUi renames
// items 0 to 2, and B_LocalizaClick treats position 3 and above as comparisons. A new word
// operator must go before "=" and both of those places must change with it.
const QStringList& TF_PesquisaGlobal5::Operadores()
{
    static const QStringList ops{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                 QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                                 QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return ops;
}

TF_PesquisaGlobal5::TPredicado TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor)
{
    // Trimming happens before the wildcards are added, so " ab " with "Contendo" binds "%ab%". An
    // empty value gives "%%", which matches every non-null text.
    const QString v = valor.trimmed();
    const QString param = u':' + kParametro;
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral("LIKE ") + param, QString(u'%' + v + u'%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral("LIKE ") + param, QString(v + u'%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral("LIKE ") + param, QString(u'%' + v)};
    // Only the listed operators reach the statement's text.
    static const QStringList comparacoes{QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
                                         QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    // An operator outside the list, such as the empty string of a combo box with nothing selected,
    // becomes "=" instead of being copied into the SQL. With ">=" and "10" the result is the text
    // ">= :PESQUISA" and the value "10".
    const QString op = comparacoes.contains(operador) ? operador : QStringLiteral("=");
    return {op + u' ' + param, v};
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(640, 420);

    m_ok = addToolButton(QStringLiteral("B_OK"));
    m_cancela = addToolButton(QStringLiteral("B_Cancela"));
    m_localiza = addToolButton(QStringLiteral("B_Localiza"));
    m_tabela = addToolButton(QStringLiteral("B_Tabela"));
    m_localiza->setEnabled(false);
    m_tabela->setVisible(false);

    auto* lay = new QVBoxLayout(ClientArea());
    lay->setContentsMargins(4, 4, 4, 4);

    m_panel1 = new QWidget(ClientArea());
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QHBoxLayout(m_panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    m_wordSearchBox = new QLineEdit(m_panel1);
    m_wordSearchBox->setObjectName(QStringLiteral("Word_Search"));
    m_comboBox1 = new QComboBox(m_panel1);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox2 = new QComboBox(m_panel1);
    m_comboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Each operator is stored twice, as shown text and as item data. retranslateUi replaces only
    // the text, and B_LocalizaClick reads only the data.
    for (const QString& op : Operadores())
        m_comboBox2->addItem(op, op);
    m_radioMaiuscula = new QRadioButton(m_panel1);
    m_radioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    m_radioMinuscula = new QRadioButton(m_panel1);
    m_radioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    m_radioIdentico = new QRadioButton(m_panel1);
    m_radioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // The three buttons share Panel1 as parent, so Qt keeps them mutually exclusive. Checking one
    // here means that a search starts with a definite letter-case rule.
    m_radioMaiuscula->setChecked(true);
    pl->addWidget(m_wordSearchBox, 3);
    pl->addWidget(m_comboBox1, 2);
    pl->addWidget(m_comboBox2, 1);
    pl->addWidget(m_radioMaiuscula);
    pl->addWidget(m_radioMinuscula);
    pl->addWidget(m_radioIdentico);
    lay->addWidget(m_panel1);

    m_dbGrid1 = new TDBGrid(ClientArea());
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // This must come after the grid is created, because ligaSessao attaches the model to it. It
    // also creates m_query, which later code uses without a null check; with no data module yet,
    // the dataset gets an empty connection.
    ligaSessao(DataModule_Library ? DataModule_Library->Database1 : QSqlDatabase());
    m_dbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbGrid1->horizontalHeader()->setSectionsClickable(true);
    m_dbGrid1->verticalHeader()->setDefaultSectionSize(m_dbGrid1->fontMetrics().height() + 6);
    lay->addWidget(m_dbGrid1, 1);

    // Pop-up menus. Enter is taken where it is typed (see eventFilter and
    // keyPressEvent), so the menus only show it: in the word box it searches
    // and moves to the grid, anywhere else on the form it confirms.
    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_pesquisar1 = addMenuItem(m_popupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3), m_localiza);
    m_popupMenu1->addSeparator();
    m_ok1 = new QAction(this);
    m_ok1->setObjectName(QStringLiteral("OK1"));
    m_ok1->setShortcut(QKeySequence(Qt::Key_Return));
    m_ok1->setShortcutContext(Qt::WidgetShortcut);
    m_popupMenu1->addAction(m_ok1);
    m_cancela1 = addMenuItem(m_popupMenu1, QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_dbGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto popup1 = [this](QWidget* w) { return [this, w](const QPoint& p) { m_popupMenu1->popup(w->mapToGlobal(p)); }; };
    connect(this, &QWidget::customContextMenuRequested, this, popup1(this));
    connect(m_dbGrid1, &QWidget::customContextMenuRequested, this, popup1(m_dbGrid1));

    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    m_localizar1 = new QAction(this);
    m_localizar1->setObjectName(QStringLiteral("Localizar1"));
    m_localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    m_localizar1->setShortcutContext(Qt::WidgetShortcut);
    m_popupMenu2->addAction(m_localizar1);
    m_wordSearchBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_wordSearchBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popupMenu2->popup(m_wordSearchBox->mapToGlobal(p)); });
    m_wordSearchBox->installEventFilter(this);
    m_dbGrid1->installEventFilter(this);

    session::on(m_ok, &QAction::triggered, this, [this] { B_OKClick(); });
    session::on(m_cancela, &QAction::triggered, this, [this] { B_CancelaClick(); });
    session::on(m_localiza, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    // The menu items and the double click trigger the toolbar actions and do not call the handlers
    // themselves, so there is a single route to confirming and to cancelling.
    session::on(m_ok1, &QAction::triggered, this, [this] { m_ok->trigger(); });
    session::on(m_cancela1, &QAction::triggered, this, [this] { m_cancela->trigger(); });
    session::on(m_localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    session::on(m_dbGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { m_ok->trigger(); });
    session::on(m_dbGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int section) { DBGrid1TitleClick(section); });
    connect(m_wordSearchBox, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });

    // The call is qualified because virtual dispatch does not reach a derived class during
    // construction. It has to stay last, since it sets texts on the actions, radio buttons and
    // combo items created above.
    TF_PesquisaGlobal5::retranslateUi();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    // The callback captures this form, so it is detached before the dataset is closed. The dataset
    // itself is a child of the form and is deleted later by QObject.
    m_query->AfterOpen = nullptr;
    m_query->Close();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Pesquisa "));
    m_ok->setText(tr("&OK"));
    m_cancela->setText(tr("&Cancela"));
    m_localiza->setText(tr("&Localizar"));
    m_localiza->setToolTip(tr("Localiza um registro"));
    m_tabela->setText(tr("&Tabela"));
    m_pesquisar1->setText(tr("&Localizar"));
    m_ok1->setText(tr("OK"));
    m_cancela1->setText(tr("Cancela"));
    m_localizar1->setText(tr("Localizar"));
    m_radioMaiuscula->setText(tr("&Maiúsculas"));
    m_radioMinuscula->setText(tr("Mi&núsculas"));
    m_radioIdentico->setText(tr("&Idêntico"));
    // The word operators are shown in the interface language; the statement
    // uses the item data, which never changes.
    static const char* const nomes[] = {QT_TR_NOOP("Iniciado"), QT_TR_NOOP("Finalizado"), QT_TR_NOOP("Contendo")};
    // The index ties nomes to the combo box, so these names must keep the order of the first three
    // entries of Operadores. The symbols from index 3 on need no translation.
    for (int i = 0; i < 3; ++i)
        m_comboBox2->setItemText(i, tr(nomes[i]));
}

void TF_PesquisaGlobal5::ligaSessao(const QSqlDatabase& db)
{
    // The dialog is made when the module loads, before the host hands its
    // session over: the query follows whatever session is current.
    if (m_query && m_query->Database().connectionName() == db.connectionName())
        return;
    Dataset* antigo = m_query;
    DatasetModel* antigoModelo = m_dsQuery;
    m_query = new Dataset(db, this);
    m_query->setObjectName(QStringLiteral("Query"));
    m_query->setCachedUpdates(false);
    m_query->AfterOpen = [this](Dataset&) { QueryAfterOpen(); };
    m_dsQuery = new DatasetModel(m_query, this);
    m_dsQuery->setObjectName(QStringLiteral("DS_Query"));
    // The grid gets the new model before the old one is deleted, and the old model goes before the
    // dataset it was built on. Reversing either step would leave an object pointing at something
    // already destroyed.
    m_dbGrid1->setModel(m_dsQuery);
    delete antigoModelo;
    if (antigo) {
        antigo->AfterOpen = nullptr;
        delete antigo;
    }
}

// An error in the caller's statement is thrown from here before any window is shown. Afterwards
// exec runs a nested event loop in which searches may rewrite and reopen m_query, so the result is
// taken from whatever rows are there when the dialog closes.
QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const QVariantMap& Parametros)
{
    struct Fecha {
        Dataset* q;
        ~Fecha() { q->Close(); }
    } fecha{m_query};

    m_query->Close();
    ligaSessao(session::dataBase());

    // The two clause markers are written even when no clause follows them, because B_LocalizaClick
    // finds its place by them. For a one-line SELECT the WHERE marker is item 3 and the ORDER BY
    // marker item 4.
    QStringList linhas;
    linhas << QStringLiteral("SELECT * FROM (");
    linhas << clausulas::linhas(SQL);
    // A derived table needs a name on the server.
    linhas << QStringLiteral(") PESQUISA");
    linhas << clausulas::kWhere;
    linhas << clausulas::kOrderBy;
    if (!OrderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + clausulas::aspas(OrderField.trimmed());
    m_query->setSql(clausulas::texto(linhas));
    // Kept by the dialog's own searches, which change the text only.
    for (auto it = Parametros.cbegin(); it != Parametros.cend(); ++it)
        m_query->setParam(it.key(), it.value());
    m_query->Open();

    if (Style == pgWordSearch) {
        m_localiza->setVisible(true);
        m_panel1->setVisible(true);
        m_pesquisar1->setEnabled(true);
        m_comboBox1->clear();
        for (int i = 0; i < m_query->FieldCount(); ++i)
            m_comboBox1->addItem(m_query->Fields(i).FieldName());
        // DefaultField counts the ROWID column the list is about to lose.
        m_comboBox1->setCurrentIndex(DefaultField - 1);
        // Removal runs backwards so that the indexes still to be visited do not shift. The
        // selection follows its item: with ROWID, CODIGO, NOME and DefaultField 2, index 1 selects
        // CODIGO, which stays selected at index 0 once ROWID is gone.
        for (int i = m_comboBox1->count() - 1; i >= 0; --i)
            if (ehRowid(m_comboBox1->itemText(i)))
                m_comboBox1->removeItem(i);
        // A DefaultField outside the columns leaves nothing selected, and B_LocalizaClick would
        // then return without searching. The first remaining column is taken instead.
        if (m_comboBox1->currentIndex() < 0 && m_comboBox1->count() > 0)
            m_comboBox1->setCurrentIndex(0);
        // The position is 1-based, so 3 selects index 2, "Contendo".
        m_comboBox2->setCurrentIndex(DefaultOperator - 1);
        m_wordSearch = true;
    } else {
        m_localiza->setVisible(false);
        m_panel1->setVisible(false);
        m_pesquisar1->setEnabled(false);
        m_wordSearch = false;
    }
    Word_SearchChange();

    if (exec() != QDialog::Accepted)
        return QVariant();
    if (!m_query->Active() || m_query->IsEmpty())
        return QVariant();
    // ResultField counts every field of the statement, including a ROWID that the grid hides: with
    // ROWID, CODIGO the value 2 returns CODIGO. A position out of range gives a null result, the
    // same as cancelling.
    const int campo = ResultField - 1;
    if (campo < 0 || campo >= m_query->FieldCount())
        return QVariant();
    return m_query->Fields(campo).Value();
}

void TF_PesquisaGlobal5::FormShow()
{
    if (m_wordSearch) {
        m_wordSearchBox->setFocus();
        // Open does not clear the word box, so the word of the previous use is still there.
        // Selecting it lets the user type over it or search for it again.
        m_wordSearchBox->selectAll();
    } else {
        m_dbGrid1->setFocus();
    }
}

// Runs after each opening of m_query, including the reopening made by a search. ROWID is only
// hidden and stays in the dataset, so 1-based field positions keep counting it.
void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // The grid shows the visible fields only.
    for (int i = 0; i < m_query->FieldCount(); ++i) {
        Field& f = m_query->Fields(i);
        f.setVisible(!ehRowid(f.FieldName()));
    }
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    // The menu item copies the toolbar action's state, so an empty word box disables both.
    // Localizar1Click tests the toolbar action again because Enter in the box reaches it without
    // passing through the menu item.
    m_localiza->setEnabled(!m_wordSearchBox->text().isEmpty());
    m_localizar1->setEnabled(m_localiza->isEnabled());
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == m_wordSearchBox || watched == m_dbGrid1) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys
        // act alike. With Ctrl, Shift or Alt held the key is left to the base class.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == 0) {
            if (watched == m_wordSearchBox) {
                // The word box's menu item takes its Enter: search, then
                // the grid, where a second Enter confirms.
                session::guarded([this] { Localizar1Click(); });
            } else {
                m_ok1->trigger();
            }
            // The key is consumed here; if it went on to the form, keyPressEvent would confirm the
            // dialog right after the search.
            return true;
        }
    }
    return TF_Global_Form5::eventFilter(watched, e);
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent* e)
{
    // An Enter no control used (column and operator lists, letter-case
    // choice) reaches the form: its menu's OK item confirms.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == 0) {
        m_ok1->trigger();
        e->accept();
        return;
    }
    TF_Global_Form5::keyPressEvent(e);
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    // With an empty word the search is skipped but focus still moves to the grid. If the search
    // throws, the focus line is not reached and the user stays in the word box.
    if (m_localiza->isEnabled() && m_localiza->isVisible())
        B_LocalizaClick();
    // A search that finds exactly one row has already accepted and closed the dialog, in which
    // case there is no grid to focus.
    if (isVisible())
        m_dbGrid1->setFocus();
}

void TF_PesquisaGlobal5::B_OKClick() { done(QDialog::Accepted); }

void TF_PesquisaGlobal5::B_CancelaClick() { done(QDialog::Rejected); }

// Builds the left side of the condition in two steps: the column as text according to its type,
// then the letter-case function. A text column NOME under RadioMaiuscula becomes Upper(CAST("NOME"
// AS TEXT)). The choice must match the folding that B_LocalizaClick applies to the typed word.
QString TF_PesquisaGlobal5::expressaoColuna(const QString& campo, bool comparacao) const
{
    const QString coluna = clausulas::aspas(campo);
    const Field* f = m_query->FindField(campo);
    const Field::DataType tipo = f ? f->Type() : Field::ftUnknown;
    // As text the column reads as the user sees it: dates day first.
    QString texto;
    if (tipo == Field::ftDate)
        texto = QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(coluna);
    else if (tipo == Field::ftDateTime)
        texto = QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(coluna);
    else if (tipo == Field::ftDecimal)
        texto = QStringLiteral("talmo_numero_texto(%1)").arg(coluna);
    else
        texto = QStringLiteral("CAST(%1 AS TEXT)").arg(coluna);

    if (m_radioMaiuscula->isChecked())
        return QStringLiteral("Upper(%1)").arg(texto);
    if (m_radioMinuscula->isChecked())
        return QStringLiteral("Lower(%1)").arg(texto);
    // Identical: a comparison keeps the column's own type (numbers compare
    // as numbers); a LIKE works on its text.
    return comparacao ? coluna : texto;
}

// Used only for a comparison under RadioIdentico, where expressaoColuna leaves the column in its
// own type. Text that does not parse leaves the switch by break and is returned unchanged.
QVariant TF_PesquisaGlobal5::valorTipado(const QString& campo, const QString& texto) const
{
    const Field* f = m_query->FindField(campo);
    if (!f)
        return texto;
    switch (f->Type()) {
    case Field::ftInteger:
    case Field::ftDecimal:
        if (auto n = format::parseNumber(texto))
            return QVariant::fromValue(*n);
        break;
    case Field::ftDate:
        if (auto d = format::parseDateTime(texto))
            return d->date();
        break;
    case Field::ftDateTime:
        if (auto d = format::parseDateTime(texto))
            return *d;
        break;
    default: break;
    }
    // Left as typed: the database refuses it when it does not fit the column.
    return texto;
}

// Replaces any earlier search instead of adding to it, then reopens the query. One match confirms
// the dialog at once, several put the cursor on the first row, and none leaves the dialog open
// with an empty grid.
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    if (m_comboBox1->currentIndex() < 0)
        return;
    Ampulheta ampulheta;

    const QString campo = m_comboBox1->currentText();
    // Only a column of the open statement can be searched.
    if (!m_query->FindField(campo))
        return;

    QString palavra = m_wordSearchBox->text();
    if (m_radioMaiuscula->isChecked())
        palavra = palavra.toUpper();
    else if (m_radioMinuscula->isChecked())
        palavra = palavra.toLower();

    const QString operador = m_comboBox2->currentData().toString();
    const int pos = Operadores().indexOf(operador);
    // Positions 0 to 2 are the LIKE operators, so "=" at 3 is the first comparison. With no
    // operator selected the position is -1, and both column and value are then handled as text.
    const bool comparacao = pos >= 3;
    TPredicado p = Predicado(operador, palavra);
    // The other letter-case choices turn the column into text, so their value must remain text
    // too. Only here is the column's own type kept, and the value is converted to match it.
    if (comparacao && m_radioIdentico->isChecked())
        p.valor = valorTipado(campo, p.valor.toString());

    QStringList linhas = clausulas::linhas(m_query->Sql());
    const int where = clausulas::ultimaLinha(linhas, clausulas::kWhere);
    const int orderBy = clausulas::ultimaLinha(linhas, clausulas::kOrderBy);
    if (where >= 0 && orderBy > where) {
        // The erased range starts at the WHERE marker and stops before the ORDER BY marker, so an
        // earlier condition disappears and the sorting stays. With markers at 3 and 5 and an old
        // WHERE at 4, items 3 and 4 go and the new pair takes their places.
        linhas.erase(linhas.begin() + where, linhas.begin() + orderBy);
        linhas.insert(where, clausulas::kWhere);
        linhas.insert(where + 1, QStringLiteral("WHERE ") + expressaoColuna(campo, comparacao) + u' ' + p.condicao);
    }

    // Text and bound value are saved together, because the previous statement may itself be a
    // search that needs its old word to reopen.
    const QString anterior = m_query->Sql();
    const QVariant anteriorValor = m_query->FindParam(kParametro) ? m_query->ParamByName(kParametro).Value()
                                                                  : QVariant();
    m_query->setSql(clausulas::texto(linhas));
    m_query->setParam(kParametro, p.valor);
    try {
        m_query->Open();
    } catch (...) {
        // The grid keeps the rows it had; the database's error is reported.
        m_query->setSql(anterior);
        if (m_query->FindParam(kParametro))
            m_query->setParam(kParametro, anteriorValor);
        session::guarded([this] { m_query->Open(); });
        throw;
    }

    const int n = m_query->RecordCount();
    if (n >= 2)
        m_query->First();
    else if (n == 1)
        m_ok->trigger();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    // Sorting works on the open statement, so a click on a title while the query is closed is
    // ignored.
    if (!m_query->Active())
        return;
    clausulas::ordenaGrade(m_dbGrid1, column, QString(), clausulas::RegraWhere::SemWhere);
}
