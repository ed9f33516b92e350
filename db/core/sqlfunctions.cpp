/*
 * Gives SQLite connections the SQL functions that statements expect from the PostgreSQL server,
 * and supplies the SQL text that defines their counterparts there. On SQLite a call enters through
 * a C callback, which turns the arguments into Qt or Decimal values, computes, and hands text, a
 * number, null or an error back through the context. Scalar callbacks that take arguments are
 * wrapped so that a null argument ends the call early. Session values are not stored here: they
 * are read from properties of the connection's driver, whose raw pointer is registered with the
 * functions and must stay valid while they are. A rule changed in a callback usually has a twin in
 * the PostgreSQL definitions at the end.
 */
#include "db/core/sqlfunctions.h"

#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/text.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <functional>
#include <sqlite3.h>

namespace db {

// The minutes are written as hundredths, not as a fraction of an hour: 9045 seconds give h = 2 and
// m = 1845 / 60 = 30, so 2.30, and the last 45 seconds are dropped. Results therefore cannot be
// added up like ordinary decimals.
Decimal horas(const QDateTime& later, const QDateTime& earlier)
{
    const qint64 secs = earlier.secsTo(later);
    // The division works on the absolute value and the sign goes back on at the end, so swapping
    // the two arguments changes only the sign: -9045 seconds give -2.30.
    const qint64 a = secs < 0 ? -secs : secs;
    const qint64 h = a / 3600;
    const qint64 m = (a % 3600) / 60;
    Decimal r = Decimal(h) + Decimal(m) / Decimal(100);
    return secs < 0 ? -r : r;
}

// Reads the format once from left to right. At each position it copies quoted text, copies a
// punctuation mark or blank, or must find an element. For 5 March 2024 07:09, DD/MM/YYYY "as"
// HH24:MI gives 05/03/2024 as 07:09.
QString toChar(const QVariant& value, const QString& format)
{
    const bool isDate = value.typeId() == QMetaType::QDate;
    // A bare date is taken at midnight, so HH24, MI and SS write 00 for it.
    const QDateTime dt = isDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
    if (!dt.isValid())
        throw Error(QStringLiteral("to_char: o valor não é uma data"));
    const QDate d = dt.date();
    const QTime t = dt.time();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Element, then what it writes; longer elements first.
    const std::pair<QLatin1String, std::function<QString()>> elements[] = {
        {QLatin1String("YYYY"), [&] { return QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')); }},
        {QLatin1String("HH24"), [&] { return two(t.hour()); }},
        {QLatin1String("YY"), [&] { return two(d.year() % 100); }},
        {QLatin1String("MM"), [&] { return two(d.month()); }},
        {QLatin1String("DD"), [&] { return two(d.day()); }},
        {QLatin1String("MI"), [&] { return two(t.minute()); }},
        {QLatin1String("SS"), [&] { return two(t.second()); }},
    };
    QString out;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            // A quote that is never closed runs to the end of the format; i then lands past the
            // end and the loop stops.
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Letters and digits outside quotes must begin an element. Everything else is copied as it
        // stands.
        if (!c.isLetterOrNumber()) {
            out += c;
            ++i;
            continue;
        }
        bool found = false;
        // The first match wins, so the order of the table matters: with YY ahead of YYYY, the year
        // 2024 would come out as 2424.
        for (const auto& [element, write] : elements) {
            // Near the end of the format mid() returns a shorter piece, which simply fails to
            // match a longer element.
            if (QStringView(format).mid(i, element.size()).compare(element, Qt::CaseInsensitive) == 0) {
                out += write();
                i += element.size();
                found = true;
                break;
            }
        }
        if (!found)
            throw Error(QStringLiteral("to_char: formato não suportado: %1").arg(format));
    }
    return out;
}

// Rounds first, then edits the digits as text. With FM9990.00 the value 1234.567 gives 1234.57 and
// 0.5 gives 0.50; with FM999.00, which has no zero before the point, 0.5 gives .50.
QString numberToChar(const Decimal& value, const QString& format)
{
    // FM, nines and zeros, one '.' and zeros or nines after it: what the
    // server writes for such a mask (no padding, the decimals given, at
    // least as many integer digits as zeros end the integer part).
    static const QRegularExpression mascara(QStringLiteral("^FM([9]*)([0]*)(?:\\.([09]+))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // For FM9990.00 the three groups are 999, 0 and 00. The nines before the point set no minimum
    // width, so the first group is not used below.
    const auto m = mascara.match(format);
    if (!m.hasMatch())
        throw Error(QStringLiteral("to_char: formato não suportado: %1").arg(format));
    // Nines after the point count as decimal places just as zeros do.
    const int casas = int(m.captured(3).size());
    const int minimoInteiro = int(m.captured(2).size());
    QString texto = value.roundedHalfUp(casas).toString(casas);
    // The sign is set aside so that the test for 0 and the zero padding see digits only: -5 with
    // FM000 becomes -005, not 0-5.
    const bool negativo = texto.startsWith(u'-');
    if (negativo)
        texto.remove(0, 1);
    qsizetype ponto = texto.indexOf(u'.');
    if (ponto < 0)
        ponto = texto.size();
    QString inteiro = texto.left(ponto);
    if (inteiro == QLatin1String("0") && minimoInteiro == 0)
        inteiro.clear();
    while (inteiro.size() < minimoInteiro)
        inteiro.prepend(u'0');
    QString resto = texto.mid(ponto);
    if (casas == 0 && !m.captured(3).isNull())
        resto = QStringLiteral(".");
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + resto;
}

namespace {
// sqlite3_value_text comes first because it may convert the value, and sqlite3_value_bytes then
// gives the length of that converted text. The bytes belong to SQLite, so they are copied into a
// QString at once. Null gives an empty string.
QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// A value as the plant database turns it into text: numbers in their plain
// form (REAL columns hold whole numbers as 280.0).
QString plainText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    // SQLite's own conversion would write a whole REAL as 280.0, so the value goes through Decimal
    // instead.
    case SQLITE_FLOAT: return Decimal::fromDouble(sqlite3_value_double(v)).toString();
    default: return argText(v);
    }
}

// A date or date-time stored as canonical text; an invalid variant otherwise.
QVariant dateArg(sqlite3_value* v)
{
    const QVariant d = fromDriver(argText(v), QMetaType());
    const int id = d.typeId();
    // Anything fromDriver reads as another type is turned away here, so callers need only test
    // isValid().
    return id == QMetaType::QDate || id == QMetaType::QDateTime ? d : QVariant();
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

// As on the server, a null argument makes the whole result null before the
// function looks at any of them.
template <ScalarFunction F> void nullInNullOut(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // F is a template argument, so each wrapped function is still a plain function pointer that
    // SQLite can call. The wrapped functions rely on this test and do not check for null
    // themselves.
    if (anyNull(argc, argv))
        sqlite3_result_null(ctx);
    else
        F(ctx, argc, argv);
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    // The length is in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes SQLite take its own
    // copy, which it needs because b is destroyed on return.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Empty text is a null in the plant database.
void resultTextOrNull(sqlite3_context* ctx, const QString& s)
{
    // SQLite keeps empty text and null apart, so the change to null has to be made here.
    if (s.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, s);
}

void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray b = message.toUtf8();
    // SQLite copies the message, and the running statement fails with it.
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

// SQLite's built-in upper changes ASCII letters only; this one takes its place under the same name
// and argument count.
void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, argText(argv[0]).toUpper()); }

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, argText(argv[0]).toLower()); }

void fnEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The property is read on every call, so a new company takes effect without registering again.
    // An unset property reads as 0, which is also the fallback in the PostgreSQL definition.
    auto* drv = static_cast<QSqlDriver*>(sqlite3_user_data(ctx));
    sqlite3_result_int64(ctx, drv->property("talmo.empresa").toLongLong());
}

