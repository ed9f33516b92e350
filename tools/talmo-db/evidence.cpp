// talmo-db evidence: the tamper-evident chain of the weighing evidence.
//
//   talmo-db evidence verify (--sqlite DIR | --postgres URL) [--from DATE] [--to DATE] [--chave ARQUIVO]
//   talmo-db evidence seal   (--sqlite DIR | --postgres URL) [--from DATE] [--to DATE] [--chave ARQUIVO]
//   talmo-db evidence key    [--chave ARQUIVO]
//   talmo-db evidence ticket CODE (--sqlite DIR | --postgres URL) [--chave ARQUIVO]
//   talmo-db evidence export --weighing ID [--tabela PESAGEM_GADO|LOTE_ABATE_PESAGEM] --out PASTA
//                            (--sqlite DIR | --postgres URL) [--chave ARQUIVO]
//
// ticket shows what a ticket's code stands for and whether its chain holds;
// export writes a weighing's record for a dispute into a new folder. Both
// only read the database and exit 3 when the record does not hold.
//
// verify only reads; it prints one line per fault (table, key, what) and
// exits 3 when it found any, or rows no chain vouches for; 0 when every
// chain holds. Usage errors exit 2, other errors 1.
#include "tools/talmo-db/evidence.h"

#include "tools/talmo-db/command.h"

#include "db/core/connection.h"
#include "db/core/sql.h"
#include "db/dataset/dataset.h"
#include "db/routines/cadeiaevidencia.h"
#include "db/routines/routines.h"
#include "forms/base/impressoratexto.h"
#include "receiving/recebimentogadodetalhe_sql.h"
#include "receiving/ticketpesagem.h"
#include "receiving/ticketrecebimento.h"

#include "db/core/values.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <nlohmann/json.hpp>
#include <QTextStream>
#include <stdexcept>

