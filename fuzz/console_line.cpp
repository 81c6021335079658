// Arbitrary typed lines for the debug console: a line runs, is refused with a reason or fails
// cleanly; split words quoted again split back to the same words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/Console.hpp"

namespace {
// Unlike assert, this still stops the process in a build with NDEBUG, and the fuzzer reports the
// abort as a crash.
void Require(bool ok) {
    if (!ok) std::abort();
}

// One console serves all inputs, so its commands are registered once. They cover a success, a
// refusal and a throwing handler.
engine::Console& TheConsole() {
    static engine::Console console = [] {
        engine::Console c;
        c.Register("echo", "[words...]", "Writes its words.", [](const std::vector<std::string>& args) {
            std::string out;
            for (const auto& a : args) out += a + " ";
            return engine::CommandResult{true, out};
        });
        c.Register("count", "<number>", "Parses a number.", [](const std::vector<std::string>& args) {
            if (args.empty()) return engine::CommandResult{false, "missing number"};
            // std::stoi throws on "abc" and on 99999999999, so Execute has to turn handler
            // exceptions into results; nothing here catches them.
            return engine::CommandResult{true, std::to_string(std::stoi(args[0]))};
        });
        c.Register("fail", "", "Throws.", [](const std::vector<std::string>&) -> engine::CommandResult {
            throw std::runtime_error("handler failed");
        });
        return c;
    }();
    return console;
}

// Escapes quotes and backslashes, so a"b becomes "a\"b". An empty word becomes "" and still counts
// as a word.
std::string Quote(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    engine::CommandResult result = TheConsole().Execute(line);
    // Only failures need text: echo without words succeeds with empty output.
    if (!result.ok) Require(!result.output.empty());

    std::vector<std::string> words;
    std::string error;
    if (!engine::Console::Tokenize(line, words, error)) {
        Require(!error.empty());
        return 0;
    }
    std::string quoted;
    for (const auto& w : words) quoted += Quote(w) + " ";
    std::vector<std::string> again;
    // The quoted form must always split, whatever bytes the words hold, and the comparison below
    // also catches lost, merged or reordered words.
    Require(engine::Console::Tokenize(quoted, again, error));
    Require(again == words);
    return 0;
}
