/*
 * Reads two settings tables into plain structs, starting from the members' defaults and
 * overwriting one only where the database holds a value. A list per table ties a column to the
 * member it fills; le asks colunas which of those columns the table has, selects just them for one
 * key and runs the matching setter on each value found. The settings themselves are not kept, so a
 * changed row is seen at the next call, while the list of columns is remembered for the life of
 * the process and shared between threads under a mutex.
 */
#include "db/routines/configuracao.h"

#include "db/core/engine.h"
#include "db/core/sql.h"
#include "db/core/values.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <functional>
#include <vector>

namespace configuracao {

namespace {

// One column and the setter that puts its value into a T. le does not call the setter for NULL, so
// it need not handle it.
template <class T> struct Ajuste {
    const char* coluna;
    std::function<void(T&, const QVariant&)> poe;
};

// Despite its name it fills a bool: 0 gives false, and 1 or 2 both give true.
template <class T> Ajuste<T> inteiro(const char* coluna, bool T::*membro)
{
    return {coluna, [membro](T& t, const QVariant& v) { t.*membro = db::toInt64(v) != 0; }};
}

template <class T> Ajuste<T> numero(const char* coluna, int T::*membro)
{
    return {coluna, [membro](T& t, const QVariant& v) { t.*membro = int(db::toInt64(v)); }};
}

// Trimmed so that a code stored with padding still compares equal to the same code without it.
template <class T> Ajuste<T> texto(const char* coluna, QString T::*membro)
{
    return {coluna, [membro](T& t, const QVariant& v) { t.*membro = v.toString().trimmed(); }};
}

// A value that does not parse as a Decimal leaves the member at its default instead of turning it
// into zero.
template <class T> Ajuste<T> decimal(const char* coluna, Decimal T::*membro)
{
    return {coluna, [membro](T& t, const QVariant& v) {
                if (const auto d = Decimal::fromVariant(v))
                    t.*membro = *d;
            }};
}

const std::vector<Ajuste<Empresa>>& ajustesEmpresa()
{
    static const std::vector<Ajuste<Empresa>> a{
        inteiro("gta_campos", &Empresa::gtaCampos),
        inteiro("painel_descanso", &Empresa::painelDescanso),
        numero("descanso_minimo_horas", &Empresa::descansoMinimoHoras),
        numero("descanso_reduzido_horas", &Empresa::descansoReduzidoHoras),
        numero("viagem_curta_horas", &Empresa::viagemCurtaHoras),
        numero("descanso_maximo_horas", &Empresa::descansoMaximoHoras),
        inteiro("motivo_viagem", &Empresa::motivoViagem),
        numero("motivo_viagem_horas", &Empresa::motivoViagemHoras),
        inteiro("evidencia_encadeada", &Empresa::evidenciaEncadeada),
        inteiro("placa_normalizada", &Empresa::placaNormalizada),
        inteiro("ticket_codigo", &Empresa::ticketCodigo),
        texto("estabelecimento_gta", &Empresa::estabelecimentoGta),
        numero("regra_gta_especie", &Empresa::checklistEspecie),
        numero("regra_gta_finalidade", &Empresa::checklistFinalidade),
        numero("regra_gta_destino", &Empresa::checklistDestino),
        numero("regra_gta_validade", &Empresa::checklistValidade),
        numero("regra_gta_origem", &Empresa::checklistOrigem),
        numero("regra_gta_cabecas", &Empresa::checklistCabecas),
        numero("regra_gta_autenticidade", &Empresa::checklistAutenticidade),
        inteiro("peso_digitado_autorizado", &Empresa::pesoDigitadoAutorizado),
        inteiro("tara_armazenada", &Empresa::taraArmazenada),
        numero("tara_validade_dias", &Empresa::taraValidadeDias),
        numero("tara_divisoes", &Empresa::taraDivisoes),
        inteiro("integracao_gta", &Empresa::integracaoGta),
    };
    return a;
}

const std::vector<Ajuste<Estacao>>& ajustesEstacao()
{
    static const std::vector<Ajuste<Estacao>> a{
        decimal("divisao_balanca", &Estacao::divisaoBalanca),
        inteiro("zero_entre_veiculos", &Estacao::zeroEntreVeiculos),
        numero("zero_divisoes", &Estacao::zeroDivisoes),
    };
    return a;
}

// The columns of the list the table has: asked of the catalogue once per
// database and table, so a database older than a setting still reads.
template <class T> QStringList colunas(QSqlDatabase db, const QString& tabela, const std::vector<Ajuste<T>>& ajustes)
{
    // The lock covers the lookup and the insert but not the catalogue queries between them; two
    // threads may both ask, and then store the same list. A column added while the process runs is
    // not selected until it restarts.
    static QMutex mutex;
    static QHash<QString, QStringList> conhecidas;
    const QString chave = db.connectionName() + QLatin1Char('|') + db.databaseName() + QLatin1Char('|') + tabela;
    {
        QMutexLocker lock(&mutex);
        const auto it = conhecidas.constFind(chave);
        if (it != conhecidas.constEnd())
            return *it;
    }
    QStringList out;
    for (const auto& a : ajustes)
        if (db::engine(db).hasColumn(db, tabela, QString::fromLatin1(a.coluna)))
            out << QString::fromLatin1(a.coluna);
    QMutexLocker lock(&mutex);
    conhecidas.insert(chave, out);
    return out;
}

template <class T>
T le(QSqlDatabase db, const QString& tabela, const QString& colunaChave, const QVariant& chave,
     const std::vector<Ajuste<T>>& ajustes)
{
    T t;
    const QStringList cols = colunas(db, tabela, ajustes);
    if (cols.isEmpty())
        return t;
    // Only the key is bound. The table and column names go into the text, so they must come from
    // the constants in this file.
    db::Query q(db,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :CHAVE")
                    .arg(cols.join(QStringLiteral(", ")), tabela, colunaChave));
    q.exec({{QStringLiteral("CHAVE"), chave}});
    if (!q.next())
        return t;
    // The value index follows cols, not ajustes, so the setter is looked up by column name: with a
    // column missing, the two lists no longer line up.
    for (int i = 0; i < cols.size(); ++i) {
        const QVariant v = q.value(i);
        if (db::isNullValue(v))
            continue;
        for (const auto& a : ajustes)
            if (cols[i] == QLatin1String(a.coluna))
                a.poe(t, v);
    }
    return t;
}

} // namespace

Empresa daEmpresa(QSqlDatabase db, int codigoEmpresa)
{
    return le(db, QStringLiteral("talmo_pec.configuracao_empresa"), QStringLiteral("codigo_empresa"), codigoEmpresa,
              ajustesEmpresa());
}

Estacao daEstacao(QSqlDatabase db, const QString& estacao)
{
    return le(db, QStringLiteral("talmo_pec.configuracao_estacao"), QStringLiteral("estacao"), estacao,
              ajustesEstacao());
}

} // namespace configuracao