namespace {

// Kept to ASCII because the messages that embed it read it back with QString::fromLatin1. An
// accented letter here would be two UTF-8 bytes and would come out as two wrong characters.
const char* kUso =
    "uso: talmo-db evidence (verify | seal) (--sqlite PASTA | --postgres URL) [--from AAAA-MM-DD] [--to AAAA-MM-DD] "
    "[--chave ARQUIVO] | talmo-db evidence key [--chave ARQUIVO] | talmo-db evidence ticket CODIGO "
    "(--sqlite PASTA | --postgres URL) [--chave ARQUIVO] | talmo-db evidence export --weighing ID [--tabela "
    "PESAGEM_GADO|LOTE_ABATE_PESAGEM] --out PASTA (--sqlite PASTA | --postgres URL) [--chave ARQUIVO]";

using Uso = talmodb::UsageError;

// The parsed command line, valid as a whole once analisa returns it. Except for key, exactly one
// of sqlite and postgres is filled, and that choice picks the database in executa. de and ate stay
// invalid QDates when their option is not given, and pesagem stays 0, a value --weighing refuses,
// so 0 can stand for "not given".
struct Opcoes {
    QString comando, sqlite, postgres, chave;
    QDate de, ate;
    QString codigo;     // ticket
    qint64 pesagem = 0; // export
    QString tabela = QStringLiteral("PESAGEM_GADO");
    QString pasta;
};

// Turns the arguments after "evidence" into an Opcoes, or throws Uso, which runCommand reports
// with exit status 2. Checks of one option's value are made as it is read. Checks that need
// several options wait until the loop has ended, so the options may come in any order. Nothing is
// opened or written here, so a usage error leaves no trace on disk.
Opcoes analisa(const QStringList& args)
{
    if (args.isEmpty())
        throw Uso(kUso);
    Opcoes o;
    o.comando = args.first();
    static const QStringList comandos{QStringLiteral("verify"), QStringLiteral("seal"), QStringLiteral("key"),
                                      QStringLiteral("ticket"), QStringLiteral("export")};
    if (!comandos.contains(o.comando))
        throw Uso(QStringLiteral("comando desconhecido 'evidence %1' (%2)")
                      .arg(o.comando, QString::fromLatin1(kUso))
                      .toStdString());
    // Index of the first option. It is 1 after a bare command name and 2 for ticket, whose code
    // must come right after the command: in "ticket CODE --sqlite DIR" the code is args[1] and the
    // loop starts at "--sqlite".
    int primeiro = 1;
    if (o.comando == QLatin1String("ticket")) {
        // A word starting with "--" in the code's place is taken as an option, so "ticket --sqlite
        // DIR" is reported as a missing code and not as a malformed one.
        if (args.size() < 2 || args[1].startsWith(QLatin1String("--")))
            throw Uso("falta o código do ticket");
        o.codigo = args[1];
        primeiro = 2;
    }
    const bool intervalo = o.comando == QLatin1String("verify") || o.comando == QLatin1String("seal");
    // i moves in two places: here and inside valor, which steps onto the option's value. With
    // verify --sqlite dados --from 2024-01-31, i is 1 at --sqlite, valor takes it to 2, the loop
    // to 3 at --from, valor to 4, and the loop ends at 5. An option given twice keeps its last
    // value.
    for (int i = primeiro; i < args.size(); ++i) {
        const QString a = args[i];
        // Call it exactly once per option: each call consumes an argument. A following word that
        // starts with "--" counts as the next option, so a forgotten value is reported instead of
        // swallowing that option. It also means no value may itself begin with "--".
        auto valor = [&]() -> QString {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                throw Uso(QStringLiteral("falta o valor de %1").arg(a).toStdString());
            return args[++i];
        };
        // Qt::ISODate gives an invalid date for a text it can't read and for a day that does not
        // exist, such as 2024-02-30, so both end in the same usage error.
        auto data = [&]() {
            const QString v = valor();
            const QDate d = QDate::fromString(v, Qt::ISODate);
            if (!d.isValid())
                throw Uso(QStringLiteral("%1 espera uma data AAAA-MM-DD, recebeu '%2'").arg(a, v).toStdString());
            return d;
        };
        // Each branch tests the command along with the option's name. An option that exists but
        // belongs to another command, such as --from with ticket, therefore falls through to the
        // last else and is refused as unknown rather than ignored.
        if (a == QLatin1String("--sqlite") && o.comando != QLatin1String("key"))
            o.sqlite = valor();
        else if (a == QLatin1String("--postgres") && o.comando != QLatin1String("key"))
            o.postgres = valor();
        else if (a == QLatin1String("--from") && intervalo)
            o.de = data();
        else if (a == QLatin1String("--to") && intervalo)
            o.ate = data();
        else if (a == QLatin1String("--weighing") && o.comando == QLatin1String("export")) {
            const QString v = valor();
            bool ok = false;
            // ok turns false for a text that is not a whole number and for one too large for 64
            // bits. Zero and negatives are refused too, which keeps 0 free to mean that the option
            // is absent.
            o.pesagem = v.toLongLong(&ok);
            if (!ok || o.pesagem <= 0)
                throw Uso(QStringLiteral("--weighing espera o número da pesagem, recebeu '%1'").arg(v).toStdString());
        } else if (a == QLatin1String("--tabela") && o.comando == QLatin1String("export")) {
            // Upper case first, so "pesagem_gado" is accepted. exporta compares the name exactly
            // to choose the table it reads, so it must arrive in this form.
            o.tabela = valor().toUpper();
            if (o.tabela != QLatin1String("PESAGEM_GADO") && o.tabela != QLatin1String("LOTE_ABATE_PESAGEM"))
                throw Uso(QStringLiteral("--tabela espera PESAGEM_GADO ou LOTE_ABATE_PESAGEM, recebeu '%1'")
                              .arg(o.tabela)
                              .toStdString());
        } else if (a == QLatin1String("--out") && o.comando == QLatin1String("export"))
            o.pasta = valor();
        else if (a == QLatin1String("--chave"))
            o.chave = valor();
        else
            throw Uso(QStringLiteral("opção desconhecida '%1' (%2)").arg(a, QString::fromLatin1(kUso)).toStdString());
    }
    // The two isEmpty results are equal when neither database was given and when both were, so one
    // comparison refuses both cases. An empty value counts as not given. key is exempt because it
    // opens no database.
    if (o.comando != QLatin1String("key") && o.sqlite.isEmpty() == o.postgres.isEmpty())
        throw Uso(QStringLiteral("informe exatamente um banco, --sqlite ou --postgres (%1)")
                      .arg(QString::fromLatin1(kUso))
                      .toStdString());
    if (o.comando == QLatin1String("export") && (!o.pesagem || o.pasta.isEmpty()))
        throw Uso(QStringLiteral("export pede --weighing ID e --out PASTA (%1)")
                      .arg(QString::fromLatin1(kUso))
                      .toStdString());
    // ticket() dereferences the result of the same call without testing it, so a code that does
    // not parse has to be stopped here.
    if (o.comando == QLatin1String("ticket") && !evidencia::leCodigoTicket(o.codigo))
        throw Uso(QStringLiteral("'%1' não é um código de ticket (número-XXXXXXXX)").arg(o.codigo).toStdString());
    // Compared only when both ends were given. Equal dates pass, which asks for a single day.
    if (o.de.isValid() && o.ate.isValid() && o.de > o.ate)
        throw Uso("--from depois de --to");
    if (o.chave.isEmpty())
        o.chave = evidencia::caminhoChave();
    return o;
}

// Text of a weight for a person to read. A null is spelled out so that the line does not show a
// blank before "kg", and a value Decimal can't read is shown as it is stored.
QString peso(const QVariant& v)
{
    if (db::isNullValue(v))
        return QStringLiteral("(vazio)");
    if (const auto d = Decimal::fromVariant(v))
        return d->toString();
    return v.toString();
}

// One evidence row as one line of text, used by ticket() for the weighed row and for each row of
// the same weighing. The id is filled in on its own; the seven texts go in a single arg call,
// which replaces all their places in one pass, so a "%2" inside a raw text or a user's name is not
// taken for a place to fill.
QString descreve(const evidencia::Linha& l)
{
    return QStringLiteral("%1 %2 %3 kg, origem %4%5, %6 por %7 na estação %8")
        .arg(l.id)
        .arg(l.tipo, peso(l.valor), l.origem,
             l.textoBruto.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(l.textoBruto),
             l.dataHora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), l.usuario, l.estacao);
}

