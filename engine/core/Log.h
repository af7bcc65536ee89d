#pragma once
#include <functional>
#include <memory>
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
// A query that matches an entry marks it checked, in every capture that holds it, so a test
// can tell expected warnings from unexpected ones (Unchecked).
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
    int Count(LogLevel level, std::string_view text) const;
    // Contains, telling the failure reporter (the test framework) when the entry is missing.
    bool Expect(LogLevel level, std::string_view text) const;
    bool ExpectSubstring(LogLevel level, std::string_view part) const;
    // Forgets every entry; what was cleared counts as handled.
    void Clear();

    // Warning and error entries no query has matched yet.
    std::vector<LogEntry> Unchecked() const;
    std::string Describe() const;  // every entry, one a line, for failure messages

    using FailureReporter = std::function<void(const std::string& message)>;
    static void SetFailureReporter(FailureReporter reporter);

private:
    friend class Log;
    template <class Pred>
    int Mark(Pred pred) const;
    std::vector<LogEntry> entries_;
    std::vector<std::shared_ptr<bool>> checked_;  // shared with the other captures of one write
};

}  // namespace eng
