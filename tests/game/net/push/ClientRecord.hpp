// What a WebSocketClient reported, in order, for the tests of the push channel.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/net/push/WebSocketClient.hpp"

namespace testsupport {

// Turns the events of a WebSocketClient into plain vectors that a test can compare. Connection
// events share one list of short texts, while errors, binary data and text messages have lists of
// their own, so order is kept within a list but not between lists. The listeners hold a pointer to
// this record, so it must stay at one address while subscribed.
struct ClientRecord {
    // Records every event of `client` from now on, while this record lives.
    void Attach(game::WebSocketClient& client) {
        listeners.push_back(client.OnConnected.AddListener([this] { events.push_back("connected"); }));
        listeners.push_back(client.OnReconnecting.AddListener([this] { events.push_back("reconnecting"); }));
        listeners.push_back(client.OnReconnected.AddListener(
            [this](bool ok) { events.push_back(ok ? "reconnected" : "reconnect failed"); }));
        listeners.push_back(client.OnAutoReconnectFailed.AddListener([this] { events.push_back("gave up"); }));
        // The reason is recorded as its number, so value 2 gives "closed 2".
        listeners.push_back(client.OnClosed.AddListener(
            [this](game::CloseReason r) { events.push_back("closed " + std::to_string(static_cast<int>(r))); }));
        listeners.push_back(
            client.OnError.AddListener([this](const std::exception& e) { errors.push_back(e.what()); }));
        // A span only views the bytes, so they are copied to outlast the callback.
        listeners.push_back(client.OnDataReceived.AddListener(
            [this](std::span<const std::uint8_t> d) { data.emplace_back(d.begin(), d.end()); }));
        listeners.push_back(client.OnMessageReceived.AddListener([this](const std::string& t) { texts.push_back(t); }));
    }
    void ClearRecord() {
        listeners.clear();
        events.clear();
        errors.clear();
        data.clear();
        texts.clear();
    }

    std::vector<std::string> events;
    std::vector<std::string> errors;
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<std::string> texts;
    // Declared last and so destroyed first, before the vectors that the listeners write to.
    std::vector<engine::Subscription> listeners;
};

}  // namespace testsupport
