#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// The current language and the phrase tables. The language is a name
// ("English", "Indonesian"); it is kept in Prefs under "eng.language".
// Main thread only.
class Localization {
public:
    static constexpr const char* kDefaultLanguage = "English";
    static constexpr const char* kPrefsKey = "eng.language";

    static const std::string& CurrentLanguage();
    // Stores the name in Prefs and, when the language changes, tells the
    // listeners. An empty name is refused with a warning.
    static void SetLanguage(std::string_view name);
    // Takes the language stored in Prefs; without one the current language stays.
    static void Load();

    // Listeners get the new language's name. Ids are positive and never reused.
    static int AddListener(std::function<void(const std::string&)> listener);
    static bool RemoveListener(int id);

    // Adds phrases to a language's table; a key already there is replaced.
    static void AddTable(std::string_view language, const std::map<std::string, std::string>& phrases);
    // The current language's text, else the English text, else the key itself.
    static std::string Get(std::string_view key);
    // Get, then every "{name}" whose name is in tokens is replaced by its value.
    // Replaced text is not scanned again, and unknown tokens stay as written.
    static std::string Get(std::string_view key, const std::map<std::string, std::string>& tokens);

    // Back to English with no tables and no listeners (tests, restarts).
    static void Reset();
};

}  // namespace eng
