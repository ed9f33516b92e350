/*
 * Parses the text definitions of the plant's tables and views into one constant model and derives
 * from it the lookups, the DDL for SQLite or PostgreSQL and the texts for database errors. build
 * reads the definitions line by line, checks the names they mention and then fills in omitted
 * reference columns; model keeps the result for the rest of the program. ddl puts the statements
 * in an order both engines accept, create runs them in one transaction, and syncSequences belongs
 * after rows with ready-made ids were loaded. A mistake in the definitions surfaces as
 * std::logic_error from the first call that needs the model.
 */
#include "db/schema/schema.h"

#include "db/core/connection.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/sqlfunctions.h"
#include "db/core/transaction.h"
#include "db/schema/definition.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace schema {

namespace {

// byName holds positions, not pointers, because tables may reallocate while build appends to it.
// Views get no entry, so table() does not find them and a reference cannot name one.
struct Model {
    std::vector<Table> tables;
    std::vector<View> views;
    QHash<QString, int> byName; // qualified lower-case name -> index in tables
};

// Callers rely on this never returning: parseType, for example, dereferences its iterator right
// after the check that calls it.
[[noreturn]] void badDefinition(const QString& line, const QString& why)
{
    throw std::logic_error(QStringLiteral("schema definition: %1: %2").arg(why, line.trimmed()).toStdString());
}

// Reads from the first opening to the last closing parenthesis, so a leading keyword may stay in
// the text: "unique (A, b)" gives {a, b}. Blank entries are dropped, and a list with nothing left
// is an error.
QStringList parseList(const QString& text, const QString& line)
{
    // "(a, b, c)" -> {a, b, c}
    const int open = text.indexOf(u'(');
    const int close = text.lastIndexOf(u')');
    if (open < 0 || close < open)
        badDefinition(line, QStringLiteral("column list expected"));
    QStringList out;
    for (const QString& part : text.mid(open + 1, close - open - 1).split(u','))
        if (!part.trimmed().isEmpty())
            out << part.trimmed().toLower();
    if (out.isEmpty())
        badDefinition(line, QStringLiteral("empty column list"));
    return out;
}

// "text(60)" gives Text with length 60; every other type leaves length at 0, which means no limit.
// The token arrives without blanks, so "text (60)" is not accepted: "(60)" would reach parseColumn
// as a word of its own and be refused.
Type parseType(const QString& token, int* length, const QString& line)
{
    *length = 0;
    static const QRegularExpression textN(QStringLiteral("^text\\((\\d+)\\)$"));
    const auto m = textN.match(token);
    if (m.hasMatch()) {
        *length = m.captured(1).toInt();
        return Type::Text;
    }
    static const QHash<QString, Type> names{
        {QStringLiteral("int"), Type::Integer},  {QStringLiteral("id"), Type::BigInt},
        {QStringLiteral("num"), Type::Decimal},  {QStringLiteral("money"), Type::Money},
        {QStringLiteral("qty"), Type::Quantity}, {QStringLiteral("text"), Type::Text},
        {QStringLiteral("date"), Type::Date},    {QStringLiteral("datetime"), Type::DateTime},
        {QStringLiteral("blob"), Type::Blob},    {QStringLiteral("clob"), Type::Clob}};
    const auto it = names.constFind(token);
    if (it == names.constEnd())
        badDefinition(line, QStringLiteral("unknown type '%1'").arg(token));
    return *it;
}

// Reads "name type" followed by any number of options: pk, not null, default x, -> table(column)
// and deferred. Keys and references go straight into the table, the column itself only at the end,
// after the check for a repeated name.
void parseColumn(Table& t, const QString& line)
{
    const QStringList tok = line.simplified().split(u' ');
    if (tok.size() < 2)
        badDefinition(line, QStringLiteral("column needs a name and a type"));
    Column c;
    c.name = tok[0].toLower();
    if (!db::isIdentifier(c.name) || c.name.contains(u'.'))
        badDefinition(line, QStringLiteral("bad column name"));
    c.type = parseType(tok[1].toLower(), &c.length, line);
    for (int i = 2; i < tok.size(); ++i) {
        const QString w = tok[i].toLower();
        if (w == QLatin1String("pk")) {
            // The pk option and a "primary key (...)" line fill the same field, so a table may use
            // one of them, once. A key of several columns needs the separate line.
            if (!t.primaryKey.isEmpty())
                badDefinition(line, QStringLiteral("second primary key"));
            t.primaryKey = {c.name};
        } else if (w == QLatin1String("not") && i + 1 < tok.size() && tok[i + 1].toLower() == QLatin1String("null")) {
            c.notNull = true;
            ++i;
        } else if (w == QLatin1String("default") && i + 1 < tok.size()) {
            // The default is a single word, since the line was split at blanks. Its case is kept
            // because it goes into the DDL as written.
            c.defaultValue = tok[++i];
        } else if (w == QLatin1String("->") && i + 1 < tok.size()) {
            ForeignKey fk;
            QString ref = tok[++i].toLower();
            const int paren = ref.indexOf(u'(');
            // The optional column list must follow the table name without a blank to be part of
            // the same word. Without it refColumns stays empty until build puts in the parent's
            // primary key.
            if (paren > 0) {
                fk.refColumns = parseList(ref.mid(paren), line);
                ref = ref.left(paren);
            }
            fk.columns = {c.name};
            fk.refTable = ref;
            // The dot is part of the prefix so that one schema name beginning with another is not
            // mistaken for it: for a table in talmo, a reference to talmo_pec.pesagem_gado is
            // cross-schema.
            fk.crossSchema = !ref.startsWith(t.schema + QLatin1Char('.'));
            t.foreignKeys.push_back(fk);
        } else if (w == QLatin1String("deferred")) {
            // The word applies to the reference read last, and comparing the columns makes sure
            // that reference belongs to this column and not to an earlier one. So it has to come
            // after "->".
            if (t.foreignKeys.empty() || t.foreignKeys.back().columns != QStringList{c.name})
                badDefinition(line, QStringLiteral("'deferred' without a reference"));
            t.foreignKeys.back().deferred = true;
        } else {
            badDefinition(line, QStringLiteral("unknown word '%1'").arg(tok[i]));
        }
    }
    for (const Column& other : t.columns)
        if (other.name == c.name)
            badDefinition(line, QStringLiteral("column repeated"));
    t.columns.push_back(c);
}

// Works in three passes: read all lines, check the names, complete the references. The later
// passes need the whole text, because a table may refer to one defined further down.
Model build()
{
    Model m;
    // Points into m.tables and would dangle after a push_back that reallocates. finish clears it
    // before the next table is appended, and it is set again afterwards.
    Table* current = nullptr;
    auto finish = [&] {
        if (!current)
            return;
        if (current->columns.empty())
            badDefinition(current->qualifiedName(), QStringLiteral("table without columns"));
        int n = 0;
        // Unique and plain indexes share one count in definition order: the second one of
        // pesagem_gado becomes ix_pesagem_gado_2. Inserting a line before others therefore renames
        // the later indexes.
        for (Index& ix : current->indexes)
            ix.name = QStringLiteral("ix_%1_%2").arg(current->name).arg(++n);
        current = nullptr;
    };
    for (const char* text : detail::definitionTexts()) {
        for (QString line : QString::fromUtf8(text).split(u'\n')) {
            // A # starts a comment anywhere in the line, inside quotes too, so a check, default or
            // view text cannot contain one.
            const int hash = line.indexOf(u'#');
            if (hash >= 0)
                line.truncate(hash);
            const QString l = line.trimmed();
            if (l.isEmpty())
                continue;
            const QString lower = l.toLower();
            if (lower.startsWith(QLatin1String("table "))) {
                finish();
                const QStringList tok = l.simplified().split(u' ');
                const QString name = tok.value(1).toLower();
                const int dot = name.indexOf(u'.');
                // dot <= 0 refuses both a name without a schema and one that starts with the dot.
                // A missing name is an empty string here and fails the same test.
                if (dot <= 0 || !db::isIdentifier(name) || !db::schemaNames().contains(name.left(dot)))
                    badDefinition(l, QStringLiteral("table name must be schema.table of a plant schema"));
                if (m.byName.contains(name))
                    badDefinition(l, QStringLiteral("table repeated"));
                Table t;
                t.schema = name.left(dot);
                t.name = name.mid(dot + 1);
                t.sqliteOnly = tok.value(2).toLower() == QLatin1String("sqlite-only");
                // The table is stored while still empty; the lines that follow fill the stored
                // copy through current, not t.
                m.tables.push_back(t);
                m.byName.insert(name, int(m.tables.size()) - 1);
                current = &m.tables.back();
            } else if (lower.startsWith(QLatin1String("view "))) {
                finish();
                // The first " as " ends the name, so aliases later in the select do no harm. In
                // "view a.b as select 1" it is found at 8: the name is the 3 characters from 5,
                // the select starts at 12. The whole view has to stand on one line.
                const int as = lower.indexOf(QLatin1String(" as "));
                if (as < 0)
                    badDefinition(l, QStringLiteral("view needs 'as'"));
                const QString name = l.mid(5, as - 5).trimmed().toLower();
                const int dot = name.indexOf(u'.');
                if (dot <= 0)
                    badDefinition(l, QStringLiteral("view name must be schema.view"));
                m.views.push_back(View{name.left(dot), name.mid(dot + 1), l.mid(as + 4).trimmed()});
            } else if (!current) {
                badDefinition(l, QStringLiteral("line outside a table"));
            } else if (lower.startsWith(QLatin1String("primary key"))) {
                if (!current->primaryKey.isEmpty())
                    badDefinition(l, QStringLiteral("second primary key"));
                current->primaryKey = parseList(l, l);
            } else if (lower.startsWith(QLatin1String("unique"))) {
                current->indexes.push_back(Index{QString(), parseList(l, l), true});
            } else if (lower.startsWith(QLatin1String("index"))) {
                current->indexes.push_back(Index{QString(), parseList(l, l), false});
            } else if (lower.startsWith(QLatin1String("check"))) {
                // The condition keeps its case and its own parentheses; tableDdl writes it
                // directly after CHECK and adds none.
                current->checks << l.mid(5).trimmed();
            } else {
                parseColumn(*current, l);
            }
        }
    }
    // No further header follows the last table, so it is closed here; otherwise its indexes would
    // stay without names.
    finish();
    // Every name a key, index or reference mentions must exist.
    for (const Table& t : m.tables) {
        // Stops at the first unknown column. For a reference it is applied to the referring
        // columns, while the parent is looked up by table name.
        auto need = [&](const QStringList& cols, const QString& what) {
            for (const QString& c : cols)
                if (!t.column(c))
                    badDefinition(t.qualifiedName(), QStringLiteral("%1 names unknown column %2").arg(what, c));
        };
        need(t.primaryKey, QStringLiteral("primary key"));
        for (const Index& ix : t.indexes)
            need(ix.columns, QStringLiteral("index"));
        for (const ForeignKey& fk : t.foreignKeys) {
            need(fk.columns, QStringLiteral("reference"));
            const auto it = m.byName.constFind(fk.refTable);
            if (it == m.byName.constEnd())
                badDefinition(t.qualifiedName(), QStringLiteral("reference to unknown table %1").arg(fk.refTable));
        }
    }
    // Must come after the check above: for an unknown table, value() would return 0 and silently
    // pick the first table's key.
    for (Table& t : m.tables)
        for (ForeignKey& fk : t.foreignKeys)
            if (fk.refColumns.isEmpty())
                fk.refColumns = m.tables[m.byName.value(fk.refTable)].primaryKey;
    return m;
}

const Model& model()
{
    // Built on first use, and by one thread only even if several ask at once. If build throws,
    // nothing is kept and the next call tries again. The tables never change afterwards, so
    // pointers handed out by table() and Table::column stay valid.
    static const Model m = build();
    return m;
}

// --- DDL ------------------------------------------------------------------

QString sqlType(const Column& c, bool sqlite)
{
    // SQLite has no fixed-point type, so the three decimal types become REAL there, and dates are
    // stored as TEXT. Declared lengths and scales reach only the server's column types: text(60)
    // is varchar(60) there and plain TEXT on SQLite.
    switch (c.type) {
    case Type::Integer: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("integer");
    case Type::BigInt: return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
    case Type::Decimal: return sqlite ? QStringLiteral("REAL") : QStringLiteral("numeric");
    case Type::Money: return sqlite ? QStringLiteral("REAL") : QStringLiteral("numeric(15,2)");
    case Type::Quantity: return sqlite ? QStringLiteral("REAL") : QStringLiteral("numeric(15,4)");
    case Type::Text:
        if (sqlite)
            return QStringLiteral("TEXT");
        return c.length > 0 ? QStringLiteral("varchar(%1)").arg(c.length) : QStringLiteral("text");
    case Type::Date: return sqlite ? QStringLiteral("TEXT") : QStringLiteral("date");
    case Type::DateTime: return sqlite ? QStringLiteral("TEXT") : QStringLiteral("timestamp(0)");
    case Type::Blob: return sqlite ? QStringLiteral("BLOB") : QStringLiteral("bytea");
    case Type::Clob: return sqlite ? QStringLiteral("TEXT") : QStringLiteral("text");
    }
    // Reached only by a value outside the enumerators.
    return QStringLiteral("TEXT");
}

QString defaultSql(const Column& c, bool sqlite)
{
    // "sysdate" is the one default that is translated. SQLite takes an expression as default only
    // in parentheses; LOCALTIMESTAMP(0) drops the fraction of a second, as the timestamp(0)
    // columns do.
    if (c.defaultValue.compare(QLatin1String("sysdate"), Qt::CaseInsensitive) == 0)
        return sqlite ? QStringLiteral("(datetime('now','localtime'))") : QStringLiteral("LOCALTIMESTAMP(0)");
    return c.defaultValue;
}

// n is the position of the reference within its table and becomes part of the constraint name, so
// the caller has to count in the same way for both engines.
QString fkSql(const Table& t, const ForeignKey& fk, int n, bool sqlite)
{
    QString ref = fk.refTable;
    if (sqlite) // the parent lives in the same attached file
        ref = ref.mid(ref.indexOf(u'.') + 1);
    QString s = QStringLiteral("CONSTRAINT fk_%1_%2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                    .arg(t.name)
                    .arg(n)
                    .arg(fk.columns.join(QStringLiteral(", ")), ref, fk.refColumns.join(QStringLiteral(", ")));
    // Such a reference is checked at commit, so within one transaction the child row may be
    // written before its parent.
    if (fk.deferred)
        s += QStringLiteral(" DEFERRABLE INITIALLY DEFERRED");
    return s;
}

// Columns come first, then the table constraints. References are included for SQLite only, which
// cannot add a constraint to an existing table; for the server ddl adds them later.
QStringList tableDdl(const Table& t, bool sqlite)
{
    QStringList parts;
    for (const Column& c : t.columns) {
        QString s = QStringLiteral("%1 %2").arg(c.name, sqlType(c, sqlite));
        if (c.notNull)
            s += QStringLiteral(" NOT NULL");
        if (!c.defaultValue.isEmpty())
            s += QStringLiteral(" DEFAULT ") + defaultSql(c, sqlite);
        parts << s;
    }
    if (!t.primaryKey.isEmpty())
        parts
            << QStringLiteral("CONSTRAINT pk_%1 PRIMARY KEY (%2)").arg(t.name, t.primaryKey.join(QStringLiteral(", ")));
    // The condition is the last argument filled in, so a percent sign followed by a digit in it,
    // as in a LIKE pattern, is not taken for a placeholder.
    int n = 0;
    for (const QString& ck : t.checks)
        parts << QStringLiteral("CONSTRAINT ck_%1_%2 CHECK %3").arg(t.name).arg(++n).arg(ck);
    if (sqlite) {
        n = 0;
        for (const ForeignKey& fk : t.foreignKeys) {
            // Counted before the test, so that skipped references still use up a number and names
            // match the server's. With the second of three cross-schema, SQLite gets fk_t_1 and
            // fk_t_3. A SQLite foreign key cannot reach into another attached file.
            ++n;
            if (!fk.crossSchema)
                parts << fkSql(t, fk, n, true);
        }
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(t.qualifiedName(), parts.join(QStringLiteral(",\n  ")));
    return out;
}

QStringList indexDdl(const Table& t, bool sqlite)
{
    QStringList out;
    // The engines want the schema in different places: SQLite puts it before the index name and
    // takes the table name bare, while PostgreSQL takes a bare index name and creates the index in
    // the schema of its table.
    for (const Index& ix : t.indexes) {
        const QString unique = ix.unique ? QStringLiteral("UNIQUE ") : QString();
        const QString cols = ix.columns.join(QStringLiteral(", "));
        if (sqlite)
            out << QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)").arg(unique, t.schema, ix.name, t.name, cols);
        else
            out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)").arg(unique, ix.name, t.qualifiedName(), cols);
    }
    return out;
}

// Executes the text as it is, without parameters. A failure becomes a db::Error carrying the
// statement, which is what ends create at the first statement that fails.
void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw db::Error(q.lastError().text().trimmed(), sql);
}

