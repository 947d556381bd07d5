/*
 * Keeps the text twice: as UTF-8 for what(), as QString for text().
 */
#include "platform/rpc/Error.h"

namespace rpc {

Error::Error(ErrorKind kind, const QString& text)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text)
{
}

} // namespace rpc
