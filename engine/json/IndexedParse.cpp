// The fast reader of JSON text: simdjson validates the text and indexes its tokens with the widest
// SIMD kernel of this processor (chosen at run time), then the document's nodes are laid out from
// its tape. Numbers and strings point into the document's own copy of the text, so numbers keep
// their texts as written; only strings with escapes are copied, unescaped.
#include <simdjson.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "engine/json/Value.hpp"

namespace engine::json {

namespace {
// Its buffers are kept for the thread's next text. A document uses it only while it parses; a tape
// holds it until the tape is dropped, and documents parsed meanwhile use a parser of their own.
thread_local simdjson::dom::parser t_Parser;
thread_local bool t_TapeHoldsParser = false;

// The tape counts a container's children in 24 bits; a full count means "this many or more".
constexpr std::size_t SATURATED_COUNT = 0xFFFFFF;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// A word at a time, with the usual test for a zero byte after turning backslashes into zeros. Words
// may reach past the string: the text is followed by its padding, so they stay inside the copy.
bool HasBackslash(const char* s, std::size_t n) {
    if constexpr (std::endian::native != std::endian::little) {
        return std::memchr(s, '\\', n) != nullptr;
    } else {
        constexpr std::uint64_t ONES = 0x0101010101010101u;
        constexpr std::uint64_t HIGHS = 0x8080808080808080u;
        for (std::size_t i = 0; i < n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, s + i, sizeof word);
            word ^= ONES * '\\';
            std::uint64_t zeros = (word - ONES) & ~word & HIGHS;
            // A false mark only ever lies above a true one, so the bytes past the end can be cut off.
            if (n - i < 8) zeros &= (std::uint64_t{1} << ((n - i) * 8)) - 1;
            if (zeros) return true;
        }
        return false;
    }
}
}  // namespace

// The index holds the position of every bracket, comma, colon and the first byte of every key and
// value, in text order. The text is valid, so which of them comes next is known without looking.
struct IndexedBuilder {
    Document& doc;
    const std::uint32_t* tokens;
    std::size_t tokenCount;
    std::uint32_t textLength;
    std::size_t maxDepth;
    std::size_t next = 0;

    std::uint32_t Take() { return tokens[next++]; }
    // Where the token just taken ends: before the next token, less the whitespace between.
    std::uint32_t End() const {
        std::uint32_t end = next < tokenCount ? tokens[next] : textLength;
        const char* text = doc.m_Text.data();
        while (IsSpace(text[end - 1])) --end;
        return end;
    }

    // A string without escapes is its source bytes, found from the text alone; the unescaped copy
    // is asked for only when there is a backslash.
    template <class Unescaped>
    void SetText(std::uint32_t quote, Unescaped unescaped, std::uint32_t& offset, std::uint32_t& length) {
        const char* raw = doc.m_Text.data() + quote + 1;
        const std::size_t rawLength = End() - quote - 2;
        if (!HasBackslash(raw, rawLength)) {
            offset = quote + 1;
            length = static_cast<std::uint32_t>(rawLength);
            return;
        }
        std::string_view text = unescaped();
        offset = static_cast<std::uint32_t>(doc.m_Text.size());
        length = static_cast<std::uint32_t>(text.size());
        doc.m_Text.append(text);
    }

    // Opens contiguous child slots for the container at `index`; returns the first.
    template <class Container>
    std::size_t OpenChildren(std::size_t index, Kind kind, const Container& container) {
        std::size_t count = container.size();
        if (count >= SATURATED_COUNT)
            count = static_cast<std::size_t>(std::distance(container.begin(), container.end()));
        auto& nodes = doc.m_Nodes;
        std::size_t first = nodes.size();
        nodes[index].kind = kind;
        nodes[index].first = static_cast<std::uint32_t>(first);
        nodes[index].length = static_cast<std::uint32_t>(count);
        nodes.resize(first + count);
        return first;
    }

    static bool HasHugeExponent(std::string_view number) {
        // A plain loop: find_first_of calls memchr on its set once per character.
        std::size_t e = 0;
        while (e < number.size() && (number[e] | 0x20) != 'e') ++e;
        if (e == number.size()) return false;
        std::size_t i = e + 1;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        while (i < number.size() && number[i] == '0') ++i;
        return number.size() - i > 8;
    }

