#pragma once
// The weighbridge file: an outside weighing program writes the weight into
// a small text file (the configuration's arquivo_balancao); the weighing
// screens take characters 4 to 9 of its first line as the weight and delete
// the file, so each file gives one weight.
//
// The path comes from configuration, so the file is handled with care: only
// a regular file is accepted (no directory, link, device or pipe), of at
// most TamanhoMaximoArquivoBalanca bytes, opened read-only; it is deleted
// only once its weight was read, and a file that is refused or does not
// hold a weight is left where it is.
#include "db/core/decimal.h"

#include <QString>
#include <optional>

namespace Rotinas {

constexpr qint64 TamanhoMaximoArquivoBalanca = 4096;

struct LeituraArquivoBalanca {
    Decimal peso;
    QString linha; // the first line, as read (the weight's evidence)
};

// The weight of the file at caminho, the file then deleted; nothing (the
// file kept) when it is missing, refused, unreadable, without a weight in
// characters 4 to 9 of its first line, or cannot be deleted (it would give
// the same weight again). motivo, when given, says why, for the log.
std::optional<LeituraArquivoBalanca> LeArquivoBalanca(const QString& caminho, QString* motivo = nullptr);

// The screens' reading: on any failure the warning "Problemas com a
// balança! Verifique ou tente novamente!", then the silent abort.
LeituraArquivoBalanca LeArquivoBalancaOuAvisa(const QString& caminho);

} // namespace Rotinas
