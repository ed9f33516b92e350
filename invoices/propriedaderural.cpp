/*
 * Sets up a lookup box whose search is limited to one producer, asked for through a callback when
 * the search needs its parameters, not when the box is set up.
 */
#include "invoices/propriedaderural.h"

#include "db/core/values.h"
#include "forms/base/lookupfield.h"

namespace propriedade {

void pesquisaDoProdutor(TLookupField& campo, std::function<QVariant()> entidade)
{
    campo.setSearchSql(QStringLiteral(
        "SELECT id_propriedade_rural AS \"Propriedade Rural\", inscricao_produtor AS \"Inscrição Produtor\",\n"
        "       cep AS \"Cep\", cnpj_propriedade AS \"CNPJ\", endereco || ' ' || numero AS \"Endereço\",\n"
        "       telefone AS \"Telefone\"\n"
        "  FROM talmo_pec.propriedade_rural\n"
        " WHERE id_entidade = :ID_ENTIDADE"));
    // Columns count from 1 in the SELECT order: 1 is the property's id, 2 the producer's
    // registration.
    campo.setResultField(1);
    campo.setDefaultField(2);
    campo.setDefaultOperator(3); // "Contendo"
    campo.setSearchParamsLookup([entidade = std::move(entidade)] {
        const QVariant e = entidade ? entidade() : QVariant();
        // A blank entity becomes a null typed as a 64-bit integer; comparing id_entidade with null
        // matches no row, so the list comes out empty.
        return QVariantMap{{QStringLiteral("ID_ENTIDADE"),
                            db::isBlank(e) ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(db::toInt64(e))}};
    });
}

} // namespace propriedade