    // Fills the node at `index` from `value`, whose first token was just taken at `at`; false when
    // the nesting is deeper than allowed.
    bool Fill(std::size_t index, simdjson::dom::element value, std::size_t depth, std::uint32_t at) {
        using simdjson::dom::element_type;
        switch (value.type()) {
            case element_type::ARRAY: {
                if (depth >= maxDepth) return false;
                simdjson::dom::array array;
                if (value.get_array().get(array) != simdjson::SUCCESS) return false;
                const std::size_t first = OpenChildren(index, Kind::Array, array);
                std::size_t child = first;
                for (simdjson::dom::element item : array) {
                    if (child != first) Take();  // ','
                    std::uint32_t start = Take();
                    if (!Fill(child++, item, depth + 1, start)) return false;
                }
                Take();  // ']'
                return true;
            }
            case element_type::OBJECT: {
                if (depth >= maxDepth) return false;
                simdjson::dom::object object;
                if (value.get_object().get(object) != simdjson::SUCCESS) return false;
                const std::size_t first = OpenChildren(index, Kind::Object, object);
                std::size_t child = first;
                for (auto member = object.begin(); member != object.end(); ++member) {
                    if (child != first) Take();  // ','
                    detail::Node& slot = doc.m_Nodes[child];
                    SetText(
                        Take(), [&] { return member.key(); }, slot.keyOffset, slot.keyLength);
                    Take();  // ':'
                    std::uint32_t start = Take();
                    if (!Fill(child++, member.value(), depth + 1, start)) return false;
                }
                Take();  // '}'
                return true;
            }
            case element_type::STRING: {
                detail::Node& node = doc.m_Nodes[index];
                node.kind = Kind::String;
                SetText(
                    at, [value] { return std::string_view(value.get_string().value_unsafe()); }, node.first,
                    node.length);
                return true;
            }
            case element_type::INT64:
            case element_type::UINT64:
            case element_type::DOUBLE: {
                detail::Node& node = doc.m_Nodes[index];
                node.kind = Kind::Number;
                node.first = at;
                node.length = End() - at;
                // The portable reader refuses exponents it cannot count; let it judge those.
                return !HasHugeExponent(std::string_view(doc.m_Text.data() + node.first, node.length));
            }
            case element_type::BOOL:
                doc.m_Nodes[index].kind = Kind::Bool;
                doc.m_Nodes[index].boolean = doc.m_Text[at] == 't';
                return true;
            case element_type::NULL_VALUE:
                doc.m_Nodes[index].kind = Kind::Null;
                return true;
        }
        return false;
    }
};

bool Document::ParseIndexed(std::string_view text, std::size_t maxDepth) {
    m_Nodes.clear();
    m_Stack.clear();
    m_Text.clear();
    // The reader loads whole blocks, so the copy carries padding past the end of the text.
    m_Text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    m_Text.append(text);
    m_Text.append(simdjson::SIMDJSON_PADDING, ' ');
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser& parser = t_TapeHoldsParser ? own.emplace() : t_Parser;
    simdjson::dom::element root;
    if (parser.parse(m_Text.data(), text.size(), false).get(root) != simdjson::SUCCESS) return false;
    const auto& index = *parser.implementation;
    // Every node starts at a token of its own, so the slots never move while they are filled.
    m_Nodes.reserve(index.n_structural_indexes + 1);
    m_Nodes.resize(1);
    IndexedBuilder builder{*this, index.structural_indexes.get(), index.n_structural_indexes,
                           static_cast<std::uint32_t>(text.size()), maxDepth};
    std::uint32_t start = builder.Take();
    if (!builder.Fill(0, root, 0, start)) return false;
    m_Root = 0;
    return true;
}

namespace detail {

struct Tape::Own {
    simdjson::dom::parser parser;
};

Tape::Tape() {
    if (t_TapeHoldsParser) m_Own = std::make_unique<Own>();
    else m_Shared = t_TapeHoldsParser = true;
}

Tape::~Tape() {
    if (m_Shared) t_TapeHoldsParser = false;
}

bool Tape::Parse(std::string_view text) {
    simdjson::dom::parser& parser = m_Shared ? t_Parser : m_Own->parser;
    simdjson::dom::element root;
    // The parser copies the text into its own padded buffer, kept for the next text.
    if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return false;
    m_Words = parser.doc.tape.get();
    m_Strings = reinterpret_cast<const char*>(parser.doc.string_buf.get());
    return true;
}

}  // namespace detail

}  // namespace engine::json