// The role that application users are members of; cluster-wide, so it may
// exist already or be created at this moment by another database's set-up.
const char* kRoleSql = "DO $$ BEGIN\n"
                       "  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talmo_user') THEN\n"
                       "    CREATE ROLE talmo_user NOLOGIN;\n"
                       "  END IF;\n"
                       "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;\n"
                       "END $$";

// On SQLite each schema is a file of its own, and a view is read back by
// whoever opens that file (integrity checks, dumps, backups) without the
// other files attached: its statement names its tables without the schema.
QString withoutOwnSchema(const QString& select, const QString& schema)
{
    // The word boundary and the dot confine the match to the whole schema name: for talmo,
    // "talmo.a JOIN talmo_pec.b" becomes "a JOIN talmo_pec.b". Names from other schemas keep their
    // prefix.
    QString out = select;
    out.replace(QRegularExpression(QStringLiteral("\\b%1\\.").arg(schema), QRegularExpression::CaseInsensitiveOption),
                QString());
    return out;
}

// The hand-over table on the server: every row carries the backend that
// wrote it, set by the server (a host cannot write rows in another
// session's name), so a session reads and deletes only its own rows and the
// rows of sessions that ended.
QStringList serverSessionDdl()
{
    // The order matters: the column needs the existing table, and the trigger needs its function.
    // The trigger also fires on update, so a changed row passes to the backend that changed it,
    // and a value sent by the client is overwritten.
    return {
        QStringLiteral("ALTER TABLE talmo.talmo_session ADD COLUMN backend_id integer DEFAULT pg_backend_pid()"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION talmo.talmo_session_backend() RETURNS trigger LANGUAGE plpgsql AS $$\n"
            "BEGIN\n"
            "  NEW.backend_id := pg_backend_pid();\n"
            "  RETURN NEW;\n"
            "END $$"),
        QStringLiteral("CREATE TRIGGER tg_talmo_session_backend BEFORE INSERT OR UPDATE ON talmo.talmo_session "
                       "FOR EACH ROW EXECUTE FUNCTION talmo.talmo_session_backend()"),
    };
}

} // namespace

