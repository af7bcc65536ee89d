/*
 * Keeps one process-wide state: the current language, a phrase table per language and the
 * listeners. SetLanguage and Load both end in Change, which announces only a real difference. Get
 * tries the current language, then the default one, and its token form fills placeholders in the
 * text found. Load can only restore a language that Prefs already holds, so Prefs has to be opened
 * before it.
 */
#include "engine/platform/Localization.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace eng {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::string language = Localization::kDefaultLanguage;
    std::map<std::string, Table, std::less<>> tables;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
    int nextId = 1;
};

// Built on first use, so callers need not care about the order of static initialisation.
State& S() {
    static State s;
    return s;
}

// The pointer leads into the table itself, so use or copy it before tables are changed or reset.
const std::string* Find(std::string_view language, std::string_view key) {
    const auto& tables = S().tables;
    auto t = tables.find(language);
    if (t == tables.end()) return nullptr;
    auto p = t->second.find(key);
    return p == t->second.end() ? nullptr : &p->second;
}

// Walks a copy because a listener that adds or removes entries would invalidate iteration over the
// live vector. The copy also keeps a function alive while it removes itself. A listener added
// meanwhile is not called for this change.
void Announce(const std::string& language) {
    // Listeners may add or remove listeners; those removed meanwhile are skipped.
    const auto snapshot = S().listeners;
    for (const auto& [id, fn] : snapshot) {
        const auto& live = S().listeners;
        const bool stillThere =
            std::any_of(live.begin(), live.end(), [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere && fn) fn(language);
    }
}

void Change(std::string_view name) {
    // Also ends the recursion when a listener sets the language that is already current.
    if (S().language == name) return;
    S().language = std::string(name);
    const std::string copy = S().language;  // a listener may change the language again
    Announce(copy);
}

}  // namespace

const std::string& Localization::CurrentLanguage() { return S().language; }

void Localization::SetLanguage(std::string_view name) {
    if (name.empty()) {
        Log::Warning("Refused an empty language name");
        return;
    }
    // Stored even when the language stays the same, so an explicit choice of the default is
    // remembered too. The file itself is written when Prefs is saved or closed.
    Prefs::SetString(kPrefsKey, name);
    Change(name);
}

void Localization::Load() {
    const std::string stored = Prefs::GetString(kPrefsKey);
    if (!stored.empty()) Change(stored);
}

int Localization::AddListener(std::function<void(const std::string&)> listener) {
    const int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

bool Localization::RemoveListener(int id) {
    auto& l = S().listeners;
    auto it = std::find_if(l.begin(), l.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == l.end()) return false;
    l.erase(it);
    return true;
}

void Localization::AddTable(std::string_view language, const std::map<std::string, std::string>& phrases) {
    auto& tables = S().tables;
    auto t = tables.find(language);
    if (t == tables.end()) t = tables.emplace(std::string(language), Table{}).first;
    for (const auto& [key, text] : phrases) t->second.insert_or_assign(key, text);
}

std::string Localization::Get(std::string_view key) {
    if (const std::string* text = Find(S().language, key)) return *text;
    if (const std::string* text = Find(kDefaultLanguage, key)) return *text;
    return std::string(key);
}

std::string Localization::Get(std::string_view key, const std::map<std::string, std::string>& tokens) {
    const std::string text = Get(key);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t brace = text.find('{', i);
        if (brace == std::string::npos) break;
        const size_t close = text.find('}', brace + 1);
        if (close == std::string::npos) break;
        // The innermost "{" before the "}" starts the token, so "{{name}" keeps its first brace.
        const size_t start = text.rfind('{', close);
        // In "Hi {{name}!" brace is 3, close 9 and start 4: "Hi {" is copied, "name" is looked up
        // and i becomes 10. The search back from close finds at least brace, so start is never
        // below i.
        out.append(text, i, start - i);
        auto it = tokens.find(text.substr(start + 1, close - start - 1));
        if (it != tokens.end())
            out += it->second;
        else
            out.append(text, start, close - start + 1);
        i = close + 1;
    }
    // Copies the rest, including a "{" that is never closed.
    out.append(text, i, std::string::npos);
    return out;
}

void Localization::Reset() {
    const int nextId = S().nextId;  // ids stay unique across resets
    S() = State{};
    S().nextId = nextId;
}

}  // namespace eng
