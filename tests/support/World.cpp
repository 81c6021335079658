#include "tests/support/World.hpp"

#include <filesystem>
#include <mutex>

#include "engine/core/Application.hpp"

namespace testsupport {

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    int id = 0;
};

LogCapture::LogCapture() : m_Impl(std::make_shared<Impl>()) {
    m_Impl->id = engine::Log::AddCallback([impl = m_Impl](engine::LogType t, const std::string& m, const std::string&) {
        std::lock_guard lock(impl->mutex);
        impl->entries.push_back({t, m});
    });
}

LogCapture::~LogCapture() { engine::Log::RemoveCallback(m_Impl->id); }

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->entries;
}

int LogCapture::Count(engine::LogType type) const {
    std::lock_guard lock(m_Impl->mutex);
    int n = 0;
    for (auto& e : m_Impl->entries) n += e.type == type;
    return n;
}

int LogCapture::ErrorCount() const { return Count(engine::LogType::Error) + Count(engine::LogType::Exception); }

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(m_Impl->mutex);
    for (auto& e : m_Impl->entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->entries.clear();
}

void WorldTest::SetUp() {
    engine::Engine::Reset(engine::EngineOptions{.manualClock = true, .echoLog = false});
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("gametest-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::string name = dir.filename().string();
    for (char& c : name)
        if (c == '/') c = '_';
    dir = dir.parent_path() / name;
    std::filesystem::create_directories(dir);
    m_DataPath = dir.string();
    engine::Application::SetPersistentDataPath(m_DataPath);
    log.Clear();
}

void WorldTest::TearDown() {
    engine::Engine::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_DataPath, ec);
}

void WorldTest::SetWallClock(std::int64_t unixSeconds) {
    engine::Clock::SetUtcNow(std::chrono::system_clock::from_time_t(static_cast<std::time_t>(unixSeconds)));
}

void WorldTest::SetTimeZone(int minutesEastOfUtc) { engine::Clock::SetLocalOffsetMinutes(minutesEastOfUtc); }

}  // namespace testsupport
