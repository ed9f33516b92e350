#pragma once
// How the plant database's values read, written once: an empty text is a
// null, and an integer column may come back as a Decimal.
#include "db/core/decimal.h"

#include <QVariant>

namespace db {

// Null, invalid, or an empty text: the plant database keeps no empty texts.
inline bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// Null, or a text of nothing but spaces: what a screen takes for a box left
// empty (a text padded by a fixed-width column reads as blank too).
inline bool isBlank(const QVariant& v) { return isNullValue(v) || v.toString().trimmed().isEmpty(); }

// A value of one of the integer types the drivers and QVariant give.
inline bool isIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

// A whole number read on either backend: a Decimal is truncated towards
// zero, a null is 0, anything else converts as QVariant does (a text that
// is not a number gives 0).
inline qint64 toInt64(const QVariant& v)
{
    if (isNullValue(v))
        return 0;
    if (isDecimal(v))
        return v.value<Decimal>().toLongLong();
    return v.toLongLong();
}

} // namespace db
