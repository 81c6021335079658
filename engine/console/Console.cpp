/*
 * Turns a typed line into a call of a registered handler. ReadLine takes a bounded line from a
 * stream; Execute checks it, splits it with Tokenize and looks up the first word. A command with
 * typed forms gets its words converted by ParseArg, one without gets them as plain strings.
 * Refused lines and standard exceptions from handlers come back as a CommandResult with ok false.
 * The command map has no lock, so registering and executing must not overlap between threads.
 */
#include "engine/console/Console.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <istream>

#include "engine/text/Utf.hpp"

namespace engine {

namespace {
constexpr const char* HELP_LINE = "help [command] - lists the commands or explains one";

// A line is text a person typed: valid UTF-8 without control characters (a tab counts as a space).
std::string CheckLine(std::string_view line) {
    // Read as unsigned char, because with a signed char the bytes of a multi-byte character would
    // be negative and pass for control characters.
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", c);
            return std::string("the line holds a control character (") + code + ")";
        }
    // The message counts bytes from 1, hence the added one.
    if (auto bad = text::FindInvalidUtf8(line))
        return "the line is not valid UTF-8 (at byte " + std::to_string(*bad + 1) + ")";
    return {};
}
// At most ECHO_PREFIX_BYTES of `text`, cut at a character boundary, safe to print on a terminal.
std::string EchoPrefix(std::string_view text) {
    std::size_t n = std::min(text.size(), Console::ECHO_PREFIX_BYTES);
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. With a three-byte character at offsets 31 to 33, text[32] is a continuation and
    // n drops from 32 to 31, leaving the whole character out.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::string prefix = text::SanitizeUtf8(text.substr(0, n));
    // Runs after the UTF-8 repair and replaces tabs too, so an echoed prefix stays on one line.
    for (char& c : prefix)
        if ((static_cast<unsigned char>(c) < 0x20) || c == 0x7f) c = '?';
    return prefix;
}
}  // namespace

std::string Console::RefuseLongLine(std::string_view line) {
    return "the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes (it starts \"" + EchoPrefix(line) +
           "\")";
}

Console::LineRead Console::ReadLine(std::istream& in) {
    LineRead read;
    std::string line;
    bool tooLong = false;
    // Reads the stream buffer directly, byte by byte, which is why the end-of-file bit has to be
    // set by hand below.
    for (std::streambuf* buf = in.rdbuf();;) {
        const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // Nothing was read before the end, so the kind stays End. A last line without a
            // newline is still returned as a line, and the next call reports End.
            if (line.empty() && !tooLong) return read;
            break;
        }
        if (c == '\n') break;
        // Past the bound only the prefix that a refusal repeats is kept.
        if (line.size() <= MAX_LINE_BYTES) line += static_cast<char>(c);
        else tooLong = true;
    }
    // The buffer may hold one byte more than the limit: a line of exactly 4097 bytes fits in it
    // without setting the flag in the loop and is caught here.
    if (line.size() > MAX_LINE_BYTES) tooLong = true;
    read.kind = tooLong ? LineRead::Kind::TooLong : LineRead::Kind::Line;
    read.text = tooLong ? RefuseLongLine(line) : std::move(line);
    return read;
}

void Console::Register(Command command) {
    std::string name = command.name;
    m_Commands[name] = std::move(command);
}

void Console::Register(std::string name, std::string arguments, std::string help, Handler handler) {
    Register(Command{std::move(name), std::move(arguments), std::move(help), std::move(handler), {}});
}

Console& Console::Main() {
    static Console* console = new Console();  // never destroyed: components may unregister at exit
    return *console;
}

namespace {
const char* ConsoleArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int32: return "int";
        case ArgKind::String: return "text";
        case ArgKind::Choice: return "choice";
    }
    return "";
}
// Describes one form for help and error texts: an int "id" and a choice "mode" of off and on give
// "<id:int> <mode:off|on>". A form without arguments gives "-", so the result is never empty.
std::string ConsoleFormLine(const std::vector<ArgSpec>& args) {
    std::string line;
    for (const ArgSpec& a : args) {
        if (!line.empty()) line += ' ';
        line += "<" + a.name + ":";
        if (a.kind == ArgKind::Choice) {
            for (std::size_t i = 0; i < a.choices.size(); ++i) line += (i ? "|" : "") + a.choices[i];
        } else {
            line += ConsoleArgKindName(a.kind);
        }
        line += ">";
    }
    return line.empty() ? "-" : line;
}
}  // namespace

bool Console::ParseArg(const ArgSpec& spec, const std::string& word, std::variant<std::int32_t, std::string>& out,
                       std::string& error) {
    if (spec.kind == ArgKind::String) {
        out = word;
        return true;
    }
    // Names are tried before numbers, so a choice whose name is itself a number is matched by
    // name. With the choices off and on, "on" and "1" both give 1, while "2" fails the range check
    // further down.
    if (spec.kind == ArgKind::Choice)
        for (std::size_t i = 0; i < spec.choices.size(); ++i)
            if (spec.choices[i] == word) {
                out = static_cast<std::int32_t>(i);
                return true;
            }
    // Reached by integers and by choices whose word matched no name.
    std::int32_t value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // std::from_chars accepts a minus sign but no plus sign, so "+5" needs its sign skipped.
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole word must be used up: "12x" stops early, a lone "+" leaves no digits, and
    // 2147483648 is reported as out of range.
    if (first == last || ec != std::errc() || end != last) {
        error = spec.name + " is no 32-bit integer: " + EchoPrefix(word);
        if (spec.kind == ArgKind::Choice) error = spec.name + " is none of " + ConsoleFormLine({spec}) + ": " + EchoPrefix(word);
        return false;
    }
    if (spec.kind == ArgKind::Choice && (value < 0 || static_cast<std::size_t>(value) >= spec.choices.size())) {
        error = spec.name + " is none of " + ConsoleFormLine({spec}) + ": " + EchoPrefix(word);
        return false;
    }
    out = value;
    return true;
}