void fnUsuario(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* drv = static_cast<QSqlDriver*>(sqlite3_user_data(ctx));
    resultTextOrNull(ctx, drv->property("talmo.usuario").toString());
}

void fnSoNumero(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultTextOrNull(ctx, text::digits(argText(argv[0])));
}

void fnSoAlfanumerico(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultTextOrNull(ctx, text::alphanumeric(argText(argv[0])));
}

void fnHoras(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QVariant later = dateArg(argv[0]);
    const QVariant earlier = dateArg(argv[1]);
    // A date without a time counts from midnight, so dates and date-times can be mixed in one
    // call.
    auto toDt = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    };
    const QDateTime a = toDt(later), b = toDt(earlier);
    // Text that is not a date gives null here, whereas fnSomaDias reports an error for it.
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite has no decimal type, so 2.30 is handed over as the REAL 2.3.
    sqlite3_result_double(ctx, horas(a, b).toDouble());
}

void fnSomaDias(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QVariant d = dateArg(argv[0]);
    const auto n = Decimal::fromVariant(plainText(argv[1]));
    if (!d.isValid() || !n) {
        resultError(ctx, QStringLiteral("talmo_soma_dias: espera uma data e um número de dias"));
        return;
    }
    if (d.typeId() == QMetaType::QDate) {
        resultText(ctx, d.toDate().addDays(n->toLongLong()).toString(QStringLiteral("yyyy-MM-dd")));
        return;
    }
    // The days become seconds before rounding, so fractions of a day count: 1.5 days are 129600
    // seconds, and 0.3333 days are 28797.12, rounded to 28797.
    const qint64 secs = (*n * Decimal(86400)).roundedHalfUp(0).toLongLong();
    resultText(ctx, d.toDateTime().addSecs(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnNumeroTexto(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QString s = plainText(argv[0]);
    // A number held as text is brought to the same plain form as a stored number. Text that does
    // not parse is returned unchanged.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        if (const auto d = Decimal::parse(s))
            s = d->toString();
    resultTextOrNull(ctx, s);
}

// Serves both the two- and three-argument forms. lpad(7, 3, '0') gives 007, and lpad('abcd', 3) is
// cut to abc.
void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QString s = plainText(argv[0]);
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QString pad = argc > 2 ? argText(argv[2]) : QStringLiteral(" ");
    // This must come before the cut below, because QString::left with a negative count returns the
    // whole string.
    if (n <= 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // An empty pad has to leave here too: the filling loop below would never end with it.
    if (s.size() >= n || pad.isEmpty()) {
        resultTextOrNull(ctx, s.left(n));
        return;
    }
    QString fill;
    // The fill may overshoot by part of a pad and is trimmed afterwards: 7 padded to 6 with ab
    // needs 5 characters, so ababab is cut to ababa and the result is ababa7.
    while (fill.size() < n - s.size())
        fill += pad;
    resultText(ctx, fill.left(n - s.size()) + s);
}

// SQLite has no date type, so the storage type of the value decides: INTEGER and REAL use a number
// mask, anything else is read as a date.
void fnToChar(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) {
        // Errors are caught here and below because a C++ exception must not travel through
        // SQLite's C code; they become SQL errors instead.
        try {
            const auto n = Decimal::fromVariant(plainText(argv[0]));
            if (!n)
                throw Error(QStringLiteral("to_char: o valor não é um número"));
            resultTextOrNull(ctx, numberToChar(*n, argText(argv[1])));
        } catch (const Error& e) {
            resultError(ctx, e.message());
        }
        return;
    }
    // A text that is no date reads as null, as SQLite's own date functions
    // do (a server column of a date type always holds one).
    const QVariant d = dateArg(argv[0]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    try {
        resultTextOrNull(ctx, toChar(d, argText(argv[1])));
    } catch (const Error& e) {
        resultError(ctx, e.message());
    }
}

// string_agg keeps the text built so far in the aggregate's context.
void aggStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite hands out one zero-filled block per group and returns the same block on later rows.
    // It releases that block as raw memory without running destructors, so it holds only a pointer
    // to the QString.
    auto** acc = static_cast<QString**>(sqlite3_aggregate_context(ctx, sizeof(QString*)));
    if (!acc) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // A null row adds neither a value nor a separator: a, null, 280.0 with a comma give a,280. The
    // aggregate is registered without the null wrapper because one null must not empty the whole
    // result.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const QString value = plainText(argv[0]);
    // A null pointer, not empty text, means that no value has arrived yet. The separator of the
    // first value is ignored; each later row puts its own separator before its value.
    if (!*acc) {
        *acc = new QString(value);
        return;
    }
    **acc += argText(argv[1]) + value;
}

void aggFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the existing block without allocating one, so the result is null when no row
    // was seen.
    auto** acc = static_cast<QString**>(sqlite3_aggregate_context(ctx, 0));
    if (!acc || !*acc) {
        sqlite3_result_null(ctx);
        return;
    }
    resultTextOrNull(ctx, **acc);
    // Frees the string made in aggStep. The result was copied by SQLite just before, so this order
    // is needed.
    delete *acc;
    *acc = nullptr;
}
} // namespace

