// The debug console's command registry: commands with their argument description and help, and
// the parsing and execution of a typed line.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The typed arguments of a command form: 32-bit integers, texts, or one of a fixed list of names
// (typed as a name or as its number).
enum class ArgKind { Int32, String, Choice };
struct ArgSpec {
    std::string name;
    ArgKind kind = ArgKind::String;
    std::vector<std::string> choices;  // Choice: the names, by number
};
class TypedArgs {
public:
    std::int32_t Int(std::size_t i) const { return std::get<std::int32_t>(m_Values.at(i)); }
    const std::string& Text(std::size_t i) const { return std::get<std::string>(m_Values.at(i)); }
    std::size_t Size() const { return m_Values.size(); }
    void Add(std::variant<std::int32_t, std::string> value) { m_Values.push_back(std::move(value)); }

private:
    std::vector<std::variant<std::int32_t, std::string>> m_Values;
};

struct CommandResult {
    bool ok = true;
    std::string output;
};

class Console {
public:
    using Handler = std::function<CommandResult(const std::vector<std::string>& args)>;
    struct Command {
        std::string name;
        std::string arguments;  // e.g. "<path|label> [seconds]"
        std::string help;
        Handler handler;
        // Typed forms: a line runs the first form whose argument count matches and whose arguments
        // parse; `handler` is then unused.
        struct Form {
            std::vector<ArgSpec> args;
            std::function<CommandResult(const TypedArgs&)> handler;
        };
        std::vector<Form> forms;
    };
    using TypedHandler = std::function<CommandResult(const TypedArgs&)>;

    // A later command of the same name replaces the earlier one.
    void Register(Command command);
    void Register(std::string name, std::string arguments, std::string help, Handler handler);
    // Adds a typed form to `name`; a form with the same argument kinds replaces the earlier one, an
    // untyped command of that name is replaced.
    void AddForm(const std::string& name, const std::string& help, std::vector<ArgSpec> args, TypedHandler handler);
    // Removes the name with every form and handler under it.
    bool Unregister(const std::string& name);
    // The console the run's prompt types into; it lives for the whole process.
    static Console& Main();
    // Parses one typed argument; false with the reason in `error`.
    static bool ParseArg(const ArgSpec& spec, const std::string& word, std::variant<std::int32_t, std::string>& out,
                         std::string& error);
    bool Has(const std::string& name) const { return m_Commands.count(name) > 0; }
    std::vector<std::string> Names() const;

    // Runs one line: the first word names the command, the rest are its arguments. An empty line
    // does nothing; "help" lists the commands (or explains one); an exception from a handler is a
    // failed result with its message.
    CommandResult Execute(std::string_view line) const;
    std::string Help() const;
    std::string Help(const std::string& name) const;

    // The longest line the console takes, in bytes; a longer one is refused whole.
    static constexpr std::size_t MAX_LINE_BYTES = 4096;
    // The most of a refused line that its refusal repeats, in bytes.
    static constexpr std::size_t ECHO_PREFIX_BYTES = 32;
    // One line read from a stream: `text` is the line without its newline, or for a line past
    // MAX_LINE_BYTES the refusal (the rest of that line is read and dropped, so memory stays flat).
    struct LineRead {
        enum class Kind { Line, TooLong, End } kind = Kind::End;
        std::string text;
    };
    static LineRead ReadLine(std::istream& in);
    // "the line is longer than 4096 bytes (it starts "...")": at most ECHO_PREFIX_BYTES of it, with
    // control characters and broken UTF-8 shown as replacement characters.
    static std::string RefuseLongLine(std::string_view line);

    // Splits at spaces; "double quotes" keep spaces inside, and a backslash escapes the next
    // character. Fails on an unterminated quote.
    static bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error);

private:
    std::map<std::string, Command> m_Commands;
};

}  // namespace engine