// --- Description ------------------------------------------------------------

bool isNumeric(Type t) { return t == Type::Integer || t == Type::BigInt || isDecimal(t); }

// Integer and BigInt are left out on purpose; isNumeric adds them.
bool isDecimal(Type t) { return t == Type::Decimal || t == Type::Money || t == Type::Quantity; }

// These names are not the words of the definition language: a column declared "id" reads "bigint"
// here, and "num" reads "decimal". They cannot be passed back to parseType.
QString typeName(Type t)
{
    switch (t) {
    case Type::Integer: return QStringLiteral("integer");
    case Type::BigInt: return QStringLiteral("bigint");
    case Type::Decimal: return QStringLiteral("decimal");
    case Type::Money: return QStringLiteral("money");
    case Type::Quantity: return QStringLiteral("quantity");
    case Type::Text: return QStringLiteral("text");
    case Type::Date: return QStringLiteral("date");
    case Type::DateTime: return QStringLiteral("datetime");
    case Type::Blob: return QStringLiteral("blob");
    case Type::Clob: return QStringLiteral("clob");
    }
    return QString();
}

// Stored names are lower case, so lowering the argument makes the search independent of case.
// Returns null for an unknown name; the pointer leads into columns and lasts only as long as that
// vector is unchanged.
const Column* Table::column(const QString& n) const
{
    const QString lower = n.trimmed().toLower();
    for (const Column& c : columns)
        if (c.name == lower)
            return &c;
    return nullptr;
}