void registerSqliteFunctions(QSqlDatabase db)
{
    sqlite3* s = sqliteHandle(db);
    if (!s)
        throw Error(QStringLiteral("Not an SQLite connection"));
    // A double-quoted name is a column, never a text: a name that matches no
    // column is an error, as on the server, instead of a constant string
    // that silently matches nothing.
    sqlite3_db_config(s, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Handed to the two session functions as their user data; they cast it back to QSqlDriver.
    void* drv = db.driver();
    // SQLite may reuse the result of a deterministic function for equal arguments, so only
    // functions that depend on nothing but their arguments may carry this flag.
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const auto deterministica = [&](const char* nome, int argumentos, ScalarFunction f) {
        sqlite3_create_function(s, nome, argumentos, det, nullptr, f, nullptr, nullptr);
    };
    deterministica("upper", 1, nullInNullOut<fnUpper>);
    deterministica("lower", 1, nullInNullOut<fnLower>);
    deterministica("talmo_so_numero", 1, nullInNullOut<fnSoNumero>);
    deterministica("talmo_so_alfanumerico", 1, nullInNullOut<fnSoAlfanumerico>);
    deterministica("talmo_horas", 2, nullInNullOut<fnHoras>);
    deterministica("talmo_soma_dias", 2, nullInNullOut<fnSomaDias>);
    deterministica("talmo_numero_texto", 1, nullInNullOut<fnNumeroTexto>);
    deterministica("lpad", 2, nullInNullOut<fnLpad>);
    // SQLite selects a function by name and argument count, so each form of lpad needs its own
    // registration.
    deterministica("lpad", 3, nullInNullOut<fnLpad>);
    deterministica("to_char", 2, nullInNullOut<fnToChar>);
    // A null scalar callback together with step and final callbacks is what makes this an
    // aggregate.
    sqlite3_create_function(s, "string_agg", 2, SQLITE_UTF8, nullptr, nullptr, aggStep, aggFinal);
    // The session functions lack the deterministic flag because their results follow driver
    // properties that can change between calls.
    sqlite3_create_function(s, "talmo_get_empresa", 0, SQLITE_UTF8, drv, fnEmpresa, nullptr, nullptr);
    sqlite3_create_function(s, "talmo_usuario", 0, SQLITE_UTF8, drv, fnUsuario, nullptr, nullptr);
}

void unregisterSqliteFunctions(QSqlDatabase db)
{
    sqlite3* s = sqliteHandle(db);
    // Registration throws for a connection that is not SQLite, but removal just returns, so it can
    // be called without checking the engine first.
    if (!s)
        return;
    // The same names and argument counts as above; null callbacks remove a
    // function, and upper/lower fall back on the engine's own.
    static const struct {
        // Keep this table in step with registerSqliteFunctions: a function is removed only if both
        // its name and its argument count match.
        const char* name;
        int args;
    } registered[] = {
        {"upper", 1},        {"lower", 1},           {"talmo_so_numero", 1},    {"talmo_so_alfanumerico", 1},
        {"talmo_horas", 2},  {"talmo_soma_dias", 2}, {"talmo_numero_texto", 1}, {"lpad", 2},
        {"lpad", 3},         {"to_char", 2},         {"string_agg", 2},         {"talmo_get_empresa", 0},
        {"talmo_usuario", 0}};
    for (const auto& f : registered)
        sqlite3_create_function(s, f.name, f.args, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
}

// Each entry is one statement, and CREATE OR REPLACE lets the list be run again on the same
// database. The order matters at the end: the string_agg aggregate names talmo_string_agg_step, so
// that function must be created before it.
QStringList pgFunctionDefinitions()
{
    // Where the SQLite callbacks branch on the type of an argument, PostgreSQL gets overloads, as
    // with talmo_soma_dias for date and timestamp. The numeric lpad calls pg_catalog.lpad by its
    // full name to reach the server's text version. The aggregate's step function tests for null
    // itself, so a null row leaves the text built so far unchanged.
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_get_empresa() RETURNS integer LANGUAGE sql STABLE AS "
                       "$$ SELECT COALESCE(NULLIF(current_setting('talmo.empresa', true), ''), '0')::integer $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_usuario() RETURNS text LANGUAGE sql STABLE AS "
                       "$$ SELECT upper(session_user::text) $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.talmo_so_numero(t text) RETURNS text LANGUAGE sql IMMUTABLE AS "
            "$$ SELECT NULLIF(regexp_replace(t, '[^0-9]', '', 'g'), '') $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.talmo_so_alfanumerico(t text) RETURNS text LANGUAGE sql IMMUTABLE AS "
            "$$ SELECT NULLIF(upper(regexp_replace(t, '[^0-9A-Za-z]', '', 'g')), '') $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.talmo_horas(later timestamp, earlier timestamp) RETURNS numeric "
            "LANGUAGE sql IMMUTABLE AS $$ SELECT sign(s) * (trunc(abs(s) / 3600) + "
            "trunc(mod(abs(s), 3600) / 60) / 100) FROM (SELECT extract(epoch "
            "FROM date_trunc('second', later) - date_trunc('second', earlier))::numeric AS s) x $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_soma_dias(d date, n numeric) RETURNS date "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT d + trunc(n)::integer $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.talmo_soma_dias(d timestamp, n numeric) RETURNS timestamp LANGUAGE sql "
            "IMMUTABLE AS $$ SELECT d + make_interval(secs => round(n * 86400)) $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.talmo_numero_texto(n numeric) RETURNS text LANGUAGE sql IMMUTABLE AS "
            "$$ SELECT trim_scale(n)::text $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.lpad(n numeric, len integer, pad text) RETURNS text LANGUAGE sql "
            "IMMUTABLE AS $$ SELECT NULLIF(pg_catalog.lpad(trim_scale(n)::text, len, pad), '') $$"),
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.talmo_string_agg_step(acc text, n numeric, sep text) RETURNS text "
            "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN n IS NULL THEN acc WHEN acc IS NULL "
            "THEN trim_scale(n)::text ELSE acc || sep || trim_scale(n)::text END $$"),
        QStringLiteral("CREATE OR REPLACE AGGREGATE public.string_agg(numeric, text) "
                       "(SFUNC = public.talmo_string_agg_step, STYPE = text)"),
    };
}

} // namespace db
