/*
 * Defines the comparison of data sections, which nest through their own details list.
 */
#include "platform/report/Template.h"

namespace report {

bool DataSection::operator==(const DataSection& other) const = default;

} // namespace report
