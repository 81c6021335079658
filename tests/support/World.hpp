// Test fixture: a fresh engine world with a hand-driven clock, a seeded random source and a log capture.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace testsupport {

// Collects log lines; thread-safe because the log may call back from any thread.
class LogCapture {
public:
    struct Entry {
        engine::LogType type;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // Lines of the given type (Error and Exception count as errors for ErrorCount).
    int Count(engine::LogType type) const;
    int ErrorCount() const;
    bool Contains(const std::string& fragment) const;
    void Clear();

private:
    struct Impl;
    // Shared with the log callback: a line logged on another thread may still be delivered to
    // a copy of the callback after this capture is gone.
    std::shared_ptr<Impl> m_Impl;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps `frames` frames of `dt` seconds of unscaled time each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine::Engine::StepFrames(frames, dt); }
    // Steps frames of `dt` until `seconds` have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f) { engine::Engine::RunFor(seconds, dt); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10, float dt = 1.0f / 60.0f) {
        return engine::Engine::RunUntil(done, maxSeconds, dt);
    }
    void SetTimeScale(float s) { engine::Time::SetTimeScale(s); }
    // Wall clock in UTC, as seconds since 1970, and the device's time zone in minutes east of UTC.
    void SetWallClock(std::int64_t unixSeconds);
    void SetTimeZone(int minutesEastOfUtc);
    // A temporary folder used as the persistent data path, removed after the test.
    const std::string& DataPath() const { return m_DataPath; }

    std::mt19937 rng{12345};
    LogCapture log;

private:
    std::string m_DataPath;
};

}  // namespace testsupport
