// JSON as read and written: a parsed document that keeps number texts, the view of one value,
// the writer of JSON text, the read context that names the path of a failure, and the options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

class TypeBinder;

struct Options {
    bool indented = false;               // writing: two-space indentation instead of compact text
    bool includeIgnored = false;         // members marked Ignore are read and written all the same
    const TypeBinder* binder = nullptr;  // names allowed under "$type"; none: any "$type" is refused
    std::size_t maxDepth = 64;           // deepest nesting accepted, so hostile input cannot exhaust the stack
};

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

const char* KindName(Kind kind);

namespace detail {
// One value of a document; children of a container are contiguous in the document's node list.
struct Node {
    std::uint32_t first = 0;      // text offset (string, number) or index of the first child
    std::uint32_t length = 0;     // text length or number of children
    std::uint32_t keyOffset = 0;  // key of a member of an object
    std::uint32_t keyLength = 0;
    Kind kind = Kind::Null;
    bool boolean = false;
};
}  // namespace detail

namespace detail {
// A text as simdjson's tape: one 64-bit word per value (two for a number), its kind in the top byte,
// strings unescaped in a buffer of their own. Like Document::Lease, a tape nested inside another
// read gets a parser of its own.
class Tape {
public:
    Tape();
    ~Tape();
    Tape(const Tape&) = delete;
    Tape& operator=(const Tape&) = delete;
    // False when simdjson refuses the text; the node reader then has the last word on it.
    bool Parse(std::string_view text);
    const std::uint64_t* Words() const { return m_Words; }
    const char* Strings() const { return m_Strings; }

private:
    struct Own;
    std::unique_ptr<Own> m_Own;
    bool m_Shared = false;
    const std::uint64_t* m_Words = nullptr;
    const char* m_Strings = nullptr;
};
}  // namespace detail

// A read-only view of one value; valid while its Document lives.
class Value {
public:
    Kind GetKind() const { return m_Node->kind; }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }
    bool AsBool() const { return m_Node->boolean; }
    // The unescaped content of a string, or a number's text as written.
    std::string_view Text() const { return {m_Text + m_Node->first, m_Node->length}; }
    // Elements of an array or members of an object.
    std::size_t Size() const { return IsArray() || IsObject() ? m_Node->length : 0; }
    Value operator[](std::size_t i) const { return Value(m_Nodes + m_Node->first + i, m_Nodes, m_Text); }
    // The key of a value that is a member of an object.
    std::string_view Key() const { return {m_Text + m_Node->keyOffset, m_Node->keyLength}; }
    // The first member with this key, for an object.
    std::optional<Value> Find(std::string_view key) const;

private:
    friend class Document;
    Value(const detail::Node* node, const detail::Node* nodes, const char* text)
        : m_Node(node), m_Nodes(nodes), m_Text(text) {}

    const detail::Node* m_Node;
    const detail::Node* m_Nodes;
    const char* m_Text;
};

// Finds the members of one object, fastest when they are asked for in the order they were written.
class MemberFinder {
public:
    explicit MemberFinder(Value object) : m_Object(object), m_Size(object.Size()) {}
    std::optional<Value> Find(std::string_view key) {
        for (std::size_t k = 0; k < m_Size; ++k) {
            std::size_t i = m_Next + k < m_Size ? m_Next + k : m_Next + k - m_Size;
            Value member = m_Object[i];
            if (member.Key() == key) {
                m_Next = i + 1;
                return member;
            }
        }
        return std::nullopt;
    }

private:
    Value m_Object;
    std::size_t m_Size;
    std::size_t m_Next = 0;
};

// A whole parsed JSON text.
class Document {
public:
    // Parses `text`; on failure returns false and describes the fault in `error`. The text is
    // validated and indexed with SIMD first; what that reader refuses (numbers beyond 64 bits or
    // double range, faults) is read again by the portable reader, which also words the errors.
    bool Parse(std::string_view text, std::size_t maxDepth, std::string& error);
    // The portable reader alone: the same document or the same error as Parse.
    bool ParsePortable(std::string_view text, std::size_t maxDepth, std::string& error);
    // Valid after a successful Parse.
    Value Root() const { return Value(&m_Nodes[m_Root], m_Nodes.data(), m_Text.data()); }

    // A document of this thread whose buffers outlive the read, so repeated reads do not allocate
    // them again; a read nested inside another gets a fresh one.
    class Lease;

private:
    friend struct DocumentBuilder;
    friend struct IndexedBuilder;
    bool ParseIndexed(std::string_view text, std::size_t maxDepth);

    std::vector<detail::Node> m_Nodes;
    std::vector<detail::Node> m_Stack;  // open containers and their children while parsing
    std::string m_Text;                 // unescaped strings, keys and number texts
    std::size_t m_Root = 0;
};

class Document::Lease {
public:
    Lease();
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Document& Get() { return *m_Document; }

private:
    Document* m_Document;
    std::optional<Document> m_Own;
};

// Appends JSON text to a string. Keys and values are written in call order.
class Writer {
public:
    Writer(std::string& out, const Options& options);
    const Options& GetOptions() const { return m_Options; }
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Float(float value);    // shortest text that reads back to the same float; non-finite as "NaN", "Infinity"
    void Double(double value);  // likewise for double
    void String(std::string_view value);
    void Number(std::string_view text);  // a number's text, which the caller has made valid JSON
    void BeginObject();
    void Key(std::string_view key);
    void EndObject();
    void BeginArray();
    void EndArray();

private:
    void Separate();
    void NewLine();

    std::string& m_Out;
    const Options& m_Options;
    int m_Depth = 0;
    bool m_First = true;      // nothing written yet in the current container
    bool m_AfterKey = false;  // the next value belongs to the key just written
};

// The state of one read: its options and the first failure, with the path to the failed value.
class Reader {
public:
    explicit Reader(const Options& options) : m_Options(options) {}
    const Options& GetOptions() const { return m_Options; }
    // Records the failure of the value being read; returns false so callers can `return r.Fail(...)`.
    bool Fail(std::string message);
    // Fail("expected <what>, got <kind>")
    bool Expected(std::string_view what, Kind got);
    // Called while a failure unwinds: the failed value lay under this key or index. Return false.
    bool AtKey(std::string_view key);
    bool AtIndex(std::size_t index);
    // "characterDatas[3].level: expected integer"
    std::string Error() const;

private:
    const Options& m_Options;
    std::string m_Message;
    std::vector<std::string> m_Path;  // innermost segment first
};

// Writes a parsed value again, number texts exactly as they were read (a 30-digit integer or
// "1e400" stays what it was), so JSON passed through keeps what no double could hold.
void CopyValue(Writer& w, Value v);
// The compact JSON text of a parsed value, numbers as read.
std::string ValueText(Value v);

enum class NumberStatus { Ok, NotANumber, OutOfRange };

// Exact conversions of number texts; an integer text may carry a zero fraction or an exponent ("1e3").
NumberStatus ParseInteger(std::string_view text, std::int64_t& out);
NumberStatus ParseInteger(std::string_view text, std::uint64_t& out);
// Decimal text to the nearest float, so the shortest text of a float reads back bit for bit.
NumberStatus ParseFloat(std::string_view text, float& out);
NumberStatus ParseDouble(std::string_view text, double& out);

}  // namespace engine::json