const std::vector<Table>& tables() { return model().tables; }

const std::vector<View>& views() { return model().views; }

// Needs the schema in the name; a bare table name, a view or an unknown name gives null. Case and
// surrounding blanks do not matter.
const Table* table(const QString& qualifiedName)
{
    const Model& m = model();
    const auto it = m.byName.constFind(qualifiedName.trimmed().toLower());
    return it == m.byName.constEnd() ? nullptr : &m.tables[*it];
}

// Empty when either the table or the column is unknown, without telling which.
std::optional<Type> columnType(const QString& qualifiedTable, const QString& column)
{
    const Table* t = table(qualifiedTable);
    const Column* c = t ? t->column(column) : nullptr;
    if (!c)
        return std::nullopt;
    return c->type;
}

// Translates a column into the type description of the db layer. Money and Quantity have no kind
// of their own there and become Decimal with a precision and a scale.
std::optional<db::ColumnType> declaredColumn(const QString& qualifiedTable, const QString& column)
{
    const Table* t = table(qualifiedTable);
    const Column* c = t ? t->column(column) : nullptr;
    if (!c)
        return std::nullopt;
    db::ColumnType out;
    switch (c->type) {
    case Type::Integer: out.kind = db::ColumnType::Integer; break;
    case Type::BigInt: out.kind = db::ColumnType::BigInt; break;
    case Type::Decimal: out.kind = db::ColumnType::Decimal; break;
    // Precision and scale here and for Quantity repeat the numeric(15,2) and numeric(15,4) of
    // sqlType; a change to one has to be made in the other.
    case Type::Money:
        out.kind = db::ColumnType::Decimal;
        out.precision = 15;
        out.scale = 2;
        break;
    case Type::Quantity:
        out.kind = db::ColumnType::Decimal;
        out.precision = 15;
        out.scale = 4;
        break;
    case Type::Text:
        out.kind = db::ColumnType::Text;
        // A length of 0 stands for text without a limit, as in sqlType.
        out.length = c->length;
        break;
    case Type::Clob: out.kind = db::ColumnType::Text; break;
    case Type::Date: out.kind = db::ColumnType::Date; break;
    case Type::DateTime: out.kind = db::ColumnType::DateTime; break;
    case Type::Blob: out.kind = db::ColumnType::Blob; break;
    }
    return out;
}

