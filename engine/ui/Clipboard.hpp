// The system clipboard. Headless: one text buffer for the process; tests read what was copied.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    static void SetText(std::string_view text);
    static std::string GetText();
    static int CopyCount();  // texts written since start or the last Reset
    static void Reset();
};

}  // namespace engine
