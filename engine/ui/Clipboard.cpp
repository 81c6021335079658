/*
 * Holds one text and a count of writes for the whole process, both guarded by one mutex so that
 * they change together.
 */
#include "engine/ui/Clipboard.hpp"

#include <mutex>

namespace engine {
namespace {
std::mutex s_ClipboardMutex;
std::string s_ClipboardText;
int s_ClipboardCopies = 0;
}  // namespace

void Clipboard::SetText(std::string_view text) {
    std::lock_guard lock(s_ClipboardMutex);
    s_ClipboardText.assign(text);
    ++s_ClipboardCopies;
}

std::string Clipboard::GetText() {
    std::lock_guard lock(s_ClipboardMutex);
    // The copy is made under the lock, so later writes cannot touch it.
    return s_ClipboardText;
}

int Clipboard::CopyCount() {
    std::lock_guard lock(s_ClipboardMutex);
    return s_ClipboardCopies;
}

void Clipboard::Reset() {
    std::lock_guard lock(s_ClipboardMutex);
    s_ClipboardText.clear();
    s_ClipboardCopies = 0;
}

}  // namespace engine
