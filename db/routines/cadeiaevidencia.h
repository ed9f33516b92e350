#pragma once
// The tamper-evident chain of talmo_pec.evidencia_pesagem.
//
// Rows of one workstation and server date form a chain in id order: each
// row keeps its place (posicao), the code of the row before it
// (codigo_anterior) and its own code, the HMAC-SHA256 of its content and of
// that previous code, keyed by the plant's key. The chain's head
// (talmo_pec.evidencia_pesagem_cadeia) names the last row and carries a
// code of its own. Anyone without the key who edits, inserts or deletes a
// row (in the database or in a backup) leaves a code that does not match,
// a gap in the places or a head that names another row; someone holding the
// key can rewrite a whole chain, and nothing here can tell.
//
// The key is a file outside the database, readable only by the user that
// runs the module: $TALMO_CHAVE_EVIDENCIA when set, else
// $XDG_CONFIG_HOME/talmo/chave-evidencia ($HOME/.config/... without it).
// It holds 64 hexadecimal digits (32 bytes). It is never logged, shown or
// written to the database.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace evidencia {

// --- The plant key -------------------------------------------------------
QString caminhoChave();
// The key in the file; throws db::Error (the path and what is wrong, never
// the content) when it is missing, unreadable, readable or writable by
// others, not the user's own, or not 64 hexadecimal digits.
QByteArray leChave(const QString& caminho = caminhoChave());
// The key at caminhoChave(), read once per path and process (the module's
// writers ask it for every row).
QByteArray chaveDaPlanta();
// Makes a new random key at caminho, readable and writable by its owner
// only (the folder is made when missing). Refuses to replace a file.
void criaChave(const QString& caminho = caminhoChave());

// --- Rows ----------------------------------------------------------------
struct Linha {
    qint64 id = 0;
    QVariant idPesagem;
    QString tabela, tipo;
    QVariant valor;
    QString origem, textoBruto, estacao, usuario;
    QDateTime dataHora;
    int posicao = 0;
    QString codigoAnterior, codigo;
    // A typed weight's reason (a code of the list, and free text) and the
    // user who authorised it.
    QString motivo, motivoTexto, autorizador;
};

// The bytes the code covers (every column but codigo), written so that no
// two different rows give the same bytes; the weight at four places.
QByteArray conteudo(const Linha& linha);
QString calculaCodigo(const QByteArray& chave, const Linha& linha);

// Writes the row (id, idPesagem... usuario filled by the caller) as the
// next of its chain, in the transaction open on db (or one of its own):
// takes the server's time, locks the chain's head (held until the
// transaction ends), fills dataHora, posicao, codigoAnterior and codigo,
// inserts the row and moves the head to it.
void grava(QSqlDatabase db, Linha& linha, const QByteArray& chave);

// --- Checking ------------------------------------------------------------
struct Falha {
    QString tabela; // "EVIDENCIA_PESAGEM", "EVIDENCIA_PESAGEM_CADEIA", "PESAGEM_GADO"...
    QString chave;  // the row's key, as text
    QString motivo; // in words
    QString cadeia; // the chain's key (chaveCadeia) for faults of a chain; empty for a weight
};

struct Verificacao {
    int cadeias = 0;
    int linhas = 0;    // evidence rows read
    int pesagens = 0;  // weighing rows compared with their evidence
    int semCodigo = 0; // rows no chain vouches for (written before the chain was kept)
    std::vector<Falha> falhas;
    bool integra() const { return falhas.empty() && semCodigo == 0; }
};

// Recomputes every chain of server dates de..ate (either null: no bound)
// and compares the weights stored in talmo_pec.pesagem_gado and
// lote_abate_pesagem with their last evidence rows. Only reads.
Verificacao verifica(QSqlDatabase db, const QByteArray& chave, const QDate& de = {}, const QDate& ate = {});

struct Selagem {
    int linhas = 0;   // rows given a code
    int cadeias = 0;  // chains started
    int deixadas = 0; // rows without a code left in chains already started (verify reports them)
};
// Starts a chain for every workstation and date whose rows have no code at
// all, in one transaction. A chain already started is never extended with
// old rows: that would hide a row inserted into it.
Selagem sela(QSqlDatabase db, const QByteArray& chave, const QDate& de = {}, const QDate& ate = {});

// The key of the chain of a workstation and date: "ESTACAO|AAAA-MM-DD".
QString chaveCadeia(const QString& estacao, const QDate& data);

// --- Reading back ----------------------------------------------------------
// The code a ticket prints for an evidence row: its id and the first eight
// characters of its code, "<id>-<XXXXXXXX>" (upper case).
QString codigoTicket(qint64 id, const QString& codigo);
struct CodigoTicket {
    qint64 id = 0;
    QString prefixo; // upper case
};
// Nothing when the text is not such a code (spaces and letter case aside).
std::optional<CodigoTicket> leCodigoTicket(const QString& texto);

// One row by its id; nothing when it does not exist.
std::optional<Linha> linha(QSqlDatabase db, qint64 id);
// The rows of one weighing ("PESAGEM_GADO" or "LOTE_ABATE_PESAGEM"), oldest first.
std::vector<Linha> linhasDaPesagem(QSqlDatabase db, const QString& tabela, const QVariant& idPesagem);
// The rows of one chain, in id order.
std::vector<Linha> linhasDaCadeia(QSqlDatabase db, const QString& estacao, const QDate& data);

// --- What one row stands for ---------------------------------------------
// The faults of the chain a row is in (its workstation and date) and of its
// weighing's stored weight; a row without a code is one fault itself.
// linhasCadeia, when given, receives how many rows that chain has.
std::vector<Falha> falhasDaLinha(QSqlDatabase db, const QByteArray& chave, const Linha& linha,
                                 int* linhasCadeia = nullptr);

// Everything a disputed weight is shown with: the evidence row (what was
// weighed, when, by whom, from which source, its raw text, a typed weight's
// reason and authoriser), every row of its weighing, and whether its chain
// and its weighing's stored weight still hold. prefixo is a ticket code's
// part after the id (empty when the row was not reached through a ticket).
// Only reads.
struct Conferencia {
    qint64 id = 0;
    std::optional<Linha> linha;   // nothing when the row is gone
    bool codigoConfere = true;    // the ticket's characters are still the row's code's
    std::vector<Linha> daPesagem; // the rows of its weighing, oldest first
    std::vector<Falha> falhas;    // of its chain and of the weighing's stored weight
    int linhasCadeia = 0;
    bool mantem() const { return linha && codigoConfere && falhas.empty(); }
};
Conferencia confere(QSqlDatabase db, const QByteArray& chave, qint64 id, const QString& prefixo = {});

} // namespace evidencia