// Forms are told apart by the number and kinds of their arguments, not by argument names or choice
// lists, so two forms taking a single choice replace one another. The help text is stored with the
// first form; later forms of the same command leave it as it was.
void Console::AddForm(const std::string& name, const std::string& help, std::vector<ArgSpec> args,
                      TypedHandler handler) {
    Command& c = m_Commands[name];
    // An entry without forms is either new or an untyped command; both start afresh, which drops
    // an old untyped handler.
    if (c.forms.empty()) c = Command{name, {}, help, {}, {}};
    auto sameKinds = [&](const Command::Form& f) {
        if (f.args.size() != args.size()) return false;
        for (std::size_t i = 0; i < args.size(); ++i)
            if (f.args[i].kind != args[i].kind) return false;
        return true;
    };
    auto it = std::find_if(c.forms.begin(), c.forms.end(), sameKinds);
    // Replaced in place, so the form keeps its turn in the order in which Execute tries them.
    if (it != c.forms.end()) *it = Command::Form{std::move(args), std::move(handler)};
    else c.forms.push_back(Command::Form{std::move(args), std::move(handler)});
    // Rebuilt from the whole list because a replaced form may have other names or choices. Two
    // forms read like "<id:int> | <name:text>".
    c.arguments.clear();
    for (const Command::Form& f : c.forms) c.arguments += (c.arguments.empty() ? "" : " | ") + ConsoleFormLine(f.args);
}

bool Console::Unregister(const std::string& name) { return m_Commands.erase(name) > 0; }

std::vector<std::string> Console::Names() const {
    std::vector<std::string> out;
    for (auto& [name, c] : m_Commands) out.push_back(name);
    return out;
}

bool Console::Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::string current;
    bool inToken = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A backslash also escapes inside quotes. As the last character of the line it has nothing
        // to escape and is kept as text.
        if (c == '\\' && i + 1 < line.size()) {
            current += line[++i];
            inToken = true;
        } else if (c == '"') {
            quoted = !quoted;
            // Opening a quote already starts a word, so "" yields an empty argument. Quotes may
            // also sit inside a word: a"b c"d becomes the single word ab cd.
            inToken = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inToken) out.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is emptied before the next word.
            current.clear();
            inToken = false;
        } else {
            current += c;
            inToken = true;
        }
    }
    if (quoted) {
        error = "unterminated quote";
        return false;
    }
    if (inToken) out.push_back(std::move(current));
    return true;
}

std::string Console::Help(const std::string& name) const {
    auto it = m_Commands.find(name);
    // A registered command called help takes precedence; the built-in line stands in when there is
    // none.
    if (it == m_Commands.end() && name == "help") return HELP_LINE;
    if (it == m_Commands.end()) return "unknown command: " + name + " (type help)";
    const Command& c = it->second;
    std::string line = c.name;
    if (!c.arguments.empty()) line += " " + c.arguments;
    return line + " - " + c.help;
}

std::string Console::Help() const {
    std::string out = HELP_LINE;
    for (auto& [name, c] : m_Commands) {
        out += '\n';
        out += Help(name);
    }
    return out;
}

CommandResult Console::Execute(std::string_view line) const {
    // Must come before CheckLine, which would refuse the carriage return as a control character.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a line typed on a CRLF terminal
    if (line.size() > MAX_LINE_BYTES) return {false, RefuseLongLine(line)};
    if (std::string problem = CheckLine(line); !problem.empty()) return {false, problem};
    std::vector<std::string> words;
    std::string error;
    if (!Tokenize(line, words, error)) return {false, error};
    if (words.empty()) return {true, {}};
    // A separate copy, since the word is erased next and the name is still needed for messages
    // after a handler may have removed its command.
    std::string name = words.front();
    words.erase(words.begin());
    if (name == "help" && !m_Commands.count("help")) {
        if (words.empty()) return {true, Help()};
        return {m_Commands.count(words.front()) > 0 || words.front() == "help", Help(words.front())};
    }
    auto it = m_Commands.find(name);
    if (it == m_Commands.end()) return {false, "unknown command: " + EchoPrefix(name) + " (type help)"};
    try {
        if (!it->second.forms.empty()) {
            // Forms are tried in order and the first one that parses runs. If some had the right
            // argument count but none parsed, the first such form's error is reported; if no count
            // matched, the answer lists the accepted forms.
            std::string firstError;
            for (const Command::Form& form : it->second.forms) {
                if (form.args.size() != words.size()) continue;
                TypedArgs typed;
                std::string argError;
                bool parsed = true;
                for (std::size_t i = 0; i < words.size() && parsed; ++i) {
                    std::variant<std::int32_t, std::string> value;
                    parsed = ParseArg(form.args[i], words[i], value, argError);
                    if (parsed) typed.Add(std::move(value));
                }
                if (!parsed) {
                    if (firstError.empty()) firstError = argError;
                    continue;
                }
                // A copy: the handler may unregister or replace its own command.
                TypedHandler handler = form.handler;
                return handler(typed);
            }
            if (!firstError.empty()) return {false, name + ": " + firstError};
            return {false, name + " takes " + it->second.arguments};
        }
        // A copy: the handler may unregister or replace its own command.
        Handler handler = it->second.handler;
        return handler(words);
    } catch (const std::exception& e) {
        return {false, name + " failed: " + e.what()};
    }
}

}  // namespace engine
