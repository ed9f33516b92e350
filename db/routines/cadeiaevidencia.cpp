/*
 * Keeps weighing evidence as hash chains, one per station and day: a row's code is an HMAC, under
 * the plant key, of its fields, its position and the code before it, and a head row holds the last
 * position, id and code under an HMAC of its own. grava appends a row and moves the head in one
 * transaction, remembering the head per connection in presas so that later rows skip reading it.
 * sela codes rows that were stored without codes, and verifica recomputes the chains and compares
 * the stored weights with the evidence. The ticket functions and confere lead from a printed code
 * back to its row.
 */
#include "db/routines/cadeiaevidencia.h"

#include "db/core/decimal.h"
#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/transaction.h"
#include "db/core/values.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <map>
#include <optional>
#include <set>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace evidencia {

// Gives for example "B1|2026-12-15". It keys the maps of rows and heads and also goes into the
// failures, where falhasDaLinha compares it, so these uses must build the same text.
QString chaveCadeia(const QString& estacao, const QDate& data)
{
    return estacao + QLatin1Char('|') + data.toString(Qt::ISODate);
}

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CadeiaEvidencia", text); }

// For the embedded engine, where escreve has already moved the head in a statement of its own.
constexpr QLatin1StringView kInsere(
    "INSERT INTO talmo_pec.evidencia_pesagem\n"
    "  (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, texto_bruto, estacao, usuario, data_hora,\n"
    "   posicao, codigo_anterior, codigo, motivo, motivo_texto, autorizador)\n"
    "VALUES\n"
    "  (:id, :id_pesagem, :tabela, :tipo, :valor, :origem, :texto_bruto, :estacao, :usuario, :data_hora,\n"
    "   :posicao, :codigo_anterior, :codigo, :motivo, :motivo_texto, :autorizador)");

// The row, written only when the head moved to it (cabeca, the update
// before it in the same statement, returned its row).
constexpr QLatin1StringView kInsereSeCabeca(
    "INSERT INTO talmo_pec.evidencia_pesagem\n"
    "  (id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, texto_bruto, estacao, usuario, data_hora,\n"
    "   posicao, codigo_anterior, codigo, motivo, motivo_texto, autorizador)\n"
    "SELECT :id, :id_pesagem, :tabela, :tipo, CAST(:valor AS numeric), :origem, :texto_bruto, :estacao, :usuario,\n"
    "       CAST(:data_hora AS timestamp), :posicao, :codigo_anterior, :codigo, :motivo, :motivo_texto,\n"
    "       :autorizador\n"
    "  FROM cabeca");

// leLinha reads these columns by index, 0 to 15, so a change in their order or number must be made
// there too.
constexpr QLatin1StringView kColunas(
    "id_evidencia_pesagem, id_pesagem, tabela, tipo, valor, origem, texto_bruto, estacao, usuario, data_hora, "
    "posicao, codigo_anterior, codigo, motivo, motivo_texto, autorizador");

// Null becomes empty text. escreve stores the empty optional texts as null, so a row gives the
// same code before it is written and after it is read back.
QString texto(const QVariant& v) { return db::isNullValue(v) ? QString() : v.toString(); }

// The weight as both engines give it back: four places.
QString peso(const QVariant& v)
{
    if (db::isNullValue(v))
        return {};
    // Rounding to a fixed scale makes the text independent of how many places the value came with;
    // a value that does not convert to a number goes in as its own text.
    if (const auto d = Decimal::fromVariant(v))
        return d->roundedHalfUp(4).toString(4);
    return v.toString();
}

// Writes length, colon, bytes, semicolon: "abc" gives "3:abc;" and an empty text "0:;". The length
// counts UTF-8 bytes, so "é" is written with 2. With the lengths in place, "ab" then "c" cannot
// give the same bytes as "a" then "bc".
void campo(QByteArray& out, const QString& valor)
{
    const QByteArray b = valor.toUtf8();
    out += QByteArray::number(b.size());
    out += ':';
    out += b;
    out += ';';
}

// Gives 64 lowercase hex digits. Qt takes the message first and the key second, the reverse of the
// parameters here.
QString hmac(const QByteArray& chave, const QByteArray& dados)
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(dados, chave, QCryptographicHash::Sha256).toHex());
}

// The last state of one chain. grava and sela fill it by position in braces, so the order of the
// fields matters.
struct Cabeca {
    QString estacao;
    QDate data;
    int posicao = 0;
    qint64 id = 0;
    // codigoUltimo is the code of the chain's last row; codigo is the HMAC of the head's other
    // fields.
    QString codigoUltimo, codigo;
};

// Leaves out codigo, which is computed from this text. Heads already stored were coded over
// exactly this order and prefix, so a change here makes them fail in verifica. The prefix differs
// from the rows' one, so the two kinds of content cannot be taken for each other.
QByteArray conteudoCabeca(const Cabeca& c)
{
    QByteArray out("cadeia-v1;");
    campo(out, c.estacao);
    campo(out, c.data.toString(Qt::ISODate));
    campo(out, QString::number(c.posicao));
    campo(out, QString::number(c.id));
    campo(out, c.codigoUltimo);
    return out;
}

