// Database users: who may log in, for the authorisation login.
#include "db/routines/routines.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/routines/internal.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QThread>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QUrl>

#include <algorithm>

namespace routines {

namespace {

constexpr QLatin1StringView kScheme("pbkdf2-sha256");
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000;

// Draws from the operating system's generator, because the bytes serve as salts. bounded(256)
// gives 0 to 255, and the loop fills every byte of the uninitialised array.
QByteArray randomBytes(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    QRandomGenerator* g = QRandomGenerator::system();
    for (int i = 0; i < n; ++i)
        out[i] = char(g->bounded(256));
    return out;
}

QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations, int bytes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              quint64(bytes));
}

// Collects the differing bits of all bytes instead of stopping at the first mismatch, so the time
// does not show how much matched: 0x41 against 0x43 leaves 0x02 in diff, and later equal bytes
// cannot clear it. Only a length difference returns early.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Plant user names: letters, digits and '_' (what the server accepts
// unquoted, so names read the same everywhere).
QString checkedName(const QString& name)
{
    // One first character plus up to 62 more gives at most 63, PostgreSQL's limit for a name. A
    // digit cannot come first. Letter case is kept, and callers convert it for their own backend.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    const QString n = name.trimmed();
    if (!re.match(n).hasMatch())
        throw db::Error(QStringLiteral("Nome de usuário inválido: '%1' (use letras, dígitos e '_').").arg(n));
    return n;
}

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// The server's SCRAM-SHA-256 verifier of a password, so the password itself
// never travels in a statement (which the server might write to its log).
// Only for ASCII passwords, whose SCRAM normalisation is the identity.
QString scramVerifier(const QString& password)
{
    const int iterations = 4096;
    const QByteArray salt = randomBytes(16);
    const QByteArray salted = pbkdf2(password, salt, iterations, 32);
    // The two label texts are fixed by the SCRAM standard. The server keeps only the hash of the
    // client key and the server key, and compares a login against those.
    const QByteArray clientKey = QMessageAuthenticationCode::hash("Client Key", salted, QCryptographicHash::Sha256);
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey = QMessageAuthenticationCode::hash("Server Key", salted, QCryptographicHash::Sha256);
    // PostgreSQL recognises a password in this form as a finished verifier and stores it unchanged
    // instead of hashing it again.
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}

// Runs a statement built by the server from a template; the statement text
// (which may hold a password verifier) is never kept by an error.
void runFormatted(QSqlDatabase db, const QString& formatSql, const db::Params& params)
{
    try {
        const QString statement = db::selectValue(db, formatSql, params).toString();
        db::execute(db, statement);
    } catch (const db::Error& e) {
        // A new error made from the message alone drops whatever else the caught one carried.
        throw db::Error(e.message());
    }
}

// Roles belong to the server, shared by all its databases: another
// database's set-up or session may be creating, altering or granting the same
// role at this moment, and the server then refuses all but one ("tuple
// concurrently updated", or a role or membership that appeared meanwhile)
// instead of waiting. Such a refusal is retried within a savepoint; the
// statements of fn are idempotent. A refusal comes after waiting for the
// other change, so with several at once the same one can lose again and
// again: each retry first waits a short random while, letting the others
// through. Measured: six processes creating one user twenty times each
// exhausted twenty immediate retries.
template <class Fn> void retryingRoleRace(QSqlDatabase db, Fn&& fn)
{
    db::Transaction tx(db);
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1)
            QThread::msleep(QRandomGenerator::global()->bounded(1, 2 + std::min(attempt, 20)));
        db::Savepoint sp(db, QStringLiteral("talmo_role"));
        try {
            fn();
            sp.release();
            break;
        } catch (const db::Error& e) {
            sp.rollback();
            const QString text = e.message();
            // By SQLSTATE where the driver gives it (the server's wording
            // follows its language), by the English wording otherwise.
            const bool race = text.contains(QLatin1String("(XX000)")) || text.contains(QLatin1String("(23505)"))
                || text.contains(QLatin1String("(42710)")) || text.contains(QLatin1String("concurrently updated"))
                || text.contains(QLatin1String("already exists")) || text.contains(QLatin1String("duplicate key"));
            if (!race || attempt >= 100)
                throw;
        }
    }
    tx.commit();
}

} // namespace

QString userRole() { return QStringLiteral("talmo_user"); }

QString hashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray hash = pbkdf2(password, salt, iterations, kHashBytes);
    // Neither the scheme, the number nor base64 text contains '$', so splitting on it gives back
    // exactly four parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

QString hashPassword(const QString& password) { return hashPassword(password, randomBytes(kSaltBytes), kIterations); }

bool passwordMatches(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    // Strict decoding is asked for because Qt otherwise skips invalid characters, and a damaged
    // field would pass as different bytes.
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() < 16 || hash.decoded.size() > 64)
        return false;
    // Derives as many bytes as the stored hash holds, so hashes of any accepted length, 16 to 64
    // bytes, can be checked.
    return sameBytes(pbkdf2(password, salt.decoded, iterations, int(hash.decoded.size())), hash.decoded);
}

