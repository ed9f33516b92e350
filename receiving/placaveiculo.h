#pragma once
// Vehicle plates in their normal form, so that an old plate (ABC1234) and
// its Mercosul form (ABC1C34, the fifth character's digit 0-9 turned into
// the letter A-J) are the same vehicle, whatever the case, spaces or
// hyphens typed.
//
// Plate look-ups follow the company's placa_normalizada setting
// (talmo_pec.configuracao_empresa): off, plates compare as typed; on,
// through comparaPlaca below.
#include "db/core/sql.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace placa {

// The plate in upper case without spaces or hyphens, in its Mercosul form;
// nothing when the text is no plate (three letters, a digit, a letter or a
// digit, two digits).
std::optional<QString> normal(const QString& texto);
// The ways the plate may be stored once spaces and hyphens are taken out:
// its Mercosul form and, when it has one, its old form. Empty when the
// text is no plate.
QStringList formas(const QString& texto);

// A look-up statement comparing `coluna = :parametro` made to compare
// plates in their normal form, with its parameters; unchanged when
// normalizar is false. A text that is no plate then finds nothing.
struct Consulta {
    QString sql;
    db::Params params;
};
Consulta comparaPlaca(bool normalizar, const QString& sql, const QString& coluna, const QString& parametro,
                      db::Params params);

// Whether the company of the session compares plates in their normal form.
bool normalizaPlacas(QSqlDatabase db);

} // namespace placa
