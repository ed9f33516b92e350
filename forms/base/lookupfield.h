#pragma once
// A code field with its search: the code box (a TDBEdit bound to a field),
// its search button and the description of the code beside them.
//
//   [ 12    ][...] Nelore
//
// - Leaving the box (or ExecutaOnExit of a detail screen, or a choice in the
//   search) runs the exit handler: the description is looked up and shown,
//   an unknown code is refused when refuseUnknown is set, then the screen's
//   own OnExit runs (it may check more and refuse with msg::fail). A refusal
//   keeps the focus in the box, as any data control's exit handler does.
// - The button, or F3 in the box, opens the module's search dialog
//   (F_PesquisaGlobal5) on searchSql; the code chosen is written into the
//   field and the exit handler runs. Nothing chosen leaves the field as it
//   was. A statement that depends on the record names its values as
//   parameters (":ID_ENTIDADE") and the screen gives them (setSearchParams,
//   or setSearchParamsLookup, asked each time the search opens): they are
//   bound, never written into the text.
// - The description comes from descriptionSql (a statement returning one
//   value for the parameter :CODIGO), or else from BuscaCampo of
//   descriptionTable / descriptionColumn / keyColumn, or else from a
//   function the screen gives (setDescriptionLookup).
// - Read-only (setReadOnly, HabilitaControles, the read-only mode of a
//   detail screen) disables the button, and so F3.
//
// In a Designer file: promote a QWidget to TLookupField (header
// forms/base/lookupfield.h) and set its properties; editName, buttonName
// and labelName give the three parts the component names the screen's
// design uses (default: the object name followed by _Codigo, _Pesquisa,
// _Descricao).
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class TDBEdit;

class TLookupField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString dataSource READ dataSourceName WRITE setDataSourceName)
    Q_PROPERTY(QString searchSql READ searchSql WRITE setSearchSql)
    Q_PROPERTY(int resultField READ resultField WRITE setResultField)
    Q_PROPERTY(int defaultField READ defaultField WRITE setDefaultField)
    Q_PROPERTY(int defaultOperator READ defaultOperator WRITE setDefaultOperator)
    Q_PROPERTY(QString descriptionSql READ descriptionSql WRITE setDescriptionSql)
    Q_PROPERTY(QString descriptionTable READ descriptionTable WRITE setDescriptionTable)
    Q_PROPERTY(QString descriptionColumn READ descriptionColumn WRITE setDescriptionColumn)
    Q_PROPERTY(QString keyColumn READ keyColumn WRITE setKeyColumn)
    Q_PROPERTY(bool refuseUnknown READ refuseUnknown WRITE setRefuseUnknown)
    Q_PROPERTY(QString unknownMessage READ unknownMessage WRITE setUnknownMessage)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int codeWidth READ codeWidth WRITE setCodeWidth)
    Q_PROPERTY(QString editName READ editName WRITE setEditName)
    Q_PROPERTY(QString buttonName READ buttonName WRITE setButtonName)
    Q_PROPERTY(QString labelName READ labelName WRITE setLabelName)
public:
    using ExitHandler = std::function<void(QWidget* sender)>;
    using DescriptionLookup = std::function<QVariant(const QVariant& codigo)>;
    using SearchParamsLookup = std::function<QVariantMap()>;

    explicit TLookupField(QWidget* parent = nullptr);
    ~TLookupField() override;

    TDBEdit* edit() const { return m_edit; }
    QToolButton* button() const { return m_button; }
    QLabel* label() const { return m_label; }

    // The code: the bound field's value, or the typed text when unbound
    // (a whole number as a number); null when empty.
    QVariant Codigo() const;
    // The description shown for the code.
    QString Descricao() const;

    // The screen's own exit check, run after the description is shown.
    ExitHandler OnExit;
    void setDescriptionLookup(DescriptionLookup fn) { m_lookup = std::move(fn); }
    // Values for the search statement's own parameters.
    void setSearchParams(const QVariantMap& params) { m_searchParams = params; }
    void setSearchParamsLookup(SearchParamsLookup fn) { m_searchParamsLookup = std::move(fn); }
    // What the next search binds: the lookup's answer over the fixed values.
    QVariantMap searchParams() const;

    // The button: search, write the chosen code, run the exit handler.
    void Pesquisa();
    // The exit handler. Throws what the checks throw.
    void Valida();

    QString dataField() const;
    void setDataField(const QString& field);
    QString dataSourceName() const;
    void setDataSourceName(const QString& name);
    const QString& searchSql() const { return m_searchSql; }
    void setSearchSql(const QString& sql) { m_searchSql = sql; }
    int resultField() const { return m_resultField; }
    void setResultField(int n) { m_resultField = n; }
    int defaultField() const { return m_defaultField; }
    void setDefaultField(int n) { m_defaultField = n; }
    int defaultOperator() const { return m_defaultOperator; }
    void setDefaultOperator(int n) { m_defaultOperator = n; }
    const QString& descriptionSql() const { return m_descriptionSql; }
    void setDescriptionSql(const QString& sql) { m_descriptionSql = sql; }
    const QString& descriptionTable() const { return m_descriptionTable; }
    void setDescriptionTable(const QString& t) { m_descriptionTable = t; }
    const QString& descriptionColumn() const { return m_descriptionColumn; }
    void setDescriptionColumn(const QString& c) { m_descriptionColumn = c; }
    const QString& keyColumn() const { return m_keyColumn; }
    void setKeyColumn(const QString& c) { m_keyColumn = c; }
    bool refuseUnknown() const { return m_refuseUnknown; }
    void setRefuseUnknown(bool on) { m_refuseUnknown = on; }
    // The refusal of an unknown code; a general one when empty.
    const QString& unknownMessage() const { return m_unknownMessage; }
    void setUnknownMessage(const QString& text) { m_unknownMessage = text; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    int codeWidth() const;
    void setCodeWidth(int w);
    QString editName() const;
    void setEditName(const QString& name);
    QString buttonName() const;
    void setButtonName(const QString& name);
    QString labelName() const;
    void setLabelName(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QVariant buscaDescricao(const QVariant& codigo) const;
    void mostraDescricao(bool consultar);
    void nomeiaPartes();
    void retranslateUi();

    TDBEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    QString m_searchSql;
    int m_resultField = 1;
    int m_defaultField = 2;
    int m_defaultOperator = 3; // "Contendo"
    QString m_descriptionSql;
    QString m_descriptionTable;
    QString m_descriptionColumn;
    QString m_keyColumn;
    bool m_refuseUnknown = false;
    QString m_unknownMessage;
    bool m_readOnly = false;
    QString m_editName, m_buttonName, m_labelName; // set explicitly
    DescriptionLookup m_lookup;
    QVariantMap m_searchParams;
    SearchParamsLookup m_searchParamsLookup;
    // The code whose description is shown, so moving through records or
    // the focus does not ask the database again for the same code.
    QString m_codigoMostrado;
    bool m_temDescricao = false;
};
