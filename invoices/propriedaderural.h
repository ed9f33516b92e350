#pragma once
// The search of one producer's rural properties, behind the property box of
// the receipt and of the producer invoice.
#include <QVariant>
#include <functional>

class TLookupField;

namespace propriedade {

// Makes the box's search list the rural properties of the producer whose
// entity `entidade` gives when the search opens (bound, so none while there
// is no producer), searched by "Inscrição Produtor" with "Contendo"; the
// property's id is the code chosen.
void pesquisaDoProdutor(TLookupField& campo, std::function<QVariant()> entidade);

} // namespace propriedade
