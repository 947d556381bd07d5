#pragma once
// The one error type of the workbook writer and reader: a message that can be shown as it is.

#include <QString>
#include <stdexcept>

namespace xls {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace xls
