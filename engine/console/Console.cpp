#include "engine/console/Console.hpp"

#include <cstdio>
#include <exception>

#include "engine/text/Utf.hpp"

namespace engine {

namespace {
constexpr const char* HELP_LINE = "help [command] - lists the commands or explains one";

// A line is text a person typed: valid UTF-8 without control characters (a tab counts as a space).
std::string CheckLine(std::string_view line) {
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t') || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", c);
            return std::string("the line holds a control character (") + code + ")";
        }
    if (auto bad = text::FindInvalidUtf8(line))
        return "the line is not valid UTF-8 (at byte " + std::to_string(*bad + 1) + ")";
    return {};
}
}  // namespace

void Console::Register(Command command) {
    std::string name = command.name;
    m_Commands[name] = std::move(command);
}

void Console::Register(std::string name, std::string arguments, std::string help, Handler handler) {
    Register(Command{std::move(name), std::move(arguments), std::move(help), std::move(handler)});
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
        if (c == '\\' && i + 1 < line.size()) {
            current += line[++i];
            inToken = true;
        } else if (c == '"') {
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inToken) out.push_back(std::move(current));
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
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a line typed on a CRLF terminal
    if (std::string problem = CheckLine(line); !problem.empty()) return {false, problem};
    std::vector<std::string> words;
    std::string error;
    if (!Tokenize(line, words, error)) return {false, error};
    if (words.empty()) return {true, {}};
    std::string name = words.front();
    words.erase(words.begin());
    if (name == "help" && !m_Commands.count("help")) {
        if (words.empty()) return {true, Help()};
        return {m_Commands.count(words.front()) > 0 || words.front() == "help", Help(words.front())};
    }
    auto it = m_Commands.find(name);
    if (it == m_Commands.end()) return {false, "unknown command: " + name + " (type help)"};
    try {
        // A copy: the handler may unregister or replace its own command.
        Handler handler = it->second.handler;
        return handler(words);
    } catch (const std::exception& e) {
        return {false, name + " failed: " + e.what()};
    }
}

}  // namespace engine
