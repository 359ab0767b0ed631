#pragma once
// Handles to one subscription (to an Event, or to the game's message bus). A `Connection` names
// the subscription and can end it; a `ScopedConnection` owns one and ends it when it goes out of
// scope, so a component holds handles instead of remembering what it subscribed to.
//
// Both are move-only: a subscription is ended at most once, whoever holds the handle last. Ending
// one whose source (the event, the bus) no longer exists does nothing. The source decides what
// ending means; an Event removes the most recently added delegate equal to the one subscribed.

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Connection {
public:
    using Releaser = std::function<void(void* source)>;

    Connection() = default;
    // `source` lives exactly as long as what was subscribed to; `release` receives its pointer.
    Connection(std::weak_ptr<void> source, Releaser release)
        : m_source(std::move(source)), m_release(std::move(release)) {}

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : m_source(std::exchange(other.m_source, {})), m_release(std::exchange(other.m_release, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            m_source = std::exchange(other.m_source, {});
            m_release = std::exchange(other.m_release, nullptr);
        }
        return *this;
    }

    // Holds a subscription not yet ended whose source still exists.
    explicit operator bool() const { return m_release && !m_source.expired(); }

    // Ends the subscription; later calls, and calls after the source is gone, do nothing.
    void Release() {
        Releaser release = std::exchange(m_release, nullptr);
        const std::shared_ptr<void> source = std::exchange(m_source, {}).lock();
        if (release && source) release(source.get());
    }

private:
    std::weak_ptr<void> m_source;
    Releaser m_release;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : m_connection(std::move(connection)) {}
    ~ScopedConnection() { m_connection.Release(); }

    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            m_connection.Release();
            m_connection = std::move(other.m_connection);
        }
        return *this;
    }
    // Ends the subscription held so far and takes `connection` in its place.
    ScopedConnection& operator=(Connection connection) {
        m_connection.Release();
        m_connection = std::move(connection);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(m_connection); }
    void Release() { m_connection.Release(); }

private:
    Connection m_connection;
};

}  // namespace engine
