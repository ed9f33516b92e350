#pragma once
// Pieces of the small plants the screen tests build, each the same rows
// wherever it is used: the companies, the city the properties are in, the
// approved state and an approved purchase order. A test writes only the rows
// its cases are about.
#include "db/core/sql.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace planta {

// One row of the table, its columns named (table as "schema.table").
void insere(QSqlDatabase db, const QString& tabela, const db::Params& valores);

// Companies 1 "Frigorífico Um" and 2 "Frigorífico Dois".
void duasEmpresas(QSqlDatabase db);

// The state MS, its city 1 Campo Grande and CEP 79000000 there.
void campoGrande(QSqlDatabase db);

// The situation 'AP', "Aprovada".
void situacaoAprovada(QSqlDatabase db);

// A purchase order approved ('AP') for slaughter on abate, bought on
// 10/01/2024 by COMPRADOR through advisor entity 1, of that producer and
// property; mais adds or overrides columns (a carrier, weighing flags).
struct Ordem {
    int id = 0;
    int empresa = 1;
    int linha = 0;
    QVariant pecuarista;
    QVariant propriedade;
    QDate abate;
};
void ordemAprovada(QSqlDatabase db, const Ordem& o, const db::Params& mais = {});

// The session user's rights: whether it may not insert, not update (it may
// always delete).
void direitos(QSqlDatabase db, int noInsert, int noUpdate);

// The stored tare the weighing screens offer: the company's tara_armazenada
// on, and a stored tare of 7230 kg of the tractor plate cavalo (in its
// normal form, no trailers) weighed by OUTRO in PESAGEM_GADO 77, diasAtras
// days before the server's time, at its hour and minute. Gives that moment.
QDateTime taraArmazenada(QSqlDatabase db, int empresa, const QString& cavalo, int diasAtras);

// The cases over that stored tare, as a test's _data: its age (diasAtras),
// the answer to the offer (usa), the scale's tare (pesada), whether it is
// offered (oferecida) and the drift warning expected (aviso, its date as %1;
// empty when none).
void casosTaraArmazenada();

// What the tare button says in such a case, in order: the offer, when
// oferecida, then the warning, when there is one.
QStringList mensagensTaraArmazenada(const QDateTime& armazenada, bool oferecida, const QString& aviso);

// Each row of the statement, its columns' texts joined by ':', in order.
QStringList linhas(QSqlDatabase db, const QString& sql, const db::Params& params = {});

} // namespace planta
