#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Key-value preference store of the player: ints, floats and strings under
// text keys. One store is live at a time; until Open is called (and after
// Close) it lives in memory only.
//
// The file is a JSON object {"key": value}: ints are JSON integers, floats
// JSON numbers with a fraction or exponent ("1.0"), strings JSON strings.
// Writes stay in memory until Save or Close; Save replaces the file atomically.
class Prefs {
public:
    // Closes the current store (saving it), then loads the file when present.
    // An unreadable file is moved aside (".bad", ".bad.1", ...) and the store
    // starts empty, with a warning; that is the one case that returns false.
    static bool Open(const std::filesystem::path& file);
    // Saves unsaved changes, then falls back to an empty in-memory store.
    static void Close();
    static bool IsOpen();
    // The open store started empty because its file was unreadable (and set aside).
    static bool WasRebuilt();
    static std::filesystem::path FilePath();

    // Reading a key stored with another type gives the default.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // JSON has no NaN or infinity, so such values are refused with a warning.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store to its file now. False when no file is open or the write failed.
    static bool Save();
};

}  // namespace eng