void createUser(QSqlDatabase db, const QString& name, const QString& password)
{
    const QString user = checkedName(name);
    if (password.isEmpty())
        throw db::Error(QStringLiteral("A senha do usuário %1 não pode ser vazia.").arg(user));

    if (!db::engine(db).usersAreRoles()) {
        const QString upper = user.toUpper();
        const QString hash = hashPassword(password);
        db::Transaction tx(db);
        db::Query update(
            db, QStringLiteral("UPDATE talmo.usuario_sistema SET senha_hash = :HASH WHERE usuario = :USUARIO"));
        update.exec({{QStringLiteral("HASH"), hash}, {QStringLiteral("USUARIO"), upper}});
        if (update.numRowsAffected() == 0)
            db::execute(
                db,
                QStringLiteral(
                    "INSERT INTO talmo.usuario_sistema (usuario, senha_hash, ativo) VALUES (:USUARIO, :HASH, 1)"),
                {{QStringLiteral("HASH"), hash}, {QStringLiteral("USUARIO"), upper}});
        tx.commit();
        return;
    }

    const QString role = user.toLower();
    const QString secret = isAscii(password) ? scramVerifier(password) : password;
    const db::Params params{
        {QStringLiteral("ROLE"), role}, {QStringLiteral("SECRET"), secret}, {QStringLiteral("GROUP"), userRole()}};
    retryingRoleRace(db, [&] {
        if (!db::exists(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = :GROUP"), params))
            runFormatted(db, QStringLiteral("SELECT format('CREATE ROLE %I NOLOGIN', CAST(:GROUP AS text))"), params);
        if (db::exists(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = :ROLE"), params))
            runFormatted(
                db,
                QStringLiteral(
                    "SELECT format('ALTER ROLE %I WITH PASSWORD %L', CAST(:ROLE AS text), CAST(:SECRET AS text))"),
                params);
        else
            runFormatted(
                db,
                QStringLiteral(
                    "SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', CAST(:ROLE AS text), CAST(:SECRET AS text))"),
                params);
        runFormatted(db, QStringLiteral("SELECT format('GRANT %I TO %I', CAST(:GROUP AS text), CAST(:ROLE AS text))"),
                     params);
    });
}

void dropUser(QSqlDatabase db, const QString& name)
{
    const QString user = checkedName(name);
    if (!db::engine(db).usersAreRoles()) {
        db::execute(db, QStringLiteral("DELETE FROM talmo.usuario_sistema WHERE usuario = :USUARIO"),
                    {{QStringLiteral("USUARIO"), user.toUpper()}});
        return;
    }
    retryingRoleRace(db, [&] {
        runFormatted(db, QStringLiteral("SELECT format('DROP ROLE IF EXISTS %I', CAST(:ROLE AS text))"),
                     {{QStringLiteral("ROLE"), user.toLower()}});
    });
}

bool verifyCredentials(QSqlDatabase db, const QString& user, const QString& password)
{
    QString name;
    try {
        name = checkedName(user);
    } catch (const db::Error&) {
        return false;
    }
    if (password.isEmpty())
        return false;

    if (!db::engine(db).usersAreRoles()) {
        try {
            db::Query q(
                db,
                QStringLiteral(
                    "SELECT senha_hash, COALESCE(ativo, 1) FROM talmo.usuario_sistema WHERE usuario = :USUARIO"));
            q.exec({{QStringLiteral("USUARIO"), name.toUpper()}});
            if (!q.next()) {
                // Same work as for a known user, so timing tells nothing.
                pbkdf2(password, QByteArray(kSaltBytes, '\0'), kIterations, kHashBytes);
                return false;
            }
            const bool active = detail::toInt64(q.value(1)) == 1;
            return passwordMatches(password, q.value(0).toString()) && active;
        } catch (...) {
            return false;
        }
    }

    // A short-lived connection to the session's own server and database,
    // with the session's TLS settings, closed at once.
    QString host = db.hostName();
    int port = db.port();
    QString database = db.databaseName();
    const QUrl location(db::locationOf(db));
    if (host.isEmpty() && location.isValid())
        host = location.host();
    if (port <= 0)
        port = location.isValid() ? location.port(5432) : 5432;
    if (database.isEmpty() && location.isValid())
        database = location.path().mid(1);
    if (host.isEmpty() || database.isEmpty())
        return false;
    QStringList options{QStringLiteral("connect_timeout=10")};
    for (const QString& option : db.connectOptions().split(u';', Qt::SkipEmptyParts))
        if (option.trimmed().startsWith(QLatin1String("ssl")))
            options << option.trimmed();

    static QAtomicInteger<int> counter;
    const QString connection = QStringLiteral("talmo_login_%1").arg(counter.fetchAndAddRelaxed(1));
    bool ok = false;
    {
        QSqlDatabase login = QSqlDatabase::addDatabase(db.driverName(), connection);
        login.setHostName(host);
        login.setPort(port);
        login.setDatabaseName(database);
        login.setUserName(name.toLower());
        login.setPassword(password);
        login.setConnectOptions(options.join(u';'));
        ok = login.open();
        login.close();
    }
    db::closeConnection(connection);
    return ok;
}

} // namespace routines