// A typed weight's reason and authoriser, when it has them.
QString digitacao(const evidencia::Linha& l)
{
    // An empty result tells ticket() to print no line at all. One of the three fields is enough
    // for the line to appear, and the others then read "(nenhum)" or "(ninguém)".
    if (l.motivo.isEmpty() && l.motivoTexto.isEmpty() && l.autorizador.isEmpty())
        return {};
    QString motivo = l.motivo;
    // The separator goes in only when there is a code before it: "A" with the text "b" gives "A -
    // b", and the text alone gives "b".
    if (!l.motivoTexto.isEmpty())
        motivo += (motivo.isEmpty() ? QString() : QStringLiteral(" - ")) + l.motivoTexto;
    return QStringLiteral("digitado, motivo %1, autorizado por %2")
        .arg(motivo.isEmpty() ? QStringLiteral("(nenhum)") : motivo,
             l.autorizador.isEmpty() ? QStringLiteral("(ninguém)") : l.autorizador);
}

// Prints what the code on a ticket stands for and returns the command's exit status: 3 when the
// evidence row is missing, otherwise whatever mantem() decides for the whole check. The printed
// lines only explain the result; none of them changes the status.
int ticket(QSqlDatabase db, const QByteArray& chave, const Opcoes& o, QTextStream& out)
{
    const evidencia::CodigoTicket t = *evidencia::leCodigoTicket(o.codigo);
    const evidencia::Conferencia c = evidencia::confere(db, chave, t.id, t.prefixo);
    // Must come before the dereference of c.linha below. The id came from the ticket itself, so a
    // missing row is reported as a record that does not hold, with status 3, and not as a wrong
    // argument.
    if (!c.linha) {
        out << QStringLiteral("Ticket %1: não há a linha de evidência %2 (removida?)").arg(o.codigo).arg(t.id)
            << Qt::endl;
        return 3;
    }
    const evidencia::Linha& l = *c.linha;
    out << QStringLiteral("Ticket %1: pesagem %2 %3")
               .arg(evidencia::codigoTicket(l.id, l.codigo), l.tabela, l.idPesagem.toString())
        << Qt::endl;
    // The heading above shows the code built from the row as stored now, which can differ from the
    // one typed. This line says so, and the rest is still printed so that the reader sees what the
    // row holds today.
    if (!c.codigoConfere)
        out << QStringLiteral(
                   "  O CÓDIGO DO TICKET NÃO CONFERE com o da linha %1: o registro mudou depois de impresso o ticket")
                   .arg(l.id)
            << Qt::endl;
    out << QStringLiteral("  pesado: %1").arg(descreve(l)) << Qt::endl;
    if (const QString d = digitacao(l); !d.isEmpty())
        out << QStringLiteral("  %1").arg(d) << Qt::endl;
    out << QStringLiteral("  linhas da pesagem:") << Qt::endl;
    for (const evidencia::Linha& h : c.daPesagem)
        out << QStringLiteral("    %1").arg(descreve(h)) << Qt::endl;
    for (const auto& f : c.falhas)
        out << QStringLiteral("  FALHA %1 %2: %3").arg(f.tabela, f.chave, f.motivo) << Qt::endl;
    out << QStringLiteral("  cadeia %1 de %2 (%3 linhas): %4")
               .arg(l.estacao, l.dataHora.date().toString(Qt::ISODate))
               .arg(c.linhasCadeia)
               .arg(c.mantem() ? QStringLiteral("se mantém") : QStringLiteral("NÃO se mantém"))
        << Qt::endl;
    return c.mantem() ? 0 : 3;
}

