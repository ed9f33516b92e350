#pragma once
// Numbers as the plant's workstations write and read them: ',' is the
// decimal mark and '.' separates thousands.
#include "db/core/decimal.h"

#include <QString>
#include <optional>

namespace Rotinas {

constexpr QChar SeparadorDecimal = u',';
constexpr QChar SeparadorMilhar = u'.';

// A number typed in the workstation's format: blanks around it, an optional
// sign, digits with at most one decimal mark and an optional exponent.
// Thousands separators are not accepted. Nothing for anything else.
std::optional<Decimal> ConverteNumero(const QString& texto);

// Fixed decimals with thousands separators, after rounding to the given
// number of significant digits ("12.345,50").
QString FormataNumero(const Decimal& valor, int digitosSignificativos, int casasDecimais);

// A value through a display format mask ("#,##0.00", sections
// "positive;negative;zero"), as every display of the module formats it.
// Nothing when the mask cannot be applied (exponent masks).
std::optional<QString> FormataMascara(const QString& mascara, const Decimal& valor);

} // namespace Rotinas