// Expects a query over kColunas, already placed on a row.
Linha leLinha(const db::Query& q)
{
    Linha l;
    l.id = db::toInt64(q.value(0));
    l.idPesagem = q.value(1);
    l.tabela = texto(q.value(2));
    l.tipo = texto(q.value(3));
    l.valor = q.value(4);
    l.origem = texto(q.value(5));
    l.textoBruto = texto(q.value(6));
    l.estacao = texto(q.value(7));
    l.usuario = texto(q.value(8));
    l.dataHora = q.value(9).toDateTime();
    // A row outside any chain has no position and reads as 0; places in a chain start at 1.
    l.posicao = db::isNullValue(q.value(10)) ? 0 : int(db::toInt64(q.value(10)));
    l.codigoAnterior = texto(q.value(11));
    l.codigo = texto(q.value(12));
    l.motivo = texto(q.value(13));
    l.motivoTexto = texto(q.value(14));
    l.autorizador = texto(q.value(15));
    return l;
}

// The rows of the dates asked, oldest first.
std::vector<Linha> linhas(QSqlDatabase db, const QDate& de, const QDate& ate)
{
    QString sql = QStringLiteral("SELECT %1 FROM talmo_pec.evidencia_pesagem WHERE 1 = 1").arg(kColunas);
    db::Params p;
    // An invalid date leaves its side of the range open.
    if (de.isValid()) {
        sql += QStringLiteral(" AND data_hora >= :DE");
        p.push_back({QStringLiteral("DE"), QDateTime(de, QTime(0, 0))});
    }
    if (ate.isValid()) {
        sql += QStringLiteral(" AND data_hora < :ATE");
        // The upper bound is the next midnight, excluded: asking up to 2026-12-15 gives "<
        // 2026-12-16 00:00", which keeps a row of 23:59:59.
        p.push_back({QStringLiteral("ATE"), QDateTime(ate.addDays(1), QTime(0, 0))});
    }
    // Id order is what sela numbers the rows by, and what puts the lowest id first where verifica
    // finds two rows in one place.
    sql += QStringLiteral(" ORDER BY id_evidencia_pesagem");
    db::Query q(db, sql);
    q.exec(p);
    std::vector<Linha> out;
    while (q.next())
        out.push_back(leLinha(q));
    return out;
}

// The heads of the dates asked, by chaveCadeia. The column is a plain date, so both ends are
// included as they are, unlike in linhas.
std::map<QString, Cabeca> cabecas(QSqlDatabase db, const QDate& de, const QDate& ate)
{
    QString sql = QStringLiteral("SELECT estacao, data, posicao, id_evidencia_pesagem, codigo_ultimo, codigo "
                                 "FROM talmo_pec.evidencia_pesagem_cadeia WHERE 1 = 1");
    db::Params p;
    if (de.isValid()) {
        sql += QStringLiteral(" AND data >= :DE");
        p.push_back({QStringLiteral("DE"), de});
    }
    if (ate.isValid()) {
        sql += QStringLiteral(" AND data <= :ATE");
        p.push_back({QStringLiteral("ATE"), ate});
    }
    db::Query q(db, sql);
    q.exec(p);
    std::map<QString, Cabeca> out;
    while (q.next()) {
        Cabeca c;
        c.estacao = texto(q.value(0));
        c.data = q.value(1).toDate();
        c.posicao = int(db::toInt64(q.value(2)));
        c.id = db::toInt64(q.value(3));
        c.codigoUltimo = texto(q.value(4));
        c.codigo = texto(q.value(5));
        out.emplace(chaveCadeia(c.estacao, c.data), c);
    }
    return out;
}

QString nomeCadeia(const QString& estacao, const QDate& data)
{
    return tr("cadeia %1 de %2").arg(estacao, data.toString(Qt::ISODate));
}

} // namespace

// --- The plant key -------------------------------------------------------

QString caminhoChave()
{
    // The variable wins and names the file itself; XDG_CONFIG_HOME, or ~/.config without it, only
    // names the folder above talmo/chave-evidencia.
    const QString env = qEnvironmentVariable("TALMO_CHAVE_EVIDENCIA");
    if (!env.isEmpty())
        return env;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/talmo/chave-evidencia");
}

// Throws a db::Error at the first condition that fails, so a returned key has 32 bytes.
QByteArray leChave(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (!info.exists())
        throw db::Error(tr("A chave de evidência da planta não foi encontrada em %1.").arg(caminho));
#ifdef Q_OS_UNIX
    // Compared with the effective user, the one whose rights the process runs with.
    if (info.ownerId() != uint(::geteuid()))
        throw db::Error(
            tr("A chave de evidência da planta em %1 não pertence ao usuário que executa o módulo.").arg(caminho));
#endif
    // One of these bits is enough to refuse the file; the execute bits and the owner's own are not
    // looked at.
    const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther;
    if (info.permissions() & outros)
        throw db::Error(tr("A chave de evidência da planta em %1 pode ser lida ou alterada por outros usuários "
                           "(permita só ao dono: chmod 600).")
                            .arg(caminho));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(tr("A chave de evidência da planta em %1 não pôde ser lida: %2").arg(caminho, f.errorString()));
    // Trimming drops the line end that criaChave writes. The limit of 200 bytes still lets a file
    // that is too long show up as a wrong size.
    const QByteArray hex = f.read(200).trimmed();
    const QByteArray chave = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so the sizes alone prove little: 63 digits
    // and one stray character still decode to 32 bytes. Encoding the result again and comparing it
    // with the text catches that; uppercase digits are accepted.
    if (hex.size() != 64 || chave.size() != 32 || chave.toHex() != hex.toLower())
        throw db::Error(tr("A chave de evidência da planta em %1 não tem 64 dígitos hexadecimais.").arg(caminho));
    return chave;
}

