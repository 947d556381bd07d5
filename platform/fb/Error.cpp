/*
 * Stores the message and both engine codes of a failure.
 */
#include "platform/fb/Error.h"

namespace fb {

Error::Error(const std::string& text, int sqlCode, intptr_t gdsCode)
    : std::runtime_error(text), m_sqlCode(sqlCode), m_gdsCode(gdsCode)
{
}

} // namespace fb