// Pairs a fragment of an engine's error message with the Portuguese text for the user. The
// fragments follow the wording of SQLite and PostgreSQL exactly, including quotes, and use table
// names without the schema, as those messages do.
std::vector<std::pair<QString, QString>> errorMessageRows()
{
    std::vector<std::pair<QString, QString>> rows;
    for (const Table& t : tables()) {
        if (t.sqliteOnly)
            continue;
        for (const Column& c : t.columns) {
            // Primary key columns get no row, even when they are declared not null.
            if (!c.notNull || t.primaryKey.contains(c.name))
                continue;
            const QString texto =
                QStringLiteral("O campo %1 (%2) é obrigatório e não foi informado. Verifique.").arg(c.name, t.name);
            // The same condition is worded differently by each engine: SQLite names table.column,
            // PostgreSQL quotes the column and the relation separately. Hence two fragments with
            // one text.
            rows.push_back({QStringLiteral("NOT NULL constraint failed: %1.%2").arg(t.name, c.name), texto});
            rows.push_back(
                {QStringLiteral("null value in column \"%1\" of relation \"%2\"").arg(c.name, t.name), texto});
        }
        rows.push_back({QStringLiteral("relation \"%1\" violates check constraint").arg(t.name),
                        QStringLiteral("Valor não permitido em %1! Verifique os dados informados.").arg(t.name)});
        // The fragment starts at "on table" because PostgreSQL writes "insert or update on table"
        // for a missing parent and "update or delete on table" for a parent still in use. That is
        // why the text mentions both cases.
        rows.push_back(
            {QStringLiteral("on table \"%1\" violates foreign key constraint").arg(t.name),
             QStringLiteral("Operação não permitida em %1! O registro está relacionado a outros registros ou faz "
                            "referência a um registro inexistente. Verifique.")
                 .arg(t.name)});
    }
    const QString inteiro = QStringLiteral(
        "Um valor informado não é um número inteiro válido para o campo. Verifique.");
    const QString numero = QStringLiteral("Um valor informado não é um número válido para o campo. Verifique.");
    const QString data = QStringLiteral("Uma data informada não é válida. Verifique.");
    const QString faixa = QStringLiteral("Um número informado é maior que o campo aceita. Verifique.");
    for (const char* tipo : {"integer", "bigint", "smallint"})
        rows.push_back({QStringLiteral("invalid input syntax for type %1").arg(QLatin1String(tipo)), inteiro});
    rows.push_back({QStringLiteral("invalid input syntax for type numeric"), numero});
    rows.push_back({QStringLiteral("invalid input syntax for type double precision"), numero});
    rows.push_back({QStringLiteral("invalid input syntax for type date"), data});
    rows.push_back({QStringLiteral("invalid input syntax for type timestamp"), data});
    rows.push_back({QStringLiteral("date/time field value out of range"), data});
    rows.push_back({QStringLiteral("integer out of range"), faixa});
    rows.push_back({QStringLiteral("bigint out of range"), faixa});
    // PostgreSQL uses this wording when a text such as "99999999999" is converted to integer; the
    // two fragments before it cover overflow in arithmetic and casts.
    rows.push_back({QStringLiteral("is out of range for type"), faixa});
    // SQLite's message, for instance when something other than an integer is stored in an INTEGER
    // PRIMARY KEY.
    rows.push_back({QStringLiteral("datatype mismatch"), numero});
    return rows;
}