// Reads a key file once per path and keeps it for the life of the process, so a file replaced
// later is not noticed until a restart. The path is worked out on each call, so a changed
// environment variable does take effect.
QByteArray chaveDaPlanta()
{
    static QMutex mutex;
    static QHash<QString, QByteArray> lidas;
    const QString caminho = caminhoChave();
    // Held while the file is read too, so threads asking together for the first time read it once.
    // When leChave throws, nothing is kept and the next call tries again.
    QMutexLocker lock(&mutex);
    const auto it = lidas.constFind(caminho);
    if (it != lidas.constEnd())
        return *it;
    const QByteArray chave = leChave(caminho);
    lidas.insert(caminho, chave);
    return chave;
}

void criaChave(const QString& caminho)
{
    // An existing file is refused because codes made with its key could no longer be checked under
    // a new one.
    const QFileInfo info(caminho);
    if (info.exists())
        throw db::Error(tr("Já existe um arquivo em %1; a chave de evidência não foi substituída.").arg(caminho));
    if (!QDir().mkpath(info.absolutePath()))
        throw db::Error(tr("Não foi possível criar a pasta %1.").arg(info.absolutePath()));
    // May start uninitialized because generate fills the whole buffer: 32 bytes, as eight 32-bit
    // words.
    QByteArray chave(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(chave.data()),
                                         reinterpret_cast<quint32*>(chave.data() + chave.size()));
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves no half key under the final name.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw db::Error(tr("Não foi possível gravar a chave de evidência em %1: %2").arg(caminho, f.errorString()));
    // Owner only before any byte is written.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(chave.toHex() + '\n');
    // commit also reports an error of the write before it, which is why that result is not tested
    // on its own.
    if (!f.commit())
        throw db::Error(tr("Não foi possível gravar a chave de evidência em %1: %2").arg(caminho, f.errorString()));
    // leChave refuses a key file that its group or others can read or write, so the file under its
    // final name needs these permissions.
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// --- Rows ----------------------------------------------------------------

QByteArray conteudo(const Linha& l)
{
    // The exact bytes a row's code covers. Codes already stored depend on this order and these
    // formats, so changing an existing field makes old rows fail in verifica.
    QByteArray out("evidencia-v1;");
    campo(out, QString::number(l.id));
    campo(out, texto(l.idPesagem));
    campo(out, l.tabela);
    campo(out, l.tipo);
    campo(out, peso(l.valor));
    campo(out, l.origem);
    campo(out, l.textoBruto);
    campo(out, l.estacao);
    campo(out, l.usuario);
    // Whole seconds only; leCabeca drops the fraction from the time so that the stored and the
    // hashed value agree.
    campo(out, l.dataHora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // With its place and the previous code inside the content, a row moved to another place or
    // chain no longer matches its code or its neighbours.
    campo(out, QString::number(l.posicao));
    campo(out, l.codigoAnterior);
    // A typed weight's reason and authoriser follow only when there are
    // any, so the rows written before they were kept keep their codes.
    if (!l.motivo.isEmpty() || !l.motivoTexto.isEmpty() || !l.autorizador.isEmpty()) {
        // One filled field brings in all three, empty ones as "0:;", so a text cannot pass from
        // one field to another without changing the code.
        out += "digitado;";
        campo(out, l.motivo);
        campo(out, l.motivoTexto);
        campo(out, l.autorizador);
    }
    return out;
}

// The row's id, time, position and previous code must be final before this call, as they are part
// of the content; linha.codigo itself is not.
QString calculaCodigo(const QByteArray& chave, const Linha& linha) { return hmac(chave, conteudo(linha)); }

namespace {

// The head a transaction holds locked, as its last row left it: the next
// row of the same chain in that transaction needs no round trip to it.
struct CabecaPresa {
    QString estacao;
    QDateTime agora; // the server's time of the transaction's first row
    int posicao = 0;
    QString codigo;
};
// Guards presas. It is held only around lookups and changes of the map, not while a statement
// runs.
QMutex mutexPresas;
QHash<QString, CabecaPresa> presas; // by connection

void leCabeca(QSqlDatabase db, Linha& linha);
bool escreve(QSqlDatabase db, const Linha& linha, const Cabeca& c);

} // namespace

// Fills in dataHora, posicao, codigoAnterior and codigo; the caller provides the rest, including
// id and estacao. The place comes from the remembered head when there is one for this station,
// otherwise from the database.
void grava(QSqlDatabase db, Linha& linha, const QByteArray& chave)
{
    db::Transaction tx(db);
    std::optional<CabecaPresa> presa;
    {
        QMutexLocker lock(&mutexPresas);
        const auto it = presas.constFind(db.connectionName());
        // There is one entry per connection: a row of another station in the same transaction
        // reads its head from the database and then takes over the entry.
        if (it != presas.constEnd() && it->estacao == linha.estacao)
            presa = *it;
    }
    if (presa) {
        // Rows of one transaction share the server time of its first row.
        linha.dataHora = presa->agora;
        linha.posicao = presa->posicao + 1;
        linha.codigoAnterior = presa->codigo;
    } else {
        leCabeca(db, linha);
    }
    // A remembered head can be stale. If it says 8 and a savepoint took the stored head back to 7,
    // escreve finds no head at 8 and returns false; leCabeca then reads 7 and the row becomes 8. A
    // second refusal is an error.
    for (int tentativa = 0;; ++tentativa) {
        // Computed again at each attempt, because leCabeca may have changed the time, the position
        // and the previous code.
        linha.codigo = calculaCodigo(chave, linha);
        Cabeca c{linha.estacao, linha.dataHora.date(), linha.posicao, linha.id, linha.codigo, {}};
        // Done in a second step, since the head's code covers the fields just filled in.
        c.codigo = hmac(chave, conteudoCabeca(c));
        if (escreve(db, linha, c))
            break;
        if (tentativa > 0)
            throw db::Error(tr("A cabeça da cadeia de evidências mudou durante a gravação."));
        leCabeca(db, linha);
    }
    {
        QMutexLocker lock(&mutexPresas);
        // Only the first row of a transaction registers the cleanup below; later rows just replace
        // the entry.
        const bool nova = !presas.contains(db.connectionName());
        presas.insert(db.connectionName(), {linha.estacao, linha.dataHora, linha.posicao, linha.codigo});
        if (nova) {
            const QString nome = db.connectionName();
            // The callback takes the same mutex, which is not recursive, so the lock is released
            // before it is handed over.
            lock.unlock();
            // The entry goes away on commit and on rollback alike: once the transaction ends the
            // head is no longer locked and another writer may move it.
            db::afterTransaction(db, [nome](bool) {
                QMutexLocker l(&mutexPresas);
                presas.remove(nome);
            });
        }
    }
    tx.commit();
}

namespace {

// Sets the row's time, position and previous code from the chain's head, creating the head when
// there is none. Needs the open transaction of grava, so that the lock lasts until the row is
// written.
void leCabeca(QSqlDatabase db, Linha& linha)
{
    const bool embarcado = db::engine(db).embedded();
    const QString agoraSql = db::engine(db).sysdate();
    // The day of the head comes from the same clock expression as the row's time, so that grava
    // finds this head again by linha.dataHora.date().
    const QString dataSql = embarcado ? QStringLiteral("date(%1)").arg(agoraSql)
                                      : QStringLiteral("CAST(%1 AS date)").arg(agoraSql);
    // Made when missing and locked in one statement, which also gives the
    // server's time: two writers starting the same chain meet on its head
    // row (on the server the update locks it until the transaction ends;
    // the embedded database's write transaction holds the whole database
    // already).
    db::Query h(db,
                QStringLiteral("INSERT INTO talmo_pec.evidencia_pesagem_cadeia AS h (estacao, data, posicao)"
                               " VALUES (:ESTACAO, %1, 0)"
                               " ON CONFLICT (estacao, data) DO UPDATE SET posicao = h.posicao"
                               " RETURNING posicao, codigo_ultimo, %2")
                    .arg(dataSql, agoraSql));
    // Setting posicao to itself changes nothing but makes RETURNING give the existing row; with DO
    // NOTHING a conflict would return no row.
    h.exec({{QStringLiteral("ESTACAO"), linha.estacao}});
    if (!h.next())
        throw db::Error(tr("A cabeça da cadeia de evidências não pôde ser lida."));
    // The time can arrive as text or as a date-time, so both are handled.
    const QVariant agoraLido = h.value(2);
    QDateTime agora = agoraLido.typeId() == QMetaType::QString
        ? QDateTime::fromString(agoraLido.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        : agoraLido.toDateTime();
    if (!agora.isValid())
        throw db::Error(tr("A hora do servidor não pôde ser lida."));
    // The code covers whole seconds, so the fraction is cut before the time is hashed and stored.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    linha.dataHora = agora;
    // A head just created has position 0 and no last code, so the first row gets position 1 and an
    // empty previous code; a head at 7 gives 8.
    linha.posicao = int(db::toInt64(h.value(0))) + 1;
    linha.codigoAnterior = texto(h.value(1));
}

// Moves the head from the place before the row to the row and writes the
// row; false, with nothing written, when the head is no longer where the
// row expects it (a savepoint undid a row of this transaction).
bool escreve(QSqlDatabase db, const Linha& linha, const Cabeca& c)
{
    const bool embarcado = db::engine(db).embedded();
    // Empty texts are stored as null; texto turns them back into empty ones when the row is read.
    const auto nulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    // One list serves both the two statements of the embedded engine and the single one of the
    // server.
    const db::Params valores{{QStringLiteral("id"), linha.id},
                             {QStringLiteral("id_pesagem"), linha.idPesagem},
                             {QStringLiteral("tabela"), linha.tabela},
                             {QStringLiteral("tipo"), linha.tipo},
                             {QStringLiteral("valor"), linha.valor},
                             {QStringLiteral("origem"), linha.origem},
                             {QStringLiteral("texto_bruto"), nulo(linha.textoBruto)},
                             {QStringLiteral("estacao"), nulo(linha.estacao)},
                             {QStringLiteral("usuario"), nulo(linha.usuario)},
                             {QStringLiteral("data_hora"), linha.dataHora},
                             {QStringLiteral("posicao"), linha.posicao},
                             {QStringLiteral("codigo_anterior"), nulo(linha.codigoAnterior)},
                             {QStringLiteral("codigo"), linha.codigo},
                             {QStringLiteral("motivo"), nulo(linha.motivo)},
                             {QStringLiteral("motivo_texto"), nulo(linha.motivoTexto)},
                             {QStringLiteral("autorizador"), nulo(linha.autorizador)},
                             {QStringLiteral("CABECA_ESTACAO"), c.estacao},
                             {QStringLiteral("CABECA_DATA"), c.data},
                             {QStringLiteral("CABECA_ANTES"), linha.posicao - 1},
                             {QStringLiteral("CABECA_CODIGO"), c.codigo}};
    // The condition on posicao makes this a compare and move: the head advances only from the
    // place right before the row. For row 8 it must still stand at 7.
    const QString moveCabeca = QStringLiteral(
        "UPDATE talmo_pec.evidencia_pesagem_cadeia SET posicao = :posicao, id_evidencia_pesagem = :id,"
        " codigo_ultimo = :codigo, codigo = :CABECA_CODIGO"
        " WHERE estacao = :CABECA_ESTACAO AND data = :CABECA_DATA AND posicao = :CABECA_ANTES");
    if (embarcado) {
        db::Query u(db, moveCabeca);
        u.exec(valores);
        // Tested before the insert, so a head that did not move leaves no row behind.
        if (u.numRowsAffected() != 1)
            return false;
        db::execute(db, kInsere, valores);
        return true;
    }
    // One round trip for the head and the row.
    db::Query q(db, QStringLiteral("WITH cabeca AS (%1 RETURNING 1)\n%2").arg(moveCabeca, kInsereSeCabeca));
    // When the update matches no head, cabeca is empty and the insert selects nothing. The
    // affected count is that of the outer insert, so 1 means that both were written.
    q.exec(valores);
    return q.numRowsAffected() == 1;
}

} // namespace

// --- Checking ------------------------------------------------------------

Verificacao verifica(QSqlDatabase db, const QByteArray& chave, const QDate& de, const QDate& ate)
{
    // Checks the chains first, then the stored weights. A mismatch does not throw: it becomes an
    // entry in r.falhas, and the check goes on to find the others.
    Verificacao r;
    const std::vector<Linha> todas = linhas(db, de, ate);
    r.linhas = int(todas.size());
    const std::map<QString, Cabeca> heads = cabecas(db, de, ate);
    const QString tabelaEvidencia = QStringLiteral("EVIDENCIA_PESAGEM");
    const QString tabelaCabeca = QStringLiteral("EVIDENCIA_PESAGEM_CADEIA");
    QString cadeiaAtual;
    // Takes cadeiaAtual by reference, so a failure carries the chain being checked at that moment,
    // or none during the comparison of the weights.
    auto falha = [&](const QString& tabela, const QString& chaveLinha, const QString& motivo) {
        r.falhas.push_back({tabela, chaveLinha, motivo, cadeiaAtual});
    };

    // Holds pointers into todas, which must not change from here on.
    std::map<QString, std::vector<const Linha*>> porCadeia;
    for (const Linha& l : todas)
        porCadeia[chaveCadeia(l.estacao, l.dataHora.date())].push_back(&l);
    // Names come from rows and heads together: a chain whose rows are all gone still shows through
    // its head, and one without a head through its rows.
    std::set<QString> nomes;
    for (const auto& [k, v] : porCadeia)
        nomes.insert(k);
    for (const auto& [k, v] : heads)
        nomes.insert(k);

    for (const QString& nome : nomes) {
        cadeiaAtual = nome;
        const auto itLinhas = porCadeia.find(nome);
        const std::vector<const Linha*> vazio;
        const std::vector<const Linha*>& membros = itLinhas == porCadeia.end() ? vazio : itLinhas->second;
        const auto itCabeca = heads.find(nome);
        const Cabeca* cabeca = itCabeca == heads.end() ? nullptr : &itCabeca->second;
        // A head or a single coded row makes the chain sealed. Rows of a chain with neither are
        // only counted, not reported.
        const bool selada = cabeca
            || std::any_of(membros.begin(), membros.end(), [](const Linha* l) { return !l->codigo.isEmpty(); });
        if (!selada) {
            r.semCodigo += int(membros.size());
            continue;
        }
        ++r.cadeias;
        // Without a head the name came from the rows, so membros has at least one.
        const QString estacao = cabeca ? cabeca->estacao : membros.front()->estacao;
        const QDate data = cabeca ? cabeca->data : membros.front()->dataHora.date();
        const QString cadeia = nomeCadeia(estacao, data);

        // Rows whose code matches, by position. A list, because two matching rows can claim the
        // same place.
        std::map<int, std::vector<const Linha*>> validas;
        std::set<int> reclamadas; // places claimed by rows whose code fails
        for (const Linha* l : membros) {
            if (l->codigo.isEmpty()) {
                falha(tabelaEvidencia, QString::number(l->id),
                      tr("linha sem código na %1, que já é selada: inserida depois").arg(cadeia));
                continue;
            }
            if (calculaCodigo(chave, *l) != l->codigo) {
                reclamadas.insert(l->posicao);
                continue;
            }
            validas[l->posicao].push_back(l);
        }
        // A second pass, because the message depends on validas being complete: a failing row at
        // position 3 counts as inserted when a matching row holds 3, and as altered otherwise.
        for (const Linha* l : membros) {
            if (l->codigo.isEmpty() || calculaCodigo(chave, *l) == l->codigo)
                continue;
            if (validas.count(l->posicao))
                falha(tabelaEvidencia, QString::number(l->id),
                      tr("o código não confere e a posição %1 da %2 já tem a sua linha: linha inserida")
                          .arg(l->posicao)
                          .arg(cadeia));
            else
                falha(tabelaEvidencia, QString::number(l->id),
                      tr("o código não confere: linha alterada, ou escrita sem a chave da planta (posição %1 da %2)")
                          .arg(l->posicao)
                          .arg(cadeia));
        }

        // Without a head that can be relied on, the chain is followed as far as its last matching
        // row.
        int ultima = validas.empty() ? 0 : validas.rbegin()->first;
        if (!cabeca) {
            falha(tabelaCabeca, chaveCadeia(estacao, data), tr("a cabeça da %1 foi removida").arg(cadeia));
        } else if (hmac(chave, conteudoCabeca(*cabeca)) != cabeca->codigo) {
            falha(tabelaCabeca, chaveCadeia(estacao, data),
                  tr("o código da cabeça da %1 não confere: cabeça alterada").arg(cadeia));
        } else {
            const auto it = validas.find(cabeca->posicao);
            // The head's place must hold exactly one matching row, with the id and the code the
            // head recorded.
            const bool confere = it != validas.end() && it->second.size() == 1 && it->second.front()->id == cabeca->id
                && it->second.front()->codigo == cabeca->codigoUltimo;
            // A row with a failing code at that place was reported above, so it is not reported as
            // missing as well.
            if (!confere && !reclamadas.count(cabeca->posicao))
                falha(tabelaEvidencia, QString::number(cabeca->id),
                      tr("a última linha da %1 (posição %2) falta: linhas removidas do fim da cadeia")
                          .arg(cadeia)
                          .arg(cabeca->posicao));
            for (auto v = validas.upper_bound(cabeca->posicao); v != validas.end(); ++v)
                for (const Linha* l : v->second)
                    falha(tabelaEvidencia, QString::number(l->id), tr("linha depois da última da %1").arg(cadeia));
            // An intact head sets how far to look: with the head at 5 and the last matching row at
            // 3, the loop below also reports 4 and 5.
            ultima = cabeca->posicao;
        }

        const Linha* anterior = nullptr;
        for (int p = 1; p <= ultima; ++p) {
            const auto it = validas.find(p);
            if (it == validas.end()) {
                if (!reclamadas.count(p)) {
                    const auto depois = validas.upper_bound(p);
                    falha(
                        tabelaEvidencia, tr("posição %1").arg(p),
                        tr("linha removida da %1, entre a linha %2 e a linha %3")
                            .arg(cadeia, anterior ? QString::number(anterior->id) : tr("(início)"),
                                 depois != validas.end() ? QString::number(depois->second.front()->id) : tr("(fim)")));
                }
                // The next row has nothing to be compared with, so its own previous code is
                // accepted below. If row 4 was altered, row 4 is reported and row 5 is not blamed
                // for it.
                anterior = nullptr;
                continue;
            }
            for (const Linha* l : it->second) {
                // The first place expects an empty previous code, and a place after a gap expects
                // whatever the row says; otherwise it is the code of the row before.
                const QString esperado = p == 1 ? QString() : anterior ? anterior->codigo : l->codigoAnterior;
                if (it->second.size() > 1)
                    falha(tabelaEvidencia, QString::number(l->id),
                          tr("duas linhas na posição %1 da %2").arg(p).arg(cadeia));
                else if (l->codigoAnterior != esperado)
                    falha(tabelaEvidencia, QString::number(l->id),
                          tr("não segue a linha anterior da %1 (posição %2): linha copiada de outra cadeia")
                              .arg(cadeia)
                              .arg(p));
            }
            // Of two rows in one place, the one with the lower id stands as the previous row for
            // the next place.
            anterior = it->second.front();
        }
    }

    cadeiaAtual.clear();
    // The weights stored against their last evidence rows: an edit of the
    // weight itself leaves the evidence as it was.
    std::set<QPair<QString, qint64>> tocadas;
    // Only weighings with evidence in the dates asked are compared with their stored weights.
    for (const Linha& l : todas)
        tocadas.insert({l.tabela, db::toInt64(l.idPesagem)});
    struct Ultima {
        qint64 id = 0;
        QString tipo;
        QVariant valor;
    };
    QHash<QString, Ultima> ultimas; // "tabela|id|campo"
    {
        // Reads the evidence of every date, because a weighing from the period may have later
        // rows. In ascending id order each insert replaces the one before, which leaves the last
        // row for the field.
        db::Query q(db,
                    QStringLiteral(
                        "SELECT id_evidencia_pesagem, tabela, id_pesagem, tipo, valor FROM talmo_pec.evidencia_pesagem "
                        "ORDER BY id_evidencia_pesagem"));
        q.exec();
        while (q.next()) {
            const QString tabela = texto(q.value(1));
            const qint64 id = db::toInt64(q.value(2));
            if (!tocadas.count({tabela, id}))
                continue;
            const QString tipo = texto(q.value(3));
            // "tara" and "bruto" have fields of their own; any other type, "estorno" included,
            // falls under "peso".
            const QString campo = tipo == QLatin1String("tara") ? QStringLiteral("tara")
                : tipo == QLatin1String("bruto")                ? QStringLiteral("peso_bruto")
                                                                : QStringLiteral("peso");
            ultimas.insert(tabela + QLatin1Char('|') + QString::number(id) + QLatin1Char('|') + campo,
                           {db::toInt64(q.value(0)), tipo, q.value(4)});
        }
    }
    // The statement must select the id first and then the columns in the order of campos, since
    // campos[i] is read from column i + 1.
    auto compara = [&](const QString& tabela, const QString& sql, const QStringList& campos) {
        db::Query q(db, sql);
        q.exec();
        while (q.next()) {
            const qint64 id = db::toInt64(q.value(0));
            if (!tocadas.count({tabela, id}))
                continue;
            ++r.pesagens;
            for (int i = 0; i < campos.size(); ++i) {
                const auto it = ultimas.constFind(tabela + QLatin1Char('|') + QString::number(id) + QLatin1Char('|')
                                                  + campos[i]);
                // A field without evidence, or whose last evidence is an "estorno", has no weight
                // to be compared with.
                if (it == ultimas.constEnd() || it->tipo == QLatin1String("estorno"))
                    continue;
                // Compared as texts of peso, so a different number of places is no difference and
                // two nulls are equal.
                if (peso(q.value(i + 1)) != peso(it->valor))
                    falha(tabela, QString::number(id),
                          tr("%1 gravado %2 difere da última evidência (linha %3: %4)")
                              .arg(campos[i], peso(q.value(i + 1)).isEmpty() ? tr("vazio") : peso(q.value(i + 1)))
                              .arg(it->id)
                              .arg(peso(it->valor).isEmpty() ? tr("vazio") : peso(it->valor)));
            }
        }
    };
    // The table and field names must match the ones used in the keys of ultimas: the table as the
    // evidence rows store it, the field as mapped from their type.
    compara(QStringLiteral("PESAGEM_GADO"),
            QStringLiteral("SELECT id_pesagem_gado, peso_bruto, tara FROM talmo_pec.pesagem_gado"),
            {QStringLiteral("peso_bruto"), QStringLiteral("tara")});
    compara(QStringLiteral("LOTE_ABATE_PESAGEM"),
            QStringLiteral("SELECT id_lote_abate_pesagem, peso FROM talmo_pec.lote_abate_pesagem"),
            {QStringLiteral("peso")});
    return r;
}

Selagem sela(QSqlDatabase db, const QByteArray& chave, const QDate& de, const QDate& ate)
{
    Selagem s;
    db::Transaction tx(db);
    // The bounds are whole days and a chain is one day of one station, so a chain comes in whole
    // or not at all.
    const std::vector<Linha> todas = linhas(db, de, ate);
    // Chains already started anywhere, whatever the dates asked.
    std::set<QString> iniciadas;
    for (const auto& [k, c] : cabecas(db, {}, {}))
        iniciadas.insert(k);
    std::map<QString, std::vector<Linha>> porCadeia;
    for (const Linha& l : todas)
        porCadeia[chaveCadeia(l.estacao, l.dataHora.date())].push_back(l);
    for (auto& [nome, membros] : porCadeia) {
        const bool temCodigo = std::any_of(membros.begin(), membros.end(),
                                           [](const Linha& l) { return !l.codigo.isEmpty(); });
        // A chain with a head or any code is left as it is. Its rows without a code are counted in
        // deixadas, and verifica goes on reporting them.
        if (iniciadas.count(nome) || temCodigo) {
            s.deixadas += int(
                std::count_if(membros.begin(), membros.end(), [](const Linha& l) { return l.codigo.isEmpty(); }));
            continue;
        }
        QString anterior;
        int posicao = 0;
        // Three rows get positions 1, 2 and 3; the first has no previous code, and the others take
        // the code computed just before.
        for (Linha& l : membros) {
            l.posicao = ++posicao;
            l.codigoAnterior = anterior;
            l.codigo = calculaCodigo(chave, l);
            // The test for a null codigo keeps this update from replacing a code that is already
            // there.
            db::execute(db,
                        QStringLiteral(
                            "UPDATE talmo_pec.evidencia_pesagem SET posicao = :POSICAO, codigo_anterior = :ANTERIOR, "
                            "codigo = :CODIGO WHERE id_evidencia_pesagem = :ID AND codigo IS NULL"),
                        {{QStringLiteral("POSICAO"), l.posicao},
                         {QStringLiteral("ANTERIOR"), anterior.isEmpty() ? QVariant() : QVariant(anterior)},
                         {QStringLiteral("CODIGO"), l.codigo},
                         {QStringLiteral("ID"), l.id}});
            anterior = l.codigo;
            ++s.linhas;
        }
        // After the loop, posicao and anterior hold the place and the code of the last row, which
        // is what the head records.
        Cabeca c{membros.back().estacao, membros.back().dataHora.date(), posicao, membros.back().id, anterior, {}};
        c.codigo = hmac(chave, conteudoCabeca(c));
        db::execute(db,
                    QStringLiteral(
                        "INSERT INTO talmo_pec.evidencia_pesagem_cadeia (estacao, data, posicao, id_evidencia_pesagem, "
                        "codigo_ultimo, codigo) VALUES (:ESTACAO, :DATA, :POSICAO, :ID, :ULTIMO, :CODIGO)"),
                    {{QStringLiteral("ESTACAO"), c.estacao},
                     {QStringLiteral("DATA"), c.data},
                     {QStringLiteral("POSICAO"), c.posicao},
                     {QStringLiteral("ID"), c.id},
                     {QStringLiteral("ULTIMO"), c.codigoUltimo},
                     {QStringLiteral("CODIGO"), c.codigo}});
        ++s.cadeias;
    }
    // The rows and the heads of all the chains sealed here are committed together.
    tx.commit();
    return s;
}

// --- Reading back ----------------------------------------------------------

QString codigoTicket(qint64 id, const QString& codigo)
{
    // The first 8 of the code's 64 digits: id 1234 with a code starting "ab12cd34" gives
    // "1234-AB12CD34".
    return QStringLiteral("%1-%2").arg(id).arg(codigo.left(8).toUpper());
}

std::optional<CodigoTicket> leCodigoTicket(const QString& texto)
{
    // Up to 18 digits fit in a qint64, so the conversion of the id cannot overflow.
    static const QRegularExpression forma(QStringLiteral("^([0-9]{1,18})-([0-9A-F]{8})$"));
    // simplified turns tabs and line breaks into spaces, which are then removed: "1234 - ab12cd34"
    // is read as "1234-AB12CD34".
    const auto m = forma.match(texto.simplified().remove(u' ').toUpper());
    if (!m.hasMatch())
        return std::nullopt;
    return CodigoTicket{m.captured(1).toLongLong(), m.captured(2)};
}

std::optional<Linha> linha(QSqlDatabase db, qint64 id)
{
    db::Query q(
        db,
        QStringLiteral("SELECT %1 FROM talmo_pec.evidencia_pesagem WHERE id_evidencia_pesagem = :ID").arg(kColunas));
    q.exec({{QStringLiteral("ID"), id}});
    if (!q.next())
        return std::nullopt;
    return leLinha(q);
}

std::vector<Linha> linhasDaPesagem(QSqlDatabase db, const QString& tabela, const QVariant& idPesagem)
{
    db::Query q(db,
                QStringLiteral("SELECT %1 FROM talmo_pec.evidencia_pesagem WHERE tabela = :TABELA AND id_pesagem = :ID "
                               "ORDER BY id_evidencia_pesagem")
                    .arg(kColunas));
    q.exec({{QStringLiteral("TABELA"), tabela}, {QStringLiteral("ID"), idPesagem}});
    std::vector<Linha> out;
    while (q.next())
        out.push_back(leLinha(q));
    return out;
}

std::vector<Linha> linhasDaCadeia(QSqlDatabase db, const QString& estacao, const QDate& data)
{
    std::vector<Linha> out;
    // The station is compared here, not in the statement, so an empty one also finds the rows
    // where it is stored as null.
    for (Linha& l : linhas(db, data, data))
        if (l.estacao == estacao)
            out.push_back(std::move(l));
    return out;
}

// Runs verifica over the row's whole day and keeps what concerns the row: failures anywhere in its
// chain, and differences in the stored weight of its own weighing.
std::vector<Falha> falhasDaLinha(QSqlDatabase db, const QByteArray& chave, const Linha& l, int* linhasCadeia)
{
    const QDate dia = l.dataHora.date();
    const Verificacao v = verifica(db, chave, dia, dia);
    const QString cadeia = chaveCadeia(l.estacao, dia);
    std::vector<Falha> out;
    // Weight failures carry no chain, so they are recognised by table and id instead.
    for (const auto& f : v.falhas)
        if (f.cadeia == cadeia || (f.cadeia.isEmpty() && f.tabela == l.tabela && f.chave == l.idPesagem.toString()))
            out.push_back(f);
    // verifica only counts the uncoded rows of a chain that was never sealed, so the failure is
    // added here; in a sealed chain it joins the one verifica gave.
    if (l.codigo.isEmpty())
        out.push_back({QStringLiteral("EVIDENCIA_PESAGEM"), QString::number(l.id),
                       tr("linha sem código: nenhuma cadeia a garante"), cadeia});
    if (linhasCadeia)
        *linhasCadeia = int(linhasDaCadeia(db, l.estacao, dia).size());
    return out;
}

Conferencia confere(QSqlDatabase db, const QByteArray& chave, qint64 id, const QString& prefixo)
{
    Conferencia c;
    c.id = id;
    c.linha = linha(db, id);
    // An unknown id returns with linha empty and nothing checked.
    if (!c.linha)
        return c;
    // An empty prefix skips the comparison. Otherwise it must equal the first 8 digits in full,
    // whatever the case, so a shorter one does not match.
    c.codigoConfere = prefixo.isEmpty() || c.linha->codigo.left(8).toUpper() == prefixo.toUpper();
    c.daPesagem = linhasDaPesagem(db, c.linha->tabela, c.linha->idPesagem);
    c.falhas = falhasDaLinha(db, chave, *c.linha, &c.linhasCadeia);
    return c;
}

} // namespace evidencia
