#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// One name or reference of the content that does not resolve.
struct ContentProblem {
    std::string file;   // relative to the content root, "scenes/Home.scene.json"
    std::string field;  // where in the file: object, component and field, or row and column
    std::string message;
    std::string ToString() const { return file + ": " + field + ": " + message; }
};

// Reads every settings file, scene, template, data asset and table of a content folder and
// checks every name the game looks up by text: component types and fields, references,
// bundles, templates, assets, layers, tags, sorting layers, sounds, music, objective ids,
// item ids, dialogue names and methods bound by name; and that every text the player
// reads is there in English and in Indonesian. Needs no running game: it reads files.
class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path contentRoot);

    std::vector<ContentProblem> Validate();

    // The scenes the game's code loads by name.
    static const std::vector<std::string>& ScenesTheGameLoads();

private:
    using json = nlohmann::json;
    struct FileContext;

    void ReadSettings();
    void IndexBundles();
    void IndexNames(const std::string& bundle, const std::filesystem::path& file, const json& j);
    void CheckCodeNames();
    void CheckTreeFile(const std::string& rel, const json& j, bool isTemplate);
    void CheckDataAsset(const std::string& rel, const json& j);
    void CheckController(const std::string& rel, const json& j);
    void CheckDialogueScript(const std::string& rel, const std::string& text);
    void CheckCharacterLookup(const std::string& rel, const std::string& text);
    void CheckStory(const std::string& rel, const json& j);
    void CheckSequence(const std::string& rel, const json& j);
    void CheckSpeechLines(const std::string& rel, const std::string& text);
    void CheckLanguages(FileContext& ctx, const json& object, const std::string& where);
    void CheckFields(FileContext& ctx, const std::string& typeName, const json& fields, const std::string& where);
    void CheckValue(FileContext& ctx, const std::string& key, const json& v, const std::string& where);
    void CheckNamedField(FileContext& ctx, const std::string& key, const json& v, const json* owner,
                         const std::string& where);
    void CheckCall(FileContext& ctx, const json& call, const std::string& where);
    void CheckRef(FileContext& ctx, const json& ref, const std::string& where);
    void CheckAssetRef(FileContext& ctx, const std::string& path, const std::string& where);
    void CheckObjective(FileContext& ctx, const std::string& id, const std::string& where);
    void CheckSound(FileContext& ctx, const std::string& name, const std::string& where);
    void CheckMusic(FileContext& ctx, const std::string& name, const std::string& where);
    void CheckBundleAsset(FileContext& ctx, const std::string& bundle, const std::string& asset,
                          const std::string& where, bool mustBeTemplate);
    void Report(const std::string& file, const std::string& field, const std::string& message);

    bool HasBundle(const std::string& bundle) const { return assets_.count(bundle) != 0; }
    bool HasAsset(const std::string& bundle, const std::string& asset) const;
    bool HasTemplate(const std::string& bundle, const std::string& asset) const;
    bool IsReportableObjective(const std::string& id) const;

    std::filesystem::path root_;
    std::vector<ContentProblem> problems_;
    std::set<std::string> layers_, tags_, sortingLayers_;
    std::map<std::string, std::set<std::string>> assets_;     // bundle -> asset names
    std::map<std::string, std::set<std::string>> templates_;  // bundle -> template names
    std::set<std::string> sounds_;                            // AudioData names
    std::set<int> itemIds_, characterIds_;
    std::set<std::string> questIds_, objectives_, videos_;
    std::map<std::string, std::set<std::string>> atlasSprites_;  // atlas asset name -> sprite names
    std::set<std::string> lookupCharacters_;
};

}  // namespace game
