#pragma once
// The search dialog behind every code field's button.
//
// The caller hands a SELECT; the user narrows its rows by a typed word on a
// chosen column with an operator and a letter-case choice, picks a row, and
// the dialog returns one column of it (null when nothing was chosen). One
// instance serves the whole module (F_PesquisaGlobal5).
//
// The statement is kept one item per line:
//     SELECT * FROM (
//     <the caller's statement>
//     ) PESQUISA
//     /* Clausula WHERE */
//     WHERE Upper(CAST("Coluna" AS TEXT)) LIKE :PESQUISA     (after a search)
//     /* Clausula ORDER BY */
//     ORDER BY "Coluna"                                       (when sorted)
// The column only ever comes from the statement's own result columns (quoted,
// inner quotes doubled) and the typed word always travels as the bound
// parameter :PESQUISA; '%' and '_' typed by the user still act as LIKE
// wildcards, as the plant's users expect.
#include "forms/base/globalform5.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;
class DatasetModel;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class TDBGrid;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Runs the dialog modally on SQL. ResultField: 1-based column whose value
    // is returned; DefaultField: 1-based column preselected for searching
    // (counted with a ROWID column); DefaultOperator: 1-based position in the
    // operator list; OrderField: initial sort column, may be empty. Returns
    // null when the user cancels or confirms an empty grid. Throws what
    // opening the statement throws.
    // Parametros: values for the statement's own ":NAME" parameters (a date
    // bound rather than written into the text).
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = {}, const QVariantMap& Parametros = {});

    // The operators in ComboBox2's order ("Iniciado", "Finalizado",
    // "Contendo", "=", "<", "<=", ">", ">=", "<>"), as the statement knows
    // them whatever the interface language.
    static const QStringList& Operadores();

    // A search condition: the text that follows the column expression and
    // the value bound to :PESQUISA.
    struct TPredicado {
        QString condicao;
        QVariant valor;
    };
    // The condition for an operator of Operadores() and a value (trimmed).
    static TPredicado Predicado(const QString& operador, const QString& valor);

    // The dialog's components, named as the component.
    Dataset* Query() const { return m_query; }
    DatasetModel* DS_Query() const { return m_dsQuery; }
    TDBGrid* DBGrid1() const { return m_dbGrid1; }
    QWidget* Panel1() const { return m_panel1; }
    QLineEdit* Word_Search() const { return m_wordSearchBox; }
    QComboBox* ComboBox1() const { return m_comboBox1; } // column
    QComboBox* ComboBox2() const { return m_comboBox2; } // operator
    QRadioButton* RadioMaiuscula() const { return m_radioMaiuscula; }
    QRadioButton* RadioMinuscula() const { return m_radioMinuscula; }
    QRadioButton* RadioIdentico() const { return m_radioIdentico; }
    QAction* B_OK() const { return m_ok; }
    QAction* B_Cancela() const { return m_cancela; }
    QAction* B_Localiza() const { return m_localiza; }
    QAction* B_Tabela() const { return m_tabela; }       // hidden
    QMenu* PopupMenu1() const { return m_popupMenu1; }   // form and grid
    QAction* Pesquisar1() const { return m_pesquisar1; } // F3
    QAction* OK1() const { return m_ok1; }               // Enter (grid)
    QAction* Cancela1() const { return m_cancela1; }     // Esc
    QMenu* PopupMenu2() const { return m_popupMenu2; }   // Word_Search
    QAction* Localizar1() const { return m_localizar1; } // Enter (Word_Search)

    // Whether the open statement is a word search (search row shown).
    bool PesquisaPalavra() const { return m_wordSearch; }

    // Handlers, public so the screens' tests can drive the dialog.
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void DBGrid1TitleClick(int column);

protected:
    void FormShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ligaSessao(const QSqlDatabase& db);
    void QueryAfterOpen();
    void Word_SearchChange();
    void Localizar1Click();
    // The searched column's expression for the current letter-case choice
    // and operator, and the value to bind.
    QString expressaoColuna(const QString& campo, bool comparacao) const;
    QVariant valorTipado(const QString& campo, const QString& texto) const;

    Dataset* m_query = nullptr;
    DatasetModel* m_dsQuery = nullptr;
    TDBGrid* m_dbGrid1 = nullptr;
    QWidget* m_panel1 = nullptr;
    QLineEdit* m_wordSearchBox = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QComboBox* m_comboBox2 = nullptr;
    QRadioButton* m_radioMaiuscula = nullptr;
    QRadioButton* m_radioMinuscula = nullptr;
    QRadioButton* m_radioIdentico = nullptr;
    QAction* m_ok = nullptr;
    QAction* m_cancela = nullptr;
    QAction* m_localiza = nullptr;
    QAction* m_tabela = nullptr;
    QMenu* m_popupMenu1 = nullptr;
    QAction* m_pesquisar1 = nullptr;
    QAction* m_ok1 = nullptr;
    QAction* m_cancela1 = nullptr;
    QMenu* m_popupMenu2 = nullptr;
    QAction* m_localizar1 = nullptr;
    bool m_wordSearch = false;
};

// The module-wide instance (created when the module starts, freed by LibExit).
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
