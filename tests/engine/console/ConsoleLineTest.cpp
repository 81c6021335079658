// The console's bound on the length of a line: reading, refusing and what a refusal repeats.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/console/Console.hpp"

using engine::Console;
using Kind = Console::LineRead::Kind;

namespace {

// Collects the reads up to the end of the input. The End record itself is left out, so an empty
// input gives an empty list; refused lines stay in, with their kind.
std::vector<Console::LineRead> ReadAll(const std::string& input) {
    std::istringstream in(input);
    std::vector<Console::LineRead> out;
    for (Console::LineRead r = Console::ReadLine(in); r.kind != Kind::End; r = Console::ReadLine(in))
        out.push_back(std::move(r));
    return out;
}

}  // namespace

TEST(ConsoleLineTest, LinesUpToTheBoundArriveWholeAndLongerOnesAreRefusedAlone) {
    const std::string atBound(Console::MAX_LINE_BYTES, 'a');
    const std::string overBound(Console::MAX_LINE_BYTES + 1, 'b');
    struct Case {
        const char* name;
        std::string input;
        std::vector<Kind> kinds;
        // Shorter than kinds when a line is refused: the case with one line over the bound has two
        // kinds but only one text.
        std::vector<std::string> lines;  // the texts of the lines read whole
    };
    const std::vector<Case> cases{
        {"two lines", "screen\nquit\n", {Kind::Line, Kind::Line}, {"screen", "quit"}},
        {"last line without a newline", "wait 1\nquit", {Kind::Line, Kind::Line}, {"wait 1", "quit"}},
        {"empty line", "\n", {Kind::Line}, {""}},
        {"exactly the bound", atBound + "\n", {Kind::Line}, {atBound}},
        {"one byte over, then a line", overBound + "\nscreen\n", {Kind::TooLong, Kind::Line}, {"screen"}},
        {"over the bound at the end", "help\n" + overBound, {Kind::Line, Kind::TooLong}, {"help"}},
        {"nothing", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Console::LineRead> read = ReadAll(c.input);
        ASSERT_EQ(read.size(), c.kinds.size());
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].kind, c.kinds[i]);
            if (read[i].kind == Kind::Line) lines.push_back(read[i].text);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ConsoleLineTest, ARefusalRepeatsOnlyAShortSafePrefix) {
    // Ten million bytes in one line: the refusal stays short, and so does what was kept of the line.
    const std::string huge = "tap " + std::string(10'000'000, 'x');
    // Getting "quit" as the second read shows that the rest of the long line was skipped up to its
    // newline and not taken for further commands.
    std::vector<Console::LineRead> read = ReadAll(huge + "\nquit\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].kind, Kind::TooLong);
    // "tap " takes 4 bytes of the prefix, which leaves ECHO_PREFIX_BYTES - 4 for the filler.
    EXPECT_EQ(read[0].text, "the line is longer than 4096 bytes (it starts \"tap " +
                                std::string(Console::ECHO_PREFIX_BYTES - 4, 'x') + "\")");
    EXPECT_EQ(read[1].text, "quit");

    struct Case {
        const char* name;
        std::string line;
        std::string prefix;
    };
    const std::string chinese = "张三";  // three bytes a character: the cut falls inside one
    // Grows by 6 bytes at a time until it reaches at least 3 bytes past the echo limit, so the cut
    // falls among the three-byte characters and not in the filler after them.
    std::string many;
    while (many.size() < Console::ECHO_PREFIX_BYTES + 3) many += chinese;
    // The escape byte becomes one question mark, so the first six bytes stay six and the filler
    // gets the rest. In the second case the cut moves back to byte 30, the end of the tenth whole
    // character.
    const std::vector<Case> cases{
        {"control characters", "a\x1b[2Jb" + std::string(Console::MAX_LINE_BYTES, 'c'),
         "a?[2Jb" + std::string(Console::ECHO_PREFIX_BYTES - 6, 'c')},
        {"cut before a split character", many + std::string(Console::MAX_LINE_BYTES, 'c'), many.substr(0, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Console::RefuseLongLine(c.line),
                  "the line is longer than 4096 bytes (it starts \"" + c.prefix + "\")");
    }
}

TEST(ConsoleLineTest, ExecuteRefusesALongLineWithoutRunningIt) {
    Console console;
    int runs = 0;
    console.Register("echo", "<text>", "repeats the text", [&](const std::vector<std::string>& args) {
        ++runs;
        return engine::CommandResult{true, args.empty() ? "" : args[0]};
    });
    // Five bytes for the command and its space put this line at MAX_LINE_BYTES + 5. The accepted
    // line further down takes those 5 off its argument and lands exactly on the bound.
    const std::string line = "echo " + std::string(Console::MAX_LINE_BYTES, 'y');
    engine::CommandResult r = console.Execute(line);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(runs, 0);
    EXPECT_LE(r.output.size(), 100u) << r.output;
    EXPECT_TRUE(console.Execute("echo " + std::string(Console::MAX_LINE_BYTES - 5, 'y')).ok);
    EXPECT_EQ(runs, 1);

    // This line is within the bound, so it gets as far as the command lookup; the unknown name is
    // still cut to the prefix before it is repeated.
    engine::CommandResult unknown = console.Execute(std::string(Console::MAX_LINE_BYTES, 'z'));
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.output, "unknown command: " + std::string(Console::ECHO_PREFIX_BYTES, 'z') + " (type help)");
}
