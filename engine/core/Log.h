#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine log. Texts are the game's own; tests capture and assert them.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Where entries go besides captures; stderr by default, silenced when null.
    using Sink = std::function<void(const LogEntry&)>;
    static void SetSink(Sink sink);
    static void SetEcho(bool echoToStderr);
};

// Collects every entry written while it lives (nested captures all see them).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text) const;                  // exact text, any level
    bool Contains(LogLevel level, std::string_view text) const;  // exact text and level
    bool ContainsSubstring(std::string_view part) const;
    int Count(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace eng