void useColumnTypes()
{
    // The static makes repeated calls harmless: the catalogue is set once. Only a callback is
    // handed over, and the definitions are parsed when a lookup first calls it.
    static const bool done = [] {
        db::setColumnCatalogue([](const QString& t, const QString& c) { return declaredColumn(t, c); });
        return true;
    }();
    Q_UNUSED(done);
}

namespace {
// The initialiser runs with the static initialisation of the program, so the catalogue is in place
// without an explicit call. The comma expression merely gives the constant a value.
const bool columnTypesInstalled = (useColumnTypes(), true);
} // namespace

// Each entry gives the sequence, then the table and the id column it numbers; syncSequences takes
// the maximum of that column. A new entry is created by ddl without further changes, but its table
// has to be in the definitions.
const std::vector<Sequence>& sequences()
{
    static const std::vector<Sequence> s{
        {QStringLiteral("talmo_pec.sq_recebimento_gado"), QStringLiteral("talmo_pec.recebimento_gado"),
         QStringLiteral("id_recebimento_gado")},
        {QStringLiteral("talmo_pec.sq_item_recebimento_gado"), QStringLiteral("talmo_pec.item_recebimento_gado"),
         QStringLiteral("id_item_recebimento_gado")},
        {QStringLiteral("talmo_pec.sq_pesagem_gado"), QStringLiteral("talmo_pec.pesagem_gado"),
         QStringLiteral("id_pesagem_gado")},
        {QStringLiteral("talmo_pec.sq_lote_abate_pesagem"), QStringLiteral("talmo_pec.lote_abate_pesagem"),
         QStringLiteral("id_lote_abate_pesagem")},
        {QStringLiteral("talmo_pec.sq_lote_abate_curral"), QStringLiteral("talmo_pec.lote_abate_curral"),
         QStringLiteral("id_lote_abate_curral")},
        {QStringLiteral("talmo_pec.sq_evidencia_pesagem"), QStringLiteral("talmo_pec.evidencia_pesagem"),
         QStringLiteral("id_evidencia_pesagem")},
        {QStringLiteral("talmo_pec.sq_recebimento_gado_assinatura"),
         QStringLiteral("talmo_pec.recebimento_gado_assinatura"), QStringLiteral("id_recebimento_gado_assinatura")},
        {QStringLiteral("talmo_pec.sq_nota_fiscal_produtor"), QStringLiteral("talmo_pec.nota_fiscal_produtor"),
         QStringLiteral("id_nota_fiscal_produtor")},
        {QStringLiteral("talmo_pec.sq_item_nota_fiscal_produtor"),
         QStringLiteral("talmo_pec.item_nota_fiscal_produtor"), QStringLiteral("id_item_nota_fiscal_produtor")},
        {QStringLiteral("talmo_pec.sq_atestado_sanitario"), QStringLiteral("talmo_pec.atestado_sanitario"),
         QStringLiteral("id_atestado_sanitario")},
        {QStringLiteral("talmo_pec.sq_gta_nota_fiscal_produtor"), QStringLiteral("talmo_pec.gta_nota_fiscal_produtor"),
         QStringLiteral("id_gta_nota_fiscal_produtor")},
        {QStringLiteral("talmo_mat.sq_integracao_log"), QStringLiteral("talmo_mat.integracao_log"),
         QStringLiteral("id_integracao_log")},
    };
    return s;
}