// A database value as JSON, with null kept apart from an empty text. Numbers go out as strings of
// Decimal's digits, so a program that reads JSON numbers as floating point can't round a weight.
nlohmann::ordered_json json(const QVariant& v)
{
    if (db::isNullValue(v))
        return nullptr;
    // The type test keeps texts out of the numeric path: a text column holding "007" is written
    // with the characters it has, even though Decimal might read it as a number.
    if (const auto d = Decimal::fromVariant(v); d && v.typeId() != QMetaType::QString)
        return d->toString().toStdString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate).toStdString();
    return v.toString().toStdString();
}

// An evidence row as an object, its fields in the order they are assigned, which ordered_json
// preserves. exporta uses it both for the weighing's own rows and for whole chains, so a row looks
// the same in either file and the two can be compared.
nlohmann::ordered_json json(const evidencia::Linha& l)
{
    nlohmann::ordered_json j;
    j["id_evidencia_pesagem"] = l.id;
    // A row not sealed yet has no code to print on a ticket, so the field is null instead of a
    // ticket code with an empty half. posicao below follows the same idea: 0 becomes null.
    j["codigo_ticket"] = l.codigo.isEmpty()
        ? nlohmann::ordered_json(nullptr)
        : nlohmann::ordered_json(evidencia::codigoTicket(l.id, l.codigo).toStdString());
    j["tabela"] = l.tabela.toStdString();
    j["id_pesagem"] = json(l.idPesagem);
    j["tipo"] = l.tipo.toStdString();
    j["valor"] = json(l.valor);
    j["origem"] = l.origem.toStdString();
    j["texto_bruto"] = json(l.textoBruto);
    j["estacao"] = l.estacao.toStdString();
    j["usuario"] = l.usuario.toStdString();
    j["data_hora"] = json(l.dataHora);
    j["posicao"] = l.posicao ? nlohmann::ordered_json(l.posicao) : nlohmann::ordered_json(nullptr);
    j["codigo_anterior"] = json(l.codigoAnterior);
    j["codigo"] = json(l.codigo);
    j["motivo"] = json(l.motivo);
    j["motivo_texto"] = json(l.motivoTexto);
    j["autorizador"] = json(l.autorizador);
    return j;
}

// QSaveFile writes to a temporary file and puts it under its final name only at commit. A failed
// open, a short write or a failed commit throws, and no half-written file is left under that name.
void grava(const QString& caminho, const QByteArray& conteudo)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("não foi possível gravar %1: %2").arg(caminho, f.errorString()).toStdString());
}

// A name made only of letters, digits, '-' and '_', whatever the
// workstation's name holds.
QString nomeSeguro(const QString& s)
{
    // isLetterOrNumber also accepts accented letters, hence the limit of 128. One character goes
    // in and one comes out: "ESTAÇÃO 1" gives "ESTA__O_1".
    QString out;
    for (const QChar c : s)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : QChar(u'_');
    return out;
}

