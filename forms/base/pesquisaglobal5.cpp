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

constexpr QLatin1StringView kParametro("PESQUISA");

// The hourglass while a statement runs, restored also when it fails.
struct Ampulheta {
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

bool ehRowid(const QString& nome) { return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

} // namespace

const QStringList& TF_PesquisaGlobal5::Operadores()
{
    static const QStringList ops{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                 QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                                 QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return ops;
}

TF_PesquisaGlobal5::TPredicado TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor)
{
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
    const QString op = comparacoes.contains(operador) ? operador : QStringLiteral("=");
    return {op + u' ' + param, v};
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    resize(640, 420);

    B_OK = addToolButton(QStringLiteral("B_OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"));
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"));
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"));
    B_Localiza->setEnabled(false);
    B_Tabela->setVisible(false);

    auto* lay = new QVBoxLayout(ClientArea());
    lay->setContentsMargins(4, 4, 4, 4);

    Panel1 = new QWidget(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QHBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const QString& op : Operadores())
        ComboBox2->addItem(op, op);
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    pl->addWidget(Word_Search, 3);
    pl->addWidget(ComboBox1, 2);
    pl->addWidget(ComboBox2, 1);
    pl->addWidget(RadioMaiuscula);
    pl->addWidget(RadioMinuscula);
    pl->addWidget(RadioIdentico);
    lay->addWidget(Panel1);

    DBGrid1 = new TDBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ligaSessao(DataModule_Library ? DataModule_Library->Database1 : QSqlDatabase());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    lay->addWidget(DBGrid1, 1);

    // Pop-up menus. Enter is taken where it is typed (see eventFilter and
    // keyPressEvent), so the menus only show it: in the word box it searches
    // and moves to the grid, anywhere else on the form it confirms.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = addMenuItem(PopupMenu1, QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3), B_Localiza);
    PopupMenu1->addSeparator();
    OK1 = new QAction(this);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    OK1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->addAction(OK1);
    Cancela1 = addMenuItem(PopupMenu1, QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto popup1 = [this](QWidget* w) { return [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); }; };
    connect(this, &QWidget::customContextMenuRequested, this, popup1(this));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, popup1(DBGrid1));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = new QAction(this);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu2->addAction(Localizar1);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });
    Word_Search->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    session::on(B_OK, &QAction::triggered, this, [this] { B_OKClick(); });
    session::on(B_Cancela, &QAction::triggered, this, [this] { B_CancelaClick(); });
    session::on(B_Localiza, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    session::on(OK1, &QAction::triggered, this, [this] { B_OK->trigger(); });
    session::on(Cancela1, &QAction::triggered, this, [this] { B_Cancela->trigger(); });
    session::on(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(); });
    session::on(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { B_OK->trigger(); });
    session::on(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int section) { DBGrid1TitleClick(section); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });

    TF_PesquisaGlobal5::retranslateUi();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    Query->AfterOpen = nullptr;
    Query->Close();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Tabela->setText(tr("&Tabela"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Localizar1->setText(tr("Localizar"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    // The word operators are shown in the interface language; the statement
    // uses the item data, which never changes.
    static const char* const nomes[] = {QT_TR_NOOP("Iniciado"), QT_TR_NOOP("Finalizado"), QT_TR_NOOP("Contendo")};
    for (int i = 0; i < 3; ++i)
        ComboBox2->setItemText(i, tr(nomes[i]));
}

void TF_PesquisaGlobal5::ligaSessao(const QSqlDatabase& db)
{
    // The dialog is made when the module loads, before the host hands its
    // session over: the query follows whatever session is current.
    if (Query && Query->Database().connectionName() == db.connectionName())
        return;
    Dataset* antigo = Query;
    DatasetModel* antigoModelo = DS_Query;
    Query = new Dataset(db, this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setCachedUpdates(false);
    Query->AfterOpen = [this](Dataset&) { QueryAfterOpen(); };
    DS_Query = new DatasetModel(Query, this);
    DS_Query->setObjectName(QStringLiteral("DS_Query"));
    DBGrid1->setModel(DS_Query);
    delete antigoModelo;
    if (antigo) {
        antigo->AfterOpen = nullptr;
        delete antigo;
    }
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const QVariantMap& Parametros)
{
    struct Fecha {
        Dataset* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};

    Query->Close();
    ligaSessao(session::dataBase());

    QStringList linhas;
    linhas << QStringLiteral("SELECT * FROM (");
    linhas << clausulas::linhas(SQL);
    // A derived table needs a name on the server.
    linhas << QStringLiteral(") PESQUISA");
    linhas << clausulas::kWhere;
    linhas << clausulas::kOrderBy;
    if (!OrderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + clausulas::aspas(OrderField.trimmed());
    Query->setSql(clausulas::texto(linhas));
    // Kept by the dialog's own searches, which change the text only.
    for (auto it = Parametros.cbegin(); it != Parametros.cend(); ++it)
        Query->setParam(it.key(), it.value());
    Query->Open();

    if (Style == pgWordSearch) {
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        for (int i = 0; i < Query->FieldCount(); ++i)
            ComboBox1->addItem(Query->Fields(i).FieldName());
        // DefaultField counts the ROWID column the list is about to lose.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ehRowid(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        if (ComboBox1->currentIndex() < 0 && ComboBox1->count() > 0)
            ComboBox1->setCurrentIndex(0);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
        m_wordSearch = true;
    } else {
        B_Localiza->setVisible(false);
        Panel1->setVisible(false);
        Pesquisar1->setEnabled(false);
        m_wordSearch = false;
    }
    Word_SearchChange();

    if (exec() != QDialog::Accepted)
        return QVariant();
    if (!Query->Active() || Query->IsEmpty())
        return QVariant();
    const int campo = ResultField - 1;
    if (campo < 0 || campo >= Query->FieldCount())
        return QVariant();
    return Query->Fields(campo).Value();
}

void TF_PesquisaGlobal5::FormShow()
{
    if (m_wordSearch) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // The grid shows the visible fields only.
    for (int i = 0; i < Query->FieldCount(); ++i) {
        Field& f = Query->Fields(i);
        f.setVisible(!ehRowid(f.FieldName()));
    }
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    Localizar1->setEnabled(B_Localiza->isEnabled());
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == Word_Search || watched == DBGrid1) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & ~Qt::KeypadModifier) == 0) {
            if (watched == Word_Search) {
                // The word box's menu item takes its Enter: search, then
                // the grid, where a second Enter confirms.
                session::guarded([this] { Localizar1Click(); });
            } else {
                OK1->trigger();
            }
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
        OK1->trigger();
        e->accept();
        return;
    }
    TF_Global_Form5::keyPressEvent(e);
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    if (B_Localiza->isEnabled() && B_Localiza->isVisible())
        B_LocalizaClick();
    if (isVisible())
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::B_OKClick() { done(QDialog::Accepted); }

void TF_PesquisaGlobal5::B_CancelaClick() { done(QDialog::Rejected); }

QString TF_PesquisaGlobal5::expressaoColuna(const QString& campo, bool comparacao) const
{
    const QString coluna = clausulas::aspas(campo);
    const Field* f = Query->FindField(campo);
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

    if (RadioMaiuscula->isChecked())
        return QStringLiteral("Upper(%1)").arg(texto);
    if (RadioMinuscula->isChecked())
        return QStringLiteral("Lower(%1)").arg(texto);
    // Identical: a comparison keeps the column's own type (numbers compare
    // as numbers); a LIKE works on its text.
    return comparacao ? coluna : texto;
}

QVariant TF_PesquisaGlobal5::valorTipado(const QString& campo, const QString& texto) const
{
    const Field* f = Query->FindField(campo);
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

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    if (ComboBox1->currentIndex() < 0)
        return;
    Ampulheta ampulheta;

    const QString campo = ComboBox1->currentText();
    // Only a column of the open statement can be searched.
    if (!Query->FindField(campo))
        return;

    QString palavra = Word_Search->text();
    if (RadioMaiuscula->isChecked())
        palavra = palavra.toUpper();
    else if (RadioMinuscula->isChecked())
        palavra = palavra.toLower();

    const QString operador = ComboBox2->currentData().toString();
    const int pos = Operadores().indexOf(operador);
    const bool comparacao = pos >= 3;
    TPredicado p = Predicado(operador, palavra);
    if (comparacao && RadioIdentico->isChecked())
        p.valor = valorTipado(campo, p.valor.toString());

    QStringList linhas = clausulas::linhas(Query->Sql());
    const int where = clausulas::ultimaLinha(linhas, clausulas::kWhere);
    const int orderBy = clausulas::ultimaLinha(linhas, clausulas::kOrderBy);
    if (where >= 0 && orderBy > where) {
        linhas.erase(linhas.begin() + where, linhas.begin() + orderBy);
        linhas.insert(where, clausulas::kWhere);
        linhas.insert(where + 1, QStringLiteral("WHERE ") + expressaoColuna(campo, comparacao) + u' ' + p.condicao);
    }

    const QString anterior = Query->Sql();
    const QVariant anteriorValor = Query->FindParam(kParametro) ? Query->ParamByName(kParametro).Value() : QVariant();
    Query->setSql(clausulas::texto(linhas));
    Query->setParam(kParametro, p.valor);
    try {
        Query->Open();
    } catch (...) {
        // The grid keeps the rows it had; the database's error is reported.
        Query->setSql(anterior);
        if (Query->FindParam(kParametro))
            Query->setParam(kParametro, anteriorValor);
        session::guarded([this] { Query->Open(); });
        throw;
    }

    const int n = Query->RecordCount();
    if (n >= 2)
        Query->First();
    else if (n == 1)
        B_OK->trigger();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    if (!Query->Active())
        return;
    clausulas::ordenaGrade(DBGrid1, column, QString(), clausulas::RegraWhere::SemWhere);
}
