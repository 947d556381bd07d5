#pragma once
// The one exception type of the database layer.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace fb {

// A failure reported by the engine, or a misuse of this layer (then both codes are 0).
// what() holds every message line of the engine's status vector, joined with "\n", followed by a
// line "SQLCODE: <n>, GDS code: <n>". Callers recognise failures by substrings of it
// ("PRIMARY or UNIQUE KEY", "FOREIGN KEY", a constraint's or a table's name).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text, int sqlCode = 0, intptr_t gdsCode = 0);

    // The engine's SQLCODE (e.g. -803 for a duplicate key), 0 when not from the engine.
    int sqlCode() const { return m_sqlCode; }
    // The first GDS error code of the status vector (e.g. 335544665), 0 when not from the engine.
    intptr_t gdsCode() const { return m_gdsCode; }

private:
    int m_sqlCode;
    intptr_t m_gdsCode;
};

} // namespace fb
