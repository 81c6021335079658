// The debug console's command registry: commands with their argument description and help, and
// the parsing and execution of a typed line.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    };

    // A later command of the same name replaces the earlier one.
    void Register(Command command);
    void Register(std::string name, std::string arguments, std::string help, Handler handler);
    bool Unregister(const std::string& name);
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