// --- Creating -----------------------------------------------------------------

QStringList ddl(const QSqlDatabase& db)
{
    // Only produces text; create executes it in this order. Tables come first, then server
    // references, indexes, views, and last the sequences.
    const bool sqlite = db::engine(db).embedded();
    const Model& m = model();
    QStringList out;
    for (const Table& t : m.tables)
        if (sqlite || !t.sqliteOnly)
            out << tableDdl(t, sqlite);
    // Adding the references once all tables exist lets tables refer to each other in any order,
    // even in a circle, which PostgreSQL would refuse inside CREATE TABLE.
    if (!sqlite) {
        for (const Table& t : m.tables) {
            int n = 0;
            for (const ForeignKey& fk : t.foreignKeys)
                out << QStringLiteral("ALTER TABLE %1 ADD %2").arg(t.qualifiedName(), fkSql(t, fk, ++n, false));
        }
    }
    for (const Table& t : m.tables)
        if (sqlite || !t.sqliteOnly)
            out << indexDdl(t, sqlite);
    // Views keep their definition order. PostgreSQL resolves names when a view is created, so a
    // view that reads another has to be defined after it.
    for (const View& v : m.views)
        out << QStringLiteral("CREATE VIEW %1 AS %2")
                   .arg(v.qualifiedName(), sqlite ? withoutOwnSchema(v.select, v.schema) : v.select);
    if (!sqlite)
        out << serverSessionDdl();
    // The one-row table of statements written "FROM dual". On SQLite an
    // unqualified name is found in the attached files, so it lives in talmo.
    if (sqlite)
        out << QStringLiteral("CREATE VIEW talmo.dual AS SELECT 'X' AS dummy");
    else
        out << QStringLiteral("CREATE VIEW public.dual AS SELECT CAST('X' AS varchar(1)) AS dummy");
    // SQLite has no sequences, so each is a row in talmo.sequence_value, a table that has to exist
    // by now. The row starts at 0, meaning that no number has been used.
    for (const Sequence& s : sequences()) {
        if (sqlite)
            out << QStringLiteral("INSERT INTO talmo.sequence_value (name, last_value) VALUES ('%1', 0)").arg(s.name);
        else
            out << QStringLiteral("CREATE SEQUENCE %1").arg(s.name);
    }
    return out;
}

