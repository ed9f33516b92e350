#include "db/core/sqlfunctions.h"

#include "db/core/sql.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

Decimal horas(const QDateTime& later, const QDateTime& earlier)
{
    const qint64 secs = earlier.secsTo(later);
    const qint64 a = secs < 0 ? -secs : secs;
    const qint64 h = a / 3600;
    const qint64 m = (a % 3600) / 60;
    Decimal r = Decimal(h) + Decimal(m) / Decimal(100);
    return secs < 0 ? -r : r;
}

QString soNumero(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

namespace {
QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    resultText(ctx, argText(argv[0]).toLower());
}

void fnEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* drv = static_cast<QSqlDriver*>(sqlite3_user_data(ctx));
    sqlite3_result_int64(ctx, drv->property("talmo.empresa").toLongLong());
}

void fnUsuario(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* drv = static_cast<QSqlDriver*>(sqlite3_user_data(ctx));
    const QString u = drv->property("talmo.usuario").toString();
    if (u.isEmpty()) sqlite3_result_null(ctx); else resultText(ctx, u);
}

void fnSoNumero(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const QString d = soNumero(argText(argv[0]));
    if (d.isEmpty()) sqlite3_result_null(ctx); else resultText(ctx, d);
}

void fnHoras(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QVariant later = fromDriver(argText(argv[0]), QMetaType());
    const QVariant earlier = fromDriver(argText(argv[1]), QMetaType());
    auto toDt = [](const QVariant& v) {
        return v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    };
    const QDateTime a = toDt(later), b = toDt(earlier);
    if (!a.isValid() || !b.isValid()) { sqlite3_result_null(ctx); return; }
    sqlite3_result_double(ctx, horas(a, b).toDouble());
}
} // namespace

void registerSqliteFunctions(QSqlDatabase db)
{
    QVariant h = db.driver()->handle();
    if (qstrcmp(h.typeName(), "sqlite3*") != 0)
        throw Error(QStringLiteral("Not an SQLite connection"));
    sqlite3* s = *static_cast<sqlite3**>(h.data());
    // A double-quoted name is a column, never a text: a name that matches no
    // column is an error, as on the server, instead of a constant string
    // that silently matches nothing.
    sqlite3_db_config(s, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    void* drv = db.driver();
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(s, "upper", 1, det, nullptr, fnUpper, nullptr, nullptr);
    sqlite3_create_function(s, "lower", 1, det, nullptr, fnLower, nullptr, nullptr);
    sqlite3_create_function(s, "talmo_so_numero", 1, det, nullptr, fnSoNumero, nullptr, nullptr);
    sqlite3_create_function(s, "talmo_horas", 2, det, nullptr, fnHoras, nullptr, nullptr);
    sqlite3_create_function(s, "talmo_get_empresa", 0, SQLITE_UTF8, drv, fnEmpresa, nullptr, nullptr);
    sqlite3_create_function(s, "talmo_usuario", 0, SQLITE_UTF8, drv, fnUsuario, nullptr, nullptr);
}

QStringList pgFunctionDefinitions()
{
    return {
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_get_empresa() RETURNS integer LANGUAGE sql STABLE AS "
                       "$$ SELECT COALESCE(NULLIF(current_setting('talmo.empresa', true), ''), '0')::integer $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_usuario() RETURNS text LANGUAGE sql STABLE AS "
                       "$$ SELECT upper(session_user::text) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_so_numero(t text) RETURNS text LANGUAGE sql IMMUTABLE AS "
                       "$$ SELECT NULLIF(regexp_replace(t, '[^0-9]', '', 'g'), '') $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION public.talmo_horas(later timestamp, earlier timestamp) RETURNS numeric "
                       "LANGUAGE sql IMMUTABLE AS $$ SELECT sign(s) * (trunc(abs(s) / 3600) + trunc(mod(abs(s), 3600) / 60) / 100) "
                       "FROM (SELECT extract(epoch FROM date_trunc('second', later) - date_trunc('second', earlier))::numeric AS s) x $$"),
    };
}

} // namespace db
