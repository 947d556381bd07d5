#pragma once
// A dynamically typed value as it travels between client and server: scalars, text, bytes and
// 0-based arrays of further values, with an exact binary form in CBOR.
//
// CBOR form (RFC 8949, definite lengths only):
//   Empty     undefined (simple value 23)        Null      null (simple value 22)
//   Bool      false / true                       Int64     plain integer (major type 0 or 1)
//   UInt8     tag 55801 + unsigned integer       Int32     tag 55802 + integer
//   UInt32    tag 55803 + unsigned integer       DateTime  tag 55804 + float64 days since 1899-12-30
//   Double    float64                            String    text string (UTF-8)
//   Bytes     byte string                        Array     array of the element encodings
// The decoder accepts exactly this form (and float16/float32 for Double); anything else throws
// VariantError.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

class VariantError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds on what fromCbor accepts from an untrusted source.
struct VariantLimits {
    qsizetype maxBytes = 256LL * 1024 * 1024;   // size of the whole encoding
    int maxDepth = 32;                          // array nesting; a scalar at the top is depth 0
    qsizetype maxElements = 16 * 1024 * 1024;   // values of every level counted together
};

class Variant {
public:
    enum class Type : uint8_t { Empty, Null, Bool, UInt8, Int32, UInt32, Int64, Double, DateTime, String, Bytes, Array };

    Variant();  // Empty
    Variant(const QString& text);
    Variant(const char* utf8);
    // Numbers and booleans go through the named factories, so that a literal never lands in an
    // unintended kind (or in the const char* constructor).
    template <typename T>
        requires std::is_arithmetic_v<T>
    Variant(T) = delete;
    Variant(std::nullptr_t) = delete;

    static Variant null();
    static Variant fromBool(bool value);
    static Variant fromUInt8(uint8_t value);
    static Variant fromInt32(int32_t value);
    static Variant fromUInt32(uint32_t value);
    static Variant fromInt64(int64_t value);
    static Variant fromDouble(double value);
    static Variant fromDateTime(double daysSince18991230);
    static Variant fromDateTime(const QDateTime& value);  // local time; invalid -> day 0
    static Variant fromString(const QString& value);
    static Variant fromBytes(const QByteArray& value);
    static Variant array(qsizetype n);  // n Empty slots
    static Variant arrayOf(std::initializer_list<Variant> items);

    Type type() const { return m_type; }
    bool isEmpty() const { return m_type == Type::Empty; }
    bool isNull() const { return m_type == Type::Null; }
    bool isArray() const { return m_type == Type::Array; }

    // Conversions follow the usual variant rules: Empty reads as "" / 0 / false / day 0; numbers
    // and text convert both ways (Bool as "True"/"False", True as the number -1; text as a C-locale
    // number); a DateTime is its day number to the numeric conversions and "yyyy-MM-dd[ hh:mm:ss]"
    // as text; doubles round half to even into integers. Null, arrays, a value out of the target's
    // range and any other impossible conversion throw VariantError.
    QString toString() const;
    int32_t toInt() const;
    int64_t toInt64() const;
    bool toBool() const;
    double toDouble() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // Arrays, 0-based. A non-array has size 0; an index out of range throws VariantError.
    // Copies share the elements until one of them is changed.
    qsizetype size() const;
    const Variant& at(qsizetype i) const;
    Variant& operator[](qsizetype i);
    void append(Variant item);

    // Same type and same value; arrays element by element.
    bool operator==(const Variant& other) const;

    QByteArray toCbor() const;
    static Variant fromCbor(const QByteArray& bytes, const VariantLimits& limits = {});

    static const char* typeName(Type type);

private:
    using Items = std::vector<Variant>;

    explicit Variant(Type type) : m_type(type) {}
    Items& detachedItems();
    [[noreturn]] void cannotConvert(const char* target) const;

    // Integers of every width are held as int64_t, Double and DateTime as double; an array's
    // elements are shared between copies and copied before a change.
    using Value = std::variant<std::monostate, bool, int64_t, double, QString, QByteArray, std::shared_ptr<Items>>;

    Type m_type = Type::Empty;
    Value m_value;
};
