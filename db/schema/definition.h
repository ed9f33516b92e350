#pragma once
// Internal: the text that describes the plant database (definition.cpp).
#include <vector>

namespace schema::detail {

const std::vector<const char*>& definitionTexts();

} // namespace schema::detail