bool hasPlantSchema(QSqlDatabase db)
{
    if (db::engine(db).embedded()) {
        // Each attached file has its own sqlite_master, so all are asked in turn, and one table or
        // view in any of them is enough. The schemas have to be attached under their names
        // beforehand.
        for (const QString& s : db::schemaNames())
            if (db::exists(db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type IN ('table', 'view')").arg(s)))
                return true;
        return false;
    }
    // On the server an existing schema counts even if it is empty, because create would fail on
    // its CREATE SCHEMA. The join closes and reopens the quotes: a and b give IN ('a', 'b').
    return db::exists(db,
                      QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname IN ('%1')")
                          .arg(db::schemaNames().join(QStringLiteral("', '"))));
}

// Expects a database without the plant: the CREATE statements have no IF NOT EXISTS, so a second
// run fails. Any error leaves by exception before the commit at the end.
void create(QSqlDatabase db)
{
    const bool sqlite = db::engine(db).embedded();
    // Outside a transaction this commits at once. Created only inside the long transaction below,
    // the role would make another database's set-up wait for that transaction to end when it
    // creates the same role.
    if (!sqlite && !db::inTransaction(db))
        run(db, QString::fromLatin1(kRoleSql));
    db::Transaction tx(db);
    if (!sqlite) {
        // Does nothing if the role was just created; it is needed when the caller already had a
        // transaction open and the step above was skipped.
        run(db, QString::fromLatin1(kRoleSql));
        for (const QString& s : db::schemaNames())
            run(db, QStringLiteral("CREATE SCHEMA ") + s);
        // The functions come after the schemas and before ddl, so that defaults, checks and views
        // may call them.
        for (const QString& f : db::pgFunctionDefinitions())
            run(db, f);
    }
    for (const QString& statement : ddl(db))
        run(db, statement);
    if (!sqlite) {
        // "ALL TABLES" and "ALL SEQUENCES" cover only what exists at this moment, so the grants
        // have to follow ddl. A table added later needs a grant of its own.
        for (const QString& s : db::schemaNames()) {
            run(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO talmo_user").arg(s));
            run(db, QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA %1 TO talmo_user").arg(s));
            run(db, QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA %1 TO talmo_user").arg(s));
        }
        run(db, QStringLiteral("GRANT SELECT ON public.dual TO talmo_user"));
    }
    tx.commit();
}

// Raises each sequence to the highest id present in its table, so that numbers drawn later do not
// collide with loaded rows. It never lowers one, so it can be repeated.
void syncSequences(QSqlDatabase db)
{
    const bool sqlite = db::engine(db).embedded();
    db::Transaction tx(db);
    for (const Sequence& s : sequences()) {
        // An empty table gives 0 through COALESCE, and 0 never moves a sequence forward in either
        // branch.
        const qint64 top = db::selectValue(db,
                                           QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(s.column, s.table))
                               .toLongLong();
        // The condition on last_value makes comparison and update one statement: with 57 stored
        // and a top of 40 no row matches and 57 stays.
        if (sqlite) {
            db::execute(
                db,
                QStringLiteral(
                    "UPDATE talmo.sequence_value SET last_value = :TOP WHERE name = :NAME AND last_value < :TOP"),
                {{QStringLiteral("TOP"), top}, {QStringLiteral("NAME"), s.name}});
            continue;
        }
        // Computes the last number actually handed out. A new sequence has last_value 1 with
        // is_called false, meaning that 1 is still to come, so the result is 0; after the first
        // nextval it is 1.
        const qint64 current =
            db::selectValue(db,
                            QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END FROM %1")
                                .arg(s.name))
                .toLongLong();
        // With a top of 57 the next number is 58. The test also keeps 0 from reaching setval,
        // which refuses values below the sequence's minimum of 1. PostgreSQL does not undo setval
        // on rollback.
        if (top > current)
            db::selectValue(db, QStringLiteral("SELECT setval(CAST(:NAME AS text), :TOP)"),
                            {{QStringLiteral("NAME"), s.name}, {QStringLiteral("TOP"), top}});
    }
    tx.commit();
}

} // namespace schema