// The truck weighing's ticket as the order screen prints it (the same
// query, the same page, the code and its QR code as the company's settings
// say), drawn into a PDF. False when the weighing row is gone.
bool gravaTicket(QSqlDatabase db, qint64 id, const QString& caminho)
{
    const QVariantMap pesagem = db::firstRow(db,
                                             QStringLiteral("SELECT p.id_ordem_compra_gado, o.codigo_empresa\n"
                                                            "  FROM talmo_pec.pesagem_gado p\n"
                                                            "  LEFT JOIN talmo_pec.ordem_compra_gado o\n"
                                                            "    ON o.id_ordem_compra_gado = p.id_ordem_compra_gado\n"
                                                            " WHERE p.id_pesagem_gado = :ID"),
                                             {{QStringLiteral("ID"), id}});
    // The LEFT JOIN keeps a weighing whose order is missing, with a null company, so an empty
    // result here means the weighing row itself does not exist.
    if (pesagem.isEmpty())
        return false;
    // The settings read while printing are the order's company's.
    const QVariant empresa = pesagem.value(QStringLiteral("CODIGO_EMPRESA"));
    if (!db::isNullValue(empresa))
        routines::setEmpresa(db, empresa.toInt());
    Dataset q(db, recebimento_sql::kPesagem);
    q.setParam(QStringLiteral("ID_ORDEM_COMPRA_GADO"), pesagem.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")));
    q.setParam(QStringLiteral("ID_PESAGEM_GADO"), id);
    q.Open();
    if (q.IsEmpty())
        return false;
    const bool metodoC = db::selectValue(db,
                                         QStringLiteral("SELECT calculo_faturamento FROM talmo.config_talmo LIMIT 1"))
                             .toString()
                             .trimmed()
        == QLatin1String("METODO_C");
    TImpressoraTexto rd;
    PreparaTicketPesagem(rd);
    rd.setDestino({TImpressoraTexto::Saida::Grafica, {}, caminho, {}});
    rd.Abrir();
    ImprimeTicketPesagem(rd, q, metodoC);
    rd.Fechar();
    return true;
}

// The ticket of each receipt that weighing is the weighing of, as the
// receipt's weighing tab prints it in the plant's layout, into a PDF each
// (ticket-recebimento-<receipt>.pdf). The names of the files written.
QStringList gravaTicketsRecebimento(QSqlDatabase db, qint64 id, const QString& pasta)
{
    const LayoutTicketRecebimento layout = LayoutTicketDoTexto(
        db::selectValue(db, QStringLiteral("SELECT layout_ticket_balancao_receb FROM talmo.config_talmo LIMIT 1"))
            .toString());
    db::Query q(db,
                QStringLiteral("SELECT id_recebimento_gado FROM talmo_pec.recebimento_gado WHERE id_pesagem_gado = :ID "
                               "ORDER BY id_recebimento_gado"));
    q.exec({{QStringLiteral("ID"), id}});
    QStringList recebimentos;
    // The receipt numbers are all read before the first ticket is drawn, because
    // MontaTicketRecebimento works on the same connection and would otherwise run in the middle of
    // this result.
    while (q.next())
        recebimentos << q.value(0).toString();
    QStringList nomes;
    for (const QString& r : recebimentos) {
        const QString nome = QStringLiteral("ticket-recebimento-%1.pdf").arg(r);
        TImpressoraTexto rd;
        rd.setDestino({TImpressoraTexto::Saida::Grafica, {}, pasta + u'/' + nome, {}});
        // False means that this receipt gives no ticket. Its name stays out of the returned list,
        // so the final message names only tickets that were completed, and the next receipt is
        // still tried.
        if (!MontaTicketRecebimento(rd, db, layout, id, r)) {
            rd.Fechar(false);
            continue;
        }
        rd.Fechar();
        nomes << nome;
    }
    return nomes;
}

// Writes the record in a fixed order: the stored weighing, its evidence rows, their chains, the
// result of the check, then the tickets. A failed check does not stop the export; it is written
// down and turns the exit status into 3. A missing ticket changes only the final message.
int exporta(QSqlDatabase db, const QByteArray& chave, const Opcoes& o, QTextStream& out)
{
    const QFileInfo destino(o.pasta);
    // An existing folder is accepted only when empty, so files of two exports never mix. Hidden
    // entries count too, so a folder holding just a dot file is refused.
    if (destino.exists()
        && (!destino.isDir() || !QDir(o.pasta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)))
        throw std::runtime_error(QStringLiteral("a pasta %1 existe e não está vazia").arg(o.pasta).toStdString());
    const std::vector<evidencia::Linha> linhas = evidencia::linhasDaPesagem(db, o.tabela, o.pesagem);
    // Tested before the folder is created, so a mistyped weighing number leaves nothing on disk.
    if (linhas.empty())
        throw std::runtime_error(
            QStringLiteral("a pesagem %1 %2 não tem evidência").arg(o.tabela).arg(o.pesagem).toStdString());
    // mkpath creates the missing parents, so this one call makes both the export folder and
    // quadros. From here on the folder is not empty, and a run repeated after a failure needs
    // another folder or this one removed.
    if (!QDir().mkpath(o.pasta + QStringLiteral("/quadros")))
        throw std::runtime_error(QStringLiteral("não foi possível criar a pasta %1").arg(o.pasta).toStdString());

    // The weighing row as stored now (null when it was deleted).
    const bool gado = o.tabela == QLatin1String("PESAGEM_GADO");
    db::Query q(db,
                gado ? QStringLiteral("SELECT * FROM talmo_pec.pesagem_gado WHERE id_pesagem_gado = :ID")
                     : QStringLiteral("SELECT * FROM talmo_pec.lote_abate_pesagem WHERE id_lote_abate_pesagem = :ID"));
    q.exec({{QStringLiteral("ID"), o.pesagem}});
    nlohmann::ordered_json pesagem;
    pesagem["tabela"] = o.tabela.toStdString();
    pesagem["id"] = o.pesagem;
    // A deleted weighing is not an error: its evidence rows are still there and are what the
    // export is for. The file is written with "registro" null.
    if (q.next()) {
        nlohmann::ordered_json registro;
        for (int i = 0; i < q.columnCount(); ++i)
            registro[q.columnName(i).toLower().toStdString()] = json(q.value(i));
        pesagem["registro"] = registro;
    } else {
        pesagem["registro"] = nullptr;
    }
    grava(o.pasta + QStringLiteral("/pesagem.json"), QByteArray::fromStdString(pesagem.dump(2)) + '\n');

    nlohmann::ordered_json evid = nlohmann::ordered_json::array();
    for (const auto& l : linhas) {
        evid.push_back(json(l));
        // The raw text also goes to a file of its own, named by the evidence id, without JSON
        // escapes. Rows with no raw text get no file.
        if (!l.textoBruto.isEmpty())
            grava(o.pasta + QStringLiteral("/quadros/%1.txt").arg(l.id), l.textoBruto.toUtf8());
    }
    grava(o.pasta + QStringLiteral("/evidencias.json"), QByteArray::fromStdString(evid.dump(2)) + '\n');

    // Every chain the weighing's rows belong to, whole, and its verification.
    QStringList verificacao;
    bool integra = true;
    QStringList vistas;
    for (const auto& l : linhas) {
        // The chain is identified by station and day. Rows of one weighing often share it, so
        // vistas makes each chain be written and checked once: three rows with two distinct keys
        // give two passes and "2 cadeias" in the message.
        const QString cadeia = evidencia::chaveCadeia(l.estacao, l.dataHora.date());
        if (vistas.contains(cadeia))
            continue;
        vistas << cadeia;
        nlohmann::ordered_json segmento = nlohmann::ordered_json::array();
        for (const auto& c : evidencia::linhasDaCadeia(db, l.estacao, l.dataHora.date()))
            segmento.push_back(json(c));
        grava(o.pasta
                  + QStringLiteral("/cadeia-%1-%2.json")
                        .arg(nomeSeguro(l.estacao), l.dataHora.date().toString(Qt::ISODate)),
              QByteArray::fromStdString(segmento.dump(2)) + '\n');
        int n = 0;
        // l stands for its whole chain here, and n receives the number of rows that
        // verificacao.txt reports for it.
        const auto falhas = evidencia::falhasDaLinha(db, chave, l, &n);
        for (const auto& f : falhas)
            verificacao << QStringLiteral("FALHA %1 %2: %3").arg(f.tabela, f.chave, f.motivo);
        verificacao << QStringLiteral("cadeia %1 de %2 (%3 linhas): %4")
                           .arg(l.estacao, l.dataHora.date().toString(Qt::ISODate))
                           .arg(n)
                           .arg(falhas.empty() ? QStringLiteral("se mantém") : QStringLiteral("NÃO se mantém"));
        // One chain with faults is enough to make the whole export not hold. The loop goes on, so
        // verificacao.txt covers the remaining chains as well.
        integra = integra && falhas.empty();
    }
    grava(o.pasta + QStringLiteral("/verificacao.txt"), (verificacao.join(u'\n') + u'\n').toUtf8());
    QStringList tickets;
    if (gado && gravaTicket(db, o.pesagem, o.pasta + QStringLiteral("/ticket.pdf")))
        tickets << QStringLiteral("ticket.pdf");
    if (gado)
        tickets << gravaTicketsRecebimento(db, o.pesagem, o.pasta);
    out << QStringLiteral("pesagem %1 %2 exportada em %3: %4 linhas de evidência, %5 cadeias%6: %7")
               .arg(o.tabela)
               .arg(o.pesagem)
               .arg(o.pasta)
               .arg(linhas.size())
               .arg(vistas.size())
               .arg(tickets.isEmpty() ? QString() : QStringLiteral(", ") + tickets.join(QStringLiteral(", ")))
               .arg(integra ? QStringLiteral("íntegro") : QStringLiteral("NÃO ÍNTEGRO"))
        << Qt::endl;
    return integra ? 0 : 3;
}

// Runs a command already checked by analisa and returns its exit status. Failures leave as
// exceptions, which runCommand turns into a message and a status.
int executa(const Opcoes& o)
{
    QTextStream out(stdout);
    if (o.comando == QLatin1String("key")) {
        evidencia::criaChave(o.chave);
        out << QStringLiteral("chave de evidência criada em %1 (só o dono a lê)").arg(o.chave) << Qt::endl;
        return 0;
    }
    // The key first: nothing is opened without it.
    const QByteArray chave = evidencia::leChave(o.chave);
    const QString conexao = QStringLiteral("talmo-db-evidence");
    int codigo = 0;
    try {
        // db is declared inside the try block so that this handle is gone before closeConnection
        // runs, on both the normal and the failing path. Qt does not want a connection removed
        // while a QSqlDatabase still refers to it.
        QSqlDatabase db = o.sqlite.isEmpty() ? db::openPostgres(o.postgres, conexao)
                                             : db::openSqlite(o.sqlite, conexao);
        if (o.comando == QLatin1String("verify")) {
            const evidencia::Verificacao v = evidencia::verifica(db, chave, o.de, o.ate);
            for (const evidencia::Falha& f : v.falhas)
                out << QStringLiteral("FALHA %1 %2: %3").arg(f.tabela, f.chave, f.motivo) << Qt::endl;
            // Rows without a code are counted apart from the faults, since there is no chain to
            // compare them with. The status below comes from integra(), not from the number of
            // faults printed.
            if (v.semCodigo)
                out << QStringLiteral("SEM CODIGO: %1 linhas de evidência sem código, que nenhuma cadeia garante "
                                      "(talmo-db evidence seal as sela)")
                           .arg(v.semCodigo)
                    << Qt::endl;
            out << QStringLiteral("%1 cadeias, %2 linhas de evidência, %3 pesagens conferidas, %4 falhas: %5")
                       .arg(v.cadeias)
                       .arg(v.linhas)
                       .arg(v.pesagens)
                       .arg(v.falhas.size())
                       .arg(v.integra() ? QStringLiteral("íntegro") : QStringLiteral("NÃO ÍNTEGRO"))
                << Qt::endl;
            codigo = v.integra() ? 0 : 3;
        } else if (o.comando == QLatin1String("ticket")) {
            codigo = ticket(db, chave, o, out);
        } else if (o.comando == QLatin1String("export")) {
            codigo = exporta(db, chave, o, out);
        } else {
            // This last branch is seal only because analisa admits five commands and the other
            // four are handled above. A new command needs its own branch before this one, or it
            // would seal rows. The status stays 0 even when rows were left without a code.
            const evidencia::Selagem s = evidencia::sela(db, chave, o.de, o.ate);
            out << QStringLiteral("%1 linhas seladas em %2 cadeias novas").arg(s.linhas).arg(s.cadeias) << Qt::endl;
            if (s.deixadas)
                out << QStringLiteral("%1 linhas sem código deixadas em cadeias já iniciadas (a verificação as aponta)")
                           .arg(s.deixadas)
                    << Qt::endl;
        }
    } catch (...) {
        // The connection is registered under a name and outlives the handle, so it is closed on
        // failure too before the exception goes on to runCommand.
        db::closeConnection(conexao);
        throw;
    }
    db::closeConnection(conexao);
    return codigo;
}

} // namespace

int evidenceCommand(const QStringList& args)
{
    // analisa runs inside the lambda, so its usage errors pass through runCommand's handlers and
    // become status 2 like those of any other command.
    return talmodb::runCommand([&] { return executa(analisa(args)); });
}
