/*
 * Hands each written entry to every live LogCapture, then to one outlet: the sink if set,
 * otherwise stderr. The shared state sits in function-local statics, built on first use, so
 * logging works even during static initialisation. A capture registers itself on construction and
 * leaves on destruction. Its queries go through Mark, which flags the matches as checked, and
 * Unchecked later returns the warnings and errors that were not flagged.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogCapture::FailureReporter& Reporter() {
    static LogCapture::FailureReporter reporter;
    return reporter;
}
// Without a reporter, a failed expectation shows only in the returned bool.
void ReportFailure(const std::string& message) {
    if (Reporter()) Reporter()(message);
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "?";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    // One flag for this write, shared by all captures that receive it: a match in an inner capture
    // also counts as checked in the outer one.
    auto checked = std::make_shared<bool>(false);
    for (LogCapture* c : Captures()) {
        c->entries_.push_back(entry);
        c->checked_.push_back(checked);
    }
    // A sink receives entries even while captures are live, whereas the stderr echo falls silent
    // as soon as one exists.
    if (CurrentSink()) {
        CurrentSink()(entry);
    } else if (Echo() && Captures().empty()) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.text.c_str());
    }
}

// An empty sink brings back the stderr path, still subject to SetEcho.
void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetEcho(bool echoToStderr) { Echo() = echoToStderr; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removed by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Does not stop at the first match, because each matching entry needs its flag set. entries_ and
// checked_ run in parallel, index for index. It can be const since the flags live behind shared
// pointers.
template <class Pred>
int LogCapture::Mark(Pred pred) const {
    int n = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!pred(entries_[i])) continue;
        *checked_[i] = true;
        ++n;
    }
    return n;
}

// Asking is not free of effects: through Count, all matching entries become checked. If the same
// warning was written twice, one call covers both.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
bool LogCapture::ContainsSubstring(std::string_view part) const {
    return Mark([&](const LogEntry& e) { return e.text.find(part) != std::string::npos; }) > 0;
}
int LogCapture::Count(std::string_view text) const {
    return Mark([&](const LogEntry& e) { return e.text == text; });
}
int LogCapture::Count(LogLevel level) const {
    return Mark([&](const LogEntry& e) { return e.level == level; });
}
int LogCapture::Count(LogLevel level, std::string_view text) const {
    return Mark([&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool LogCapture::Expect(LogLevel level, std::string_view text) const {
    if (Contains(level, text)) return true;
    // Describe lists everything captured, checked or not, to show a near miss in wording or level.
    ReportFailure(std::string("expected the ") + LevelName(level) + " \"" + std::string(text) +
                  "\"; the log holds:\n" + Describe());
    return false;
}
bool LogCapture::ExpectSubstring(LogLevel level, std::string_view part) const {
    if (Mark([&](const LogEntry& e) { return e.level == level && e.text.find(part) != std::string::npos; }) > 0)
        return true;
    ReportFailure(std::string("expected a ") + LevelName(level) + " containing \"" + std::string(part) +
                  "\"; the log holds:\n" + Describe());
    return false;
}

void LogCapture::SetFailureReporter(FailureReporter reporter) { Reporter() = std::move(reporter); }

void LogCapture::Clear() {
    // The flags are set before they are dropped because outer captures share them and would
    // otherwise still report these entries as unchecked.
    for (auto& c : checked_) *c = true;
    entries_.clear();
    checked_.clear();
}

std::vector<LogEntry> LogCapture::Unchecked() const {
    std::vector<LogEntry> out;
    // Info entries are never reported, and reading the list marks nothing.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].level != LogLevel::Info && !*checked_[i]) out.push_back(entries_[i]);
    return out;
}

std::string LogCapture::Describe() const {
    std::string out;
    for (const LogEntry& e : entries_) out += std::string("  [") + LevelName(e.level) + "] " + e.text + "\n";
    return out.empty() ? "  (nothing)\n" : out;
}

}  // namespace eng
