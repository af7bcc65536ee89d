/*
 * Checks the game's content folder and returns a list of problems, going on after each one.
 * Validate first reads the layers and tags from the settings and indexes the names that bundle
 * files define; the checks come afterwards, because a file may refer to a name defined in a file
 * read later. Scenes, templates and data assets share one path: CheckFields tests the field names,
 * CheckNamedField looks up texts and ids by their key, and CheckValue goes down into nested
 * values, references and bound calls. Tables, animators and sequences have checks of their own.
 * Findings are collected through Report.
 */
#include "game/core/ContentValidator.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/assets/AssetBundle.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/CSVReader.h"

namespace game {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Used both to pick the scene files and to build a scene's path: "Home" becomes
// "scenes/Home.scene.json".
const char* const kScenesSuffix = ".scene.json";

// The length is tested first because the subtraction is unsigned: for a text shorter than the
// suffix it would wrap to a huge position.
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// rfind with position 0 can match at the very start alone, so the rest of the text is not
// searched.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// An unopened file gives nullopt and an empty file gives an empty text, so callers can tell the
// two apart. Binary mode keeps the line ends as they are stored.
std::optional<std::string> ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Files of a folder and its sub-folders in name order, skipping hidden ones.
std::vector<fs::path> FilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception, and an error on the way ends the walk with the files found so far.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind('.', 0) == 0) {
            // Skipping the entry alone would still let the iterator go into a hidden folder; this
            // call keeps it out.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) out.push_back(it->path());
    }
    // The order of a directory walk is unspecified. Sorting makes the problems come out in the
    // same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

// A key that is absent, a value that is not a text and an empty text all read as "". find returns
// end() on a value that is not an object, so list entries of any kind may be passed in.
std::string Str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The digits after a prefix ("Tutorial 12" -> true for "Tutorial ").
bool IsNumberAfter(const std::string& id, std::string_view prefix) {
    // The equal-length test matters because all_of is true for an empty range: without it,
    // "Tutorial " with no digits would pass as a number.
    if (!StartsWith(id, prefix) || id.size() == prefix.size()) return false;
    return std::all_of(id.begin() + static_cast<long>(prefix.size()), id.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Objective ids accepted without any content file that reports them. An id the code starts or
// stops reporting has to be added or removed here by hand.
const std::set<std::string>& FixedObjectives() {
    static const std::set<std::string> ids = {"Sell Abyssal Item", "Upgrade Equipment", "Upgrade Equipment Milestone",
                                              "Level Up Radoro Vud", "Knight Rank", "S Rank", "S Rank Forest",
                                              "Clear Story"};
    return ids;
}

// Object keys of a scene entry that are not component types.
bool IsObjectKey(const std::string& k) {
    // The overrides of a template instance mix these keys with component types. A key not listed
    // here is taken for a component name and reported when no such component is registered.
    return k == "name" || k == "tag" || k == "layer" || k == "active" || k == "position" || k == "rotation" ||
           k == "scale";
}

// Null for a name that is not registered and also for a registered type that is not a component,
// so callers report both as an unknown component type.
const eng::TypeInfo* ComponentType(const std::string& name) {
    const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(name);
    return t && t->isComponent ? t : nullptr;
}

}  // namespace

// What the checks of one file share: its name and, for scenes and templates, its objects.
struct ContentValidator::FileContext {
    std::string rel;
    // Set for data assets, which have no object list. CheckRef then refuses an object reference
    // outright instead of reporting an id that cannot be found.
    bool dataAsset = false;
    // The JSON text keeps kinds apart: the number 5 and the text "5" are different ids. The
    // pointers lead into the parsed document, which has to outlive this context and stay
    // unchanged.
    std::map<std::string, const json*> objects;            // id (as JSON text) -> entry
    std::map<std::string, std::vector<const json*>> kids;  // parent id -> entries
};

// Just stores the folder; the disk is read when Validate runs.
ContentValidator::ContentValidator(fs::path contentRoot) : root_(std::move(contentRoot)) {}

// CheckCodeNames reports each of these that has no scene file. The names are written without
// folder or suffix.
const std::vector<std::string>& ContentValidator::ScenesTheGameLoads() {
    static const std::vector<std::string> scenes = {"Title Screen",  "Home",             "Scene 03",   "Equipment",
                                                    "Armor Upgrade", "Familiar Upgrade", "Knight Arena"};
    return scenes;
}

void ContentValidator::Report(const std::string& file, const std::string& field, const std::string& message) {
    problems_.push_back({file, field, message});
}

// An unknown bundle and an unknown asset both give false. CheckBundleAsset tests the bundle first
// so that its message can tell them apart.
bool ContentValidator::HasAsset(const std::string& bundle, const std::string& asset) const {
    auto it = assets_.find(bundle);
    return it != assets_.end() && it->second.count(asset) != 0;
}

// Templates are the assets that come from ".prefab.json" files. IndexBundles puts them in assets_
// as well, so each template also passes HasAsset, but a sound or a picture does not pass here.
bool ContentValidator::HasTemplate(const std::string& bundle, const std::string& asset) const {
    auto it = templates_.find(bundle);
    return it != templates_.end() && it->second.count(asset) != 0;
}

// Needs the index to be filled. Beside the fixed ids it accepts those collected by IndexNames,
// dialogue names, any number after "Tutorial ", and two prefixes followed by a known quest id. For
// "Collect Reward Q1" the 15 characters of the prefix are cut off and "Q1" is looked up among the
// quests.
bool ContentValidator::IsReportableObjective(const std::string& id) const {
    if (FixedObjectives().count(id) || objectives_.count(id)) return true;
    if (HasAsset("dialogue", id)) return true;  // a dialogue reports its own name
    if (IsNumberAfter(id, "Tutorial ")) return true;
    for (const char* prefix : {"See Story Quest ", "Collect Reward "}) {
        if (StartsWith(id, prefix) && questIds_.count(id.substr(std::string_view(prefix).size()))) return true;
    }
    return false;
}

std::vector<ContentProblem> ContentValidator::Validate() {
    problems_.clear();
    ReadSettings();
    IndexBundles();
    CheckCodeNames();

    const fs::path scenes = root_ / "scenes";
    for (const fs::path& p : FilesUnder(scenes)) {
        const std::string rel = fs::relative(p, root_).generic_string();
        if (!EndsWith(p.filename().string(), kScenesSuffix)) continue;
        auto text = ReadText(p);
        // Parsing without exceptions yields a discarded value for broken text, and an unreadable
        // file becomes null. Neither is an object, so the one test below covers both as well as a
        // file that holds a list.
        json j = text ? json::parse(*text, nullptr, false) : json();
        if (!j.is_object()) {
            Report(rel, "(file)", "not a JSON object");
            continue;
        }
        CheckTreeFile(rel, j, false);
    }

    const fs::path streaming = root_ / "StreamingAssets";
    // The bundle names come from the index; their files are walked a second time here, now that
    // the names they may refer to are known.
    for (const auto& [bundle, names] : assets_) {
        (void)names;
        for (const fs::path& p : FilesUnder(streaming / bundle)) {
            const std::string file = p.filename().string();
            const std::string rel = fs::relative(p, root_).generic_string();
            const bool isJson = EndsWith(file, ".json");
            if (!isJson && !EndsWith(file, ".csv")) continue;
            auto text = ReadText(p);
            if (!text) {
                Report(rel, "(file)", "cannot be read");
                continue;
            }
            // What a table means depends on its bundle, so the check is chosen by bundle name.
            // Tables of other bundles are read but not looked into.
            if (!isJson) {
                if (bundle == "dialogue") CheckDialogueScript(rel, *text);
                else if (bundle == "dialogue_lookup" && file == "Character Lookup.csv") CheckCharacterLookup(rel, *text);
                else if (bundle == "story_lines") CheckSpeechLines(rel, *text);
                continue;
            }
            json j = json::parse(*text, nullptr, false);
            // Just broken text is refused at this point. A valid file of the wrong shape, such as
            // a list, goes on to the check for its kind, which tests the shape it needs.
            if (j.is_discarded()) {
                Report(rel, "(file)", "not valid JSON");
                continue;
            }
            if (EndsWith(file, ".prefab.json")) CheckTreeFile(rel, j, true);
            else if (EndsWith(file, ".asset.json")) CheckDataAsset(rel, j);
            else if (EndsWith(file, ".controller.json")) CheckController(rel, j);
            else if (EndsWith(file, ".sequence.json")) CheckSequence(rel, j);
            else if (bundle == "story" && file == "Story.json") CheckStory(rel, j);
        }
    }
    return problems_;
}

// ---- the names the content may use ----

void ContentValidator::ReadSettings() {
    // "Default" and "Untagged" are accepted even when the settings do not list them. If the
    // settings cannot be read, these stay the known layer and tag, and other names used in scenes
    // are reported later.
    layers_ = {"Default"};
    tags_ = {"Untagged"};
    const std::string rel = "settings.json";
    auto text = ReadText(root_ / rel);
    json j = text ? json::parse(*text, nullptr, false) : json();
    if (!j.is_object()) {
        Report(rel, "(file)", "missing or not a JSON object");
        return;
    }
    // Two shapes are accepted: an object whose values are the names, or a list of names. The keys
    // and positions are dropped, because the later checks compare names.
    if (auto it = j.find("layers"); it != j.end()) {
        if (it->is_object()) {
            for (auto& [k, v] : it->items()) {
                if (v.is_string()) layers_.insert(v.get<std::string>());
            }
        } else if (it->is_array()) {
            for (const json& v : *it) {
                if (v.is_string() && !v.get<std::string>().empty()) layers_.insert(v.get<std::string>());
            }
        }
    }
    for (const char* key : {"tags", "sortingLayers"}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) continue;
        for (const json& v : *it) {
            // The key is compared as a string_view so that its characters count; comparing two
            // char pointers would compare addresses.
            if (v.is_string()) (std::string_view(key) == "tags" ? tags_ : sortingLayers_).insert(v.get<std::string>());
        }
    }
    // Has to follow the reading of the layers, as it looks the names up in layers_. Entries that
    // are not texts are passed over.
    if (auto it = j.find("ignoreCollisions"); it != j.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const json& pair = (*it)[i];
            for (const json& name : pair) {
                if (name.is_string() && !layers_.count(name.get<std::string>())) {
                    Report(rel, "ignoreCollisions[" + std::to_string(i) + "]",
                           "unknown layer \"" + name.get<std::string>() + "\"");
                }
            }
        }
    }
}

void ContentValidator::IndexBundles() {
    const fs::path streaming = root_ / "StreamingAssets";
    std::error_code ec;
    for (fs::directory_iterator it(streaming, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Naming the entry is enough to create it, so a folder without a single asset still gets
        // its place in assets_.
        if (it->is_directory() && name.rfind('.', 0) != 0) assets_[name];
        // Videos lie beside the bundle folders, not in them. They are stored without the ending,
        // so "Intro.mp4" is known as "Intro", the form in which content names it.
        if (it->is_regular_file() && EndsWith(name, ".mp4")) videos_.insert(name.substr(0, name.size() - 4));
    }
    for (auto& [bundle, names] : assets_) {
        for (const fs::path& p : FilesUnder(streaming / bundle)) {
            const std::string file = p.filename().string();
            std::string assetName;
            // FindLoader both decides whether a file is an asset and gives the name it is loaded
            // by. A file without a loader adds no name.
            if (!eng::AssetBundle::FindLoader(file, &assetName)) continue;
            if (EndsWith(file, ".prefab.json")) templates_[bundle].insert(assetName);
            // These two files are lists of assets: each key inside is an asset name, and the name
            // of the file itself is left out of the index.
            const bool listFile = file == "sprites.json" || file == "clips.json";
            if (!listFile) names.insert(assetName);
            if (!EndsWith(file, ".json")) continue;
            auto text = ReadText(p);
            json j = text ? json::parse(*text, nullptr, false) : json();
            // Broken JSON is passed over here without a problem; Validate parses the file again
            // and reports it there.
            if (!j.is_object()) continue;
            if (listFile) {
                for (auto& [k, v] : j.items()) {
                    (void)v;
                    names.insert(k);
                }
                continue;
            }
            IndexNames(bundle, p, j);
            // Sprite names are kept per atlas, apart from the bundle's assets, because
            // CheckCharacterLookup has to know which atlas holds a sprite.
            if (EndsWith(file, ".atlas.json")) {
                if (auto s = j.find("sprites"); s != j.end() && s->is_object()) {
                    for (auto& [k, v] : s->items()) {
                        (void)v;
                        atlasSprites_[assetName].insert(k);
                    }
                }
            }
        }
    }
    // The character ids of the dialogue lookup, for the scripts' "Reg" and "Chara In".
    if (auto text = ReadText(streaming / "dialogue_lookup" / "Character Lookup.csv")) {
        const CSVReader::Grid grid = CSVReader::SplitCsvGrid(*text);
        // Row 0 is the heading. An empty first cell marks a further look of the character above
        // it, so it adds no id.
        for (size_t r = 1; r < grid.size(); ++r) {
            if (!grid[r].empty() && !grid[r][0].empty()) lookupCharacters_.insert(grid[r][0]);
        }
    }
}

// Collects what other files may name: sounds, items, characters, quests, the objective ids
// objects report, and stage ids.
void ContentValidator::IndexNames(const std::string& bundle, const fs::path& file, const json& j) {
    (void)bundle;
    (void)file;
    const std::string type = Str(j, "type");
    if (type == "AudioData" && !Str(j, "Name").empty()) sounds_.insert(Str(j, "Name"));
    // The type is tested because ItemUniqueId also appears in other files as a reference to an
    // item. Collecting it from those would let a wrong id confirm itself.
    if (type == "CollectibleItemData") {
        if (auto it = j.find("ItemUniqueId"); it != j.end() && it->is_number_integer()) itemIds_.insert(it->get<int>());
    }
    if (auto it = j.find("CharacterUniqueId"); it != j.end() && it->is_number_integer()) {
        characterIds_.insert(it->get<int>());
    }
    if (type == "QuestData" && !Str(j, "QuestId").empty()) questIds_.insert(Str(j, "QuestId"));
    if (type == "StageData") {
        auto zone = j.find("ZoneId");
        auto stage = j.find("StageId");
        if (zone != j.end() && stage != j.end() && zone->is_number_integer() && stage->is_number_integer()) {
            // Each stage gives two objectives: zone 1, stage 3 gives "Stage 1 3" and "Stage 1 3
            // Night".
            const std::string id = "Stage " + std::to_string(zone->get<int>()) + " " + std::to_string(stage->get<int>());
            objectives_.insert(id);
            objectives_.insert(id + " Night");
        }
    }
    // Objects and drop rows that report an objective id of their own.
    const std::function<void(const json&)> walk = [&](const json& v) {
        // Goes through objects and lists at each depth, as drop rows are nested; the lambda is
        // held in a std::function so that it can call itself. TargetObjectiveId is not collected,
        // because CheckNamedField tests that key against this set and each target would then pass.
        if (v.is_object()) {
            for (auto& [k, x] : v.items()) {
                if ((k == "ObjectiveId" || k == "QuestObjectiveId") && x.is_string() && !x.get<std::string>().empty()) {
                    objectives_.insert(x.get<std::string>());
                }
                walk(x);
            }
        } else if (v.is_array()) {
            for (const json& x : v) walk(x);
        }
    };
    walk(j);
}

// Covers the scenes, bundles and sounds named as literals in code, where no content file leads to
// them. It needs the index for the bundles and sounds. The lists have to be kept in step by hand
// with the code that uses the names.
void ContentValidator::CheckCodeNames() {
    for (const std::string& scene : ScenesTheGameLoads()) {
        std::error_code ec;
        if (!fs::is_regular_file(root_ / "scenes" / (scene + kScenesSuffix), ec)) {
            Report("scenes/" + scene + kScenesSuffix, "(file)", "the game loads the scene \"" + scene + "\" but it is missing");
        }
    }
    for (const char* bundle : {"shared", "stage", "stages", "bgm", "audio", "database", "quest", "story"}) {
        if (!HasBundle(bundle)) {
            Report(std::string("StreamingAssets/") + bundle, "(bundle)", "the game opens this bundle but it is missing");
        }
    }
    // Also the objects the scenes place by name scan the index of the other objectives.
    for (const char* sound : {"Button Press Short", "Cancel"}) {
        if (!sounds_.count(sound)) {
            Report("StreamingAssets/audio", "(sounds)", std::string("the game plays the sound \"") + sound +
                                                            "\" but no AudioData has that Name");
        }
    }
}

// ---- scenes and templates ----

void ContentValidator::CheckTreeFile(const std::string& rel, const json& j, bool isTemplate) {
    // Works in two passes: the first collects the ids and the children, the second does the
    // checks. An object may name a parent or a reference that stands later in the list, so a
    // single pass would report good links as broken.
    FileContext ctx;
    ctx.rel = rel;
    auto list = j.find("objects");
    if (list == j.end() || !list->is_array()) {
        Report(rel, "objects", "missing or not a list");
        return;
    }
    for (const json& o : *list) {
        if (!o.is_object()) continue;
        if (auto id = o.find("id"); id != o.end()) {
            // emplace keeps the first entry for an id. After a repeated id is reported, references
            // to it are checked against that first object.
            if (!ctx.objects.emplace(id->dump(), &o).second) Report(rel, "id " + id->dump(), "repeated id");
        }
        // Objects without a parent, or with a null one, are roots and are not listed as anybody's
        // child.
        if (auto p = o.find("parent"); p != o.end() && !p->is_null()) ctx.kids[p->dump()].push_back(&o);
    }
    if (isTemplate && list->empty()) Report(rel, "objects", "a template needs a root object");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        if (!o.is_object()) continue;
        // Builds the place shown in the reports, for example: objects[3] (id 7) "Door". The index
        // is there even when the object has neither id nor name.
        std::string where = "objects[" + std::to_string(i) + "]";
        if (auto id = o.find("id"); id != o.end()) where += " (id " + id->dump() + ")";
        if (auto n = o.find("name"); n != o.end() && n->is_string()) where += " \"" + n->get<std::string>() + "\"";

        // Shared by the object itself and the overrides of a template instance, which may set the
        // same layer and tag. A layer may be given by name or by index; an index has to lie in
        // 0..31.
        const auto checkBase = [&](const json& obj, const std::string& at) {
            if (auto l = obj.find("layer"); l != obj.end()) {
                if (l->is_string() && !layers_.count(l->get<std::string>())) {
                    Report(rel, at + " layer", "unknown layer \"" + l->get<std::string>() + "\"");
                } else if (l->is_number_integer() && (l->get<int>() < 0 || l->get<int>() > 31)) {
                    Report(rel, at + " layer", "layer index " + l->dump() + " is outside 0..31");
                }
            }
            if (auto t = obj.find("tag"); t != obj.end() && t->is_string() && !tags_.count(t->get<std::string>())) {
                Report(rel, at + " tag", "unknown tag \"" + t->get<std::string>() + "\"");
            }
        };
        checkBase(o, where);
        if (auto p = o.find("parent"); p != o.end() && !p->is_null() && !ctx.objects.count(p->dump())) {
            Report(rel, where + " parent", "no object has the id " + p->dump());
        }
        if (auto t = o.find("template"); t != o.end()) {
            const std::string path = t->is_string() ? t->get<std::string>() : std::string();
            // Split at the first slash: "shared/Door" is the template "Door" of the bundle
            // "shared". A value that is not a text was read as empty, so it has no slash and gets
            // the same report.
            const size_t slash = path.find('/');
            if (slash == std::string::npos) {
                Report(rel, where + " template", "\"" + path + "\" is not of the form bundle/name");
            } else {
                CheckBundleAsset(ctx, path.substr(0, slash), path.substr(slash + 1), where + " template", true);
            }
            if (auto ov = o.find("overrides"); ov != o.end() && ov->is_object()) {
                checkBase(*ov, where + " overrides");
                for (auto& [k, v] : ov->items()) {
                    if (IsObjectKey(k)) continue;
                    if (!ComponentType(k)) {
                        Report(rel, where + " overrides." + k, "unknown component type \"" + k + "\"");
                        continue;
                    }
                    CheckFields(ctx, k, v, where + " overrides." + k);
                }
            }
        }
        auto comps = o.find("components");
        if (comps == o.end() || !comps->is_array()) continue;
        for (const json& c : *comps) {
            const std::string type = Str(c, "type");
            if (type.empty()) {
                Report(rel, where + " components", "a component without a type");
                continue;
            }
            // Transform is accepted by its name, without asking whether the registry marks it as a
            // component. An unknown type is reported once and its fields are left alone, since
            // there is nothing to compare them with.
            if (type != "Transform" && !ComponentType(type)) {
                Report(rel, where + " " + type, "unknown component type \"" + type + "\"");
                continue;
            }
            CheckFields(ctx, type, c, where + " " + type);
        }
    }
}

// An unknown field is reported and not looked into. A known one is checked twice: by its key, for
// names the game looks up, and by its shape, for references and calls. The whole entry goes along
// as the owner, because some keys need a neighbour, as IconBundleName needs IconName.
void ContentValidator::CheckFields(FileContext& ctx, const std::string& typeName, const json& fields,
                                   const std::string& where) {
    if (!fields.is_object()) return;
    CheckLanguages(ctx, fields, where);
    // May be null, as CheckTreeFile lets Transform through without a lookup. The test for unknown
    // fields is then skipped, but the values are still checked.
    const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(typeName);
    for (auto& [k, v] : fields.items()) {
        if (k == "type" || k == "enabled") continue;
        const std::string at = where + "." + k;
        if (t && !t->FindField(k)) {
            Report(ctx.rel, at, "\"" + typeName + "\" has no field \"" + k + "\"");
            continue;
        }
        CheckNamedField(ctx, k, v, &fields, at);
        CheckValue(ctx, k, v, at);
    }
}

// Chooses by shape: a list is checked entry by entry, "ref" is an object reference, "asset"
// standing alone is an asset reference, "method" is a bound call, and another object is a plain
// record whose members are checked in turn. The path grows on the way down, as in "List[2].Item".
// Unknown keys inside a record are not reported, since its type is not known here.
void ContentValidator::CheckValue(FileContext& ctx, const std::string& key, const json& v, const std::string& where) {
    (void)key;
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) CheckValue(ctx, key, v[i], where + "[" + std::to_string(i) + "]");
        return;
    }
    if (!v.is_object()) return;
    if (v.contains("ref")) {
        CheckRef(ctx, v, where);
        return;
    }
    if (auto a = v.find("asset"); a != v.end() && v.size() == 1) {
        CheckAssetRef(ctx, a->is_string() ? a->get<std::string>() : a->dump(), where);
        return;
    }
    if (v.contains("method")) {
        CheckCall(ctx, v, where);
        return;
    }
    CheckLanguages(ctx, v, where);
    for (auto& [k, x] : v.items()) {
        CheckNamedField(ctx, k, x, &v, where + "." + k);
        CheckValue(ctx, k, x, where + "." + k);
    }
}

// Every text shown to the player comes in English and in Indonesian: a text or list named
// with "Bahasa" beside its English one.
void ContentValidator::CheckLanguages(FileContext& ctx, const json& object, const std::string& where) {
    // Maps the Indonesian key to its English partner. The partner cannot be worked out from the
    // key, as "TranslationBahasaList" belongs to "TutorialStates", so a new pair of texts is
    // checked once it is added here.
    static const std::map<std::string, std::string> pairs = {
        {"ItemBahasaDescription", "ItemDescription"},     {"DescriptionBahasaEachLevel", "DescriptionEachLevel"},
        {"ChapterNameBahasaList", "ChapterNameList"},     {"RandomBahasaDialogueList", "RandomDialogueList"},
        {"DialogueBahasaStates", "DialogueStates"},       {"TranslationBahasaList", "TutorialStates"},
        {"DescriptionBahasa", "Description"},             {"TitleBahasa", "Title"}};
    for (const auto& [bahasa, english] : pairs) {
        auto b = object.find(bahasa);
        auto e = object.find(english);
        const std::string at = where.empty() ? bahasa : where + "." + bahasa;
        // An absent Indonesian text is a problem just when the English one has content. An empty
        // English text or list needs no translation.
        if (e != object.end() && b == object.end()) {
            const bool shown = (e->is_string() && !e->get<std::string>().empty()) || (e->is_array() && !e->empty());
            if (shown) Report(ctx.rel, at, "missing: the Indonesian of \"" + english + "\"");
            continue;
        }
        if (b == object.end() || e == object.end()) continue;
        if (b->is_string() && e->is_string() && b->get<std::string>().empty() != e->get<std::string>().empty()) {
            Report(ctx.rel, at, "the English and the Indonesian text must both be given or both be empty");
        } else if (b->is_array() && e->is_array()) {
            // The texts are paired by position, so the counts have to agree first. Three English
            // entries with two Indonesian ones give one report about the counts, and the entries
            // are then not compared.
            if (b->size() != e->size()) {
                Report(ctx.rel, at, std::to_string(b->size()) + " Indonesian texts for " + std::to_string(e->size()) +
                                        " of \"" + english + "\"");
                continue;
            }
            for (size_t i = 0; i < b->size(); ++i) {
                const json& bi = (*b)[i];
                const json& ei = (*e)[i];
                if (bi.is_string() && ei.is_string() && bi.get<std::string>().empty() != ei.get<std::string>().empty()) {
                    Report(ctx.rel, at + "[" + std::to_string(i) + "]",
                           "the English and the Indonesian text must both be given or both be empty");
                }
            }
        }
    }
}

void ContentValidator::CheckRef(FileContext& ctx, const json& ref, const std::string& where) {
    if (ctx.dataAsset) {
        Report(ctx.rel, where, "a data asset has no objects to refer to; use an asset reference");
        return;
    }
    // dump() gives the same form as the keys of ctx.objects, so a reference written as the text
    // "5" does not find an object whose id is the number 5.
    const std::string id = ref["ref"].dump();
    auto it = ctx.objects.find(id);
    if (it == ctx.objects.end()) {
        Report(ctx.rel, where, "no object has the id " + id);
        return;
    }
    const std::string comp = Str(ref, "component");
    if (comp.empty()) return;
    // Transform is asked for directly, as in CheckTreeFile, because ComponentType gives null for a
    // type not marked as a component.
    const eng::TypeInfo* wanted = comp == "Transform" ? eng::TypeRegistry::Get().Find("Transform") : ComponentType(comp);
    if (!wanted) {
        Report(ctx.rel, where + ".component", "unknown component type \"" + comp + "\"");
        return;
    }
    // The component is looked for on the object, then in its children.
    bool found = comp == "Transform" || comp == "RectTransform";
    // A stack of objects still to visit takes the place of recursion. The visiting order does not
    // matter, as the question is just whether the component exists somewhere in the tree. For
    // Transform and RectTransform found is already true and the loop does not run.
    std::vector<const json*> todo = {it->second};
    while (!found && !todo.empty()) {
        const json* o = todo.back();
        todo.pop_back();
        if (o->contains("template")) {
            found = true;  // a template instance: its tree is checked with the template
            break;
        }
        if (auto cs = o->find("components"); cs != o->end() && cs->is_array()) {
            for (const json& c : *cs) {
                // IsA also accepts a type derived from the wanted one, so a reference may name a
                // base type.
                const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(Str(c, "type"));
                if (t && t->IsA(wanted->type)) found = true;
            }
        }
        if (auto oid = o->find("id"); oid != o->end()) {
            // For an object without children, operator[] adds an empty list to kids, so the
            // context cannot be const here.
            for (const json* kid : ctx.kids[oid->dump()]) todo.push_back(kid);
        }
    }
    if (!found) Report(ctx.rel, where, "the object with id " + id + " has no " + comp + " on it or below it");
}

// Just the first slash divides: "a/b/c" means the asset "b/c" of the bundle "a".
void ContentValidator::CheckAssetRef(FileContext& ctx, const std::string& path, const std::string& where) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) {
        Report(ctx.rel, where, "asset \"" + path + "\" is not of the form bundle/name");
        return;
    }
    CheckBundleAsset(ctx, path.substr(0, slash), path.substr(slash + 1), where, false);
}

// An unknown bundle gives one report and the asset is not looked up, as it could not be found
// either. With mustBeTemplate, an asset of that name that is not a template is refused.
void ContentValidator::CheckBundleAsset(FileContext& ctx, const std::string& bundle, const std::string& asset,
                                        const std::string& where, bool mustBeTemplate) {
    if (!HasBundle(bundle)) {
        Report(ctx.rel, where, "no bundle \"" + bundle + "\"");
    } else if (mustBeTemplate ? !HasTemplate(bundle, asset) : !HasAsset(bundle, asset)) {
        Report(ctx.rel, where,
               std::string("the bundle \"") + bundle + "\" has no " + (mustBeTemplate ? "template" : "asset") + " \"" +
                   asset + "\"");
    }
}

void ContentValidator::CheckCall(FileContext& ctx, const json& call, const std::string& where) {
    const std::string method = Str(call, "method");
    const std::string comp = Str(call, "component");
    auto target = call.find("target");
    if (target == call.end() || target->is_null()) {
        Report(ctx.rel, where + ".target", "a bound call without a target");
    } else if (target->is_object() && target->contains("ref")) {
        // The component may stand on the call instead of on its target. It is added to a copy of
        // the target, so that CheckRef also tests whether the target object or one below it has
        // that component.
        json ref = *target;
        if (!comp.empty() && !ref.contains("component")) ref["component"] = comp;
        CheckRef(ctx, ref, where + ".target");
    }
    const eng::TypeInfo* type = comp.empty() ? nullptr : ComponentType(comp);
    // Without a component on the call, the method is looked for on the component named by the
    // target, or on GameObject if the target names none.
    if (comp.empty()) {
        if (const eng::TypeInfo* t = target != call.end() && target->is_object() && target->contains("component")
                                         ? ComponentType(Str(*target, "component"))
                                         : eng::TypeRegistry::Get().Find("GameObject")) {
            type = t;
        }
    }
    if (!type) {
        // Silent when the call named no component: for a target with a "ref", CheckRef has already
        // reported an unknown component.
        if (!comp.empty()) Report(ctx.rel, where + ".component", "unknown component type \"" + comp + "\"");
        return;
    }
    // Finds just the methods that a type lists in its Reflect, so a method left out there is
    // reported even though it exists in the class.
    const eng::MethodInfo* m = type->FindMethod(method);
    if (!m) {
        Report(ctx.rel, where + ".method", "\"" + type->name + "\" has no method \"" + method + "\" to call by name");
        return;
    }
    auto arg = call.find("arg");
    if (arg != call.end()) {
        const bool wantsString = m->argKind == eng::ArgKind::String;
        // Just text against not-text is compared: 3 for a method that takes a text is reported,
        // and so is "3" for one that takes a number. Methods without an argument and calls marked
        // "dynamic" are left out.
        if (arg->is_string() != wantsString && m->argKind != eng::ArgKind::None && !call.value("dynamic", false)) {
            Report(ctx.rel, where + ".arg", "\"" + method + "\" takes " + (wantsString ? "a text" : "no text"));
        }
        if (arg->is_string() && (method == "PlaySfx" || method == "PlaySound")) {
            CheckSound(ctx, arg->get<std::string>(), where + ".arg");
        }
        // An object here may be a reference or an asset, so it goes back through CheckValue.
        if (arg->is_object()) CheckValue(ctx, "arg", *arg, where + ".arg");
    }
}

// Fields whose text (or number) is a name the game looks up.
void ContentValidator::CheckNamedField(FileContext& ctx, const std::string& key, const json& v, const json* owner,
                                       const std::string& where) {
    // A value that is not a text reads as empty, so most branches below pass over it. The first
    // branch that fits the key decides, and a key without a branch is not checked. owner is the
    // object around the value, used to read neighbouring keys.
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    const auto bundleOf = [&](const char* bundleKey) { return owner ? Str(*owner, bundleKey) : std::string(); };
    if (key == "sortingLayerName") {
        // An empty text is looked up too, unlike the sound and music names below, where empty
        // means that nothing is played.
        if (!sortingLayers_.count(text)) Report(ctx.rel, where, "unknown sorting layer \"" + text + "\"");
    } else if (key == "SfxName") {
        if (!text.empty()) CheckSound(ctx, text, where);
    } else if (key == "BGMName" || key == "BossBGMName") {
        if (!text.empty()) CheckMusic(ctx, text, where);
    } else if (key == "TargetObjectiveId") {
        CheckObjective(ctx, text, where);
    } else if (key == "ItemUniqueId" && v.is_number_integer()) {
        // ItemType beside the id marks the item's own definition, not a reference to one, so the
        // lookup is skipped.
        if (!(owner && owner->contains("ItemType")) && !itemIds_.count(v.get<int>())) {
            Report(ctx.rel, where, "no item has the id " + v.dump());
        }
    } else if (key == "Item" && v.is_object() && v.contains("UniqueId") && v["UniqueId"].is_number_integer()) {
        // 0 is accepted as no item; it is also the default of UniqueId.
        if (const int id = v["UniqueId"].get<int>(); id != 0 && !itemIds_.count(id)) {
            Report(ctx.rel, where + ".UniqueId", "no item has the id " + std::to_string(id));
        }
    } else if ((key == "ObtainableItemList" || key == "AppearFamiliarList" || key == "AppearEnemyList") &&
               v.is_array()) {
        // The same loop serves three lists. Enemies are looked up among the character ids;
        // familiars and obtainable items among the item ids.
        const bool enemies = key == "AppearEnemyList";
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer()) continue;
            const int id = v[i].get<int>();
            if (!(enemies ? characterIds_ : itemIds_).count(id)) {
                Report(ctx.rel, where + "[" + std::to_string(i) + "]",
                       std::string("no ") + (enemies ? "character" : "item") + " has the id " + std::to_string(id));
            }
        }
    } else if (EndsWith(key, "BundleName") && !text.empty()) {
        if (!HasBundle(text)) {
            Report(ctx.rel, where, "no bundle \"" + text + "\"");
            return;
        }
        std::string asset;
        // The asset's name stands in a neighbouring key that depends on this one. With
        // IconBundleName "icons" and IconName "Sword", the bundle "icons" has to hold an asset
        // "Sword". Prefabs, bosses and plain objects have to be templates. For other keys ending
        // in "BundleName" asset stays empty, and the bundle alone is tested.
        bool tmpl = true;
        if (key == "IconBundleName") asset = bundleOf("IconName"), tmpl = false;
        else if (key == "PrefabBundleName") asset = bundleOf("PrefabName");
        else if (key == "BossBundleName") asset = bundleOf("BossName");
        else if (key == "BundleName") asset = bundleOf("ObjectName");
        else if (key == "StoryBundleName") asset = bundleOf("StoryFileName"), tmpl = false;
        if (!asset.empty()) CheckBundleAsset(ctx, text, asset, where, tmpl);
    } else if (key == "AssetBundleNameList" && v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i].is_string() && !HasBundle(v[i].get<std::string>())) {
                Report(ctx.rel, where + "[" + std::to_string(i) + "]", "no bundle \"" + v[i].get<std::string>() + "\"");
            }
        }
    } else if (key == "TargetTagList" && v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (v[i].is_string() && !tags_.count(v[i].get<std::string>())) {
                Report(ctx.rel, where + "[" + std::to_string(i) + "]", "unknown tag \"" + v[i].get<std::string>() + "\"");
            }
        }
    } else if (key == "AnimatedSceneNameList" && v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_string()) continue;
            const std::string name = v[i].get<std::string>();
            if (!videos_.count(name)) {
                Report(ctx.rel, where + "[" + std::to_string(i) + "]", "no video \"StreamingAssets/" + name + ".mp4\"");
            }
        }
    } else if (key == "StageEnvironmentName" && !text.empty()) {
        CheckBundleAsset(ctx, "stage", text, where, true);
    } else if (StartsWith(key, "Dialogue") && (EndsWith(key, "Exploration") || EndsWith(key, "Boss")) && !text.empty()) {
        // Tried as a cutscene video first, then as a dialogue.
        if (!videos_.count(text) && !HasAsset("dialogue", text)) {
            Report(ctx.rel, where, "no video \"StreamingAssets/" + text + ".mp4\" and no dialogue \"" + text + "\"");
        }
    }
}

void ContentValidator::CheckObjective(FileContext& ctx, const std::string& id, const std::string& where) {
    if (!IsReportableObjective(id)) {
        Report(ctx.rel, where, "nothing in the game reports the objective \"" + id + "\"");
    }
}

void ContentValidator::CheckSound(FileContext& ctx, const std::string& name, const std::string& where) {
    if (!sounds_.count(name)) Report(ctx.rel, where, "no sound (AudioData Name) \"" + name + "\"");
}

// Music is stored with " Loop" after its name, so "Forest" needs the asset "Forest Loop".
void ContentValidator::CheckMusic(FileContext& ctx, const std::string& name, const std::string& where) {
    if (!HasAsset("bgm", name + " Loop")) Report(ctx.rel, where, "no music \"" + name + " Loop\" in the bundle \"bgm\"");
}

// ---- data assets, animators and tables ----

void ContentValidator::CheckDataAsset(const std::string& rel, const json& j) {
    FileContext ctx;
    ctx.rel = rel;
    ctx.dataAsset = true;
    const std::string type = Str(j, "type");
    const eng::TypeInfo* t = eng::TypeRegistry::Get().Find(type);
    // A type that is registered but has no createObject is treated like an unknown one, since no
    // asset could be made from it.
    if (!t || !t->createObject) {
        Report(rel, "type", "unknown data asset type \"" + type + "\"");
        return;
    }
    CheckFields(ctx, type, j, type);
    // Stage data needs more: its bundle names stand at the top while the monster names lie in
    // nested lists. CheckNamedField sees just the object around a value and cannot bring the two
    // together.
    if (type != "StageData") return;
    // Monsters are templates of the stage's enemy bundle; wild familiars of its familiar bundle.
    const auto monsters = [&](const json& list, const std::string& bundle, const std::string& where) {
        // Without a bundle name there is nothing to look the monsters up in, so the whole list is
        // passed over.
        if (!list.is_array() || bundle.empty()) return;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string name = Str(list[i], "MonsterName");
            if (!name.empty()) {
                CheckBundleAsset(ctx, bundle, name, where + "[" + std::to_string(i) + "].MonsterName", true);
            }
        }
    };
    if (auto s = j.find("SpawnerDataList"); s != j.end() && s->is_array()) {
        for (size_t i = 0; i < s->size(); ++i) {
            if (auto m = (*s)[i].find("MonsterList"); m != (*s)[i].end()) {
                monsters(*m, Str(j, "EnemyBundleName"), "StageData.SpawnerDataList[" + std::to_string(i) + "].MonsterList");
            }
        }
    }
    if (auto traps = j.find("TrapList"); traps != j.end() && traps->is_array()) {
        for (size_t i = 0; i < traps->size(); ++i) {
            auto id = (*traps)[i].find("TrapId");
            if (id != (*traps)[i].end() && id->is_number_integer()) {
                // A trap's template is named by its number: TrapId 4 needs the template "4" in the
                // bundle "trap".
                CheckBundleAsset(ctx, "trap", std::to_string(id->get<int>()),
                                 "StageData.TrapList[" + std::to_string(i) + "].TrapId", true);
            }
        }
    }
    if (auto f = j.find("FamiliarSpawnData"); f != j.end() && f->is_object()) {
        if (auto m = f->find("MonsterList"); m != f->end()) {
            monsters(*m, Str(j, "WildFamiliarBundleName"), "StageData.FamiliarSpawnData.MonsterList");
        }
    }
}

void ContentValidator::CheckController(const std::string& rel, const json& j) {
    if (!j.is_object()) return;
    // A controller either has a list of layers, each with its own states, or holds the states
    // directly. In the second case the whole file is treated as the single layer.
    std::vector<const json*> layers;
    if (auto l = j.find("layers"); l != j.end() && l->is_array()) {
        for (const json& x : *l) layers.push_back(&x);
    } else {
        layers.push_back(&j);
    }
    const auto& types = eng::TypeRegistry::Get().all();
    for (const json* layer : layers) {
        auto states = layer->find("states");
        if (states == layer->end() || !states->is_array()) continue;
        for (const json& s : *states) {
            const std::string where = "state \"" + Str(s, "name") + "\"";
            if (auto ev = s.find("events"); ev != s.end() && ev->is_array()) {
                for (const json& e : *ev) {
                    const std::string fn = Str(e, "function");
                    // An event gives a function name but no component, so it passes when any
                    // registered component has such a method. Whether the animated object carries
                    // that component is not tested.
                    const bool known = std::any_of(types.begin(), types.end(),
                                                   [&](const auto& t) { return t->isComponent && t->FindMethod(fn); });
                    if (!known) Report(rel, where + " events.function", "no component has a method \"" + fn + "\"");
                }
            }
            if (auto fs = s.find("fields"); fs != s.end() && fs->is_array()) {
                // Unlike an event, a field entry names its component, so the field is looked up on
                // exactly that type.
                for (const json& f : *fs) {
                    const std::string comp = Str(f, "component");
                    const eng::TypeInfo* t = ComponentType(comp);
                    if (!t) Report(rel, where + " fields.component", "unknown component type \"" + comp + "\"");
                    else if (!t->FindField(Str(f, "field"))) {
                        Report(rel, where + " fields.field", "\"" + comp + "\" has no field \"" + Str(f, "field") + "\"");
                    }
                }
            }
        }
    }
}

// Signal markers call a method by name on a component of the bound object.
void ContentValidator::CheckSequence(const std::string& rel, const json& j) {
    if (!j.is_object()) return;
    const auto& types = eng::TypeRegistry::Get().all();
    // Markers may lie on the sequence itself and on each track, so both go through this lambda.
    // The prefix makes the place readable, as in: tracks[0] "Camera" markers[2].method.
    const auto markers = [&](const json& holder, const std::string& where) {
        auto list = holder.find("markers");
        if (list == holder.end() || !list->is_array()) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string method = Str((*list)[i], "method");
            const bool known = std::any_of(types.begin(), types.end(),
                                           [&](const auto& t) { return t->isComponent && t->FindMethod(method); });
            if (!known) {
                Report(rel, where + "markers[" + std::to_string(i) + "].method",
                       "no component has a method \"" + method + "\"");
            }
        }
    };
    markers(j, "");
    if (auto tracks = j.find("tracks"); tracks != j.end() && tracks->is_array()) {
        for (size_t t = 0; t < tracks->size(); ++t) {
            markers((*tracks)[t], "tracks[" + std::to_string(t) + "] \"" + Str((*tracks)[t], "name") + "\" ");
        }
    }
}

void ContentValidator::CheckStory(const std::string& rel, const json& j) {
    FileContext ctx;
    ctx.rel = rel;
    if (!j.is_object()) {
        Report(rel, "(file)", "the story table is not a JSON object");
        return;
    }
    for (auto& [k, v] : j.items()) {
        // Steps are the keys made of digits alone; other keys are passed over. The empty key needs
        // its own test because all_of is true for an empty range.
        if (k == "Version" || k.empty() || !std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        // A value that is not a text is turned into its JSON text and looked up in the same way,
        // so it does not slip through unchecked.
        CheckObjective(ctx, v.is_string() ? v.get<std::string>() : v.dump(), "step " + k);
    }
}

void ContentValidator::CheckDialogueScript(const std::string& rel, const std::string& text) {
    FileContext ctx;
    ctx.rel = rel;
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    // Rows may be shorter than the highest column used here; a cell beyond the end reads as empty.
    const auto cell = [&](size_t r, size_t c) { return c < grid[r].size() ? grid[r][c] : std::string(); };
    for (size_t r = 1; r < grid.size(); ++r) {
        // Rows and columns are counted from 0 in the reports and row 0 is the heading, so "row 1"
        // is the first row of the script itself.
        const std::string row = "row " + std::to_string(r);
        const std::string command = cell(r, 0);
        const std::string p1 = cell(r, 1);
        // An empty name is reported for "Next Dialogue" and "Video", which cannot do without one,
        // whereas the music and picture commands may leave it empty.
        if (command == "Next Dialogue" && !HasAsset("dialogue", p1)) {
            Report(rel, row + " column 1", "no dialogue \"" + p1 + "\"");
        } else if (command == "BGM" && !p1.empty()) {
            CheckMusic(ctx, p1, row + " column 1");
        } else if ((command == "Change Bg" || command == "Illust In") && !p1.empty() &&
                   !HasAsset("dialogue_background", "Illustration - " + p1)) {
            Report(rel, row + " column 1", "no background \"Illustration - " + p1 + "\" in \"dialogue_background\"");
        } else if (command == "Reg" || command == "Chara In" || command == "Switch") {
            // "Reg" names up to six characters, in columns 1 to 6; the other two commands name
            // one, in column 1. Empty cells are allowed.
            const size_t last = command == "Reg" ? 6 : 1;
            for (size_t c = 1; c <= last; ++c) {
                const std::string id = cell(r, c);
                if (!id.empty() && !lookupCharacters_.count(id)) {
                    Report(rel, row + " column " + std::to_string(c), "no character \"" + id + "\" in the lookup");
                }
            }
        } else if (command == "Video" && !videos_.count(p1)) {
            Report(rel, row + " column 1", "no video \"StreamingAssets/" + p1 + ".mp4\"");
        }
        // Tested on each row, whatever its command. Two empty cells are fine; one filled cell
        // beside an empty one is not.
        if (cell(r, 12).empty() != cell(r, 13).empty()) {
            Report(rel, row + " columns 12, 13", "the English and the Indonesian line must both be given or both be empty");
        }
        // Columns 7 to 10 may each name a sound cue, also independent of the command.
        for (size_t c = 7; c <= 10; ++c) {
            const std::string cue = cell(r, c);
            if (!cue.empty() && !HasAsset("dialogue_audio", cue)) {
                Report(rel, row + " column " + std::to_string(c), "no sound cue \"" + cue + "\" in \"dialogue_audio\"");
            }
        }
    }
}

void ContentValidator::CheckSpeechLines(const std::string& rel, const std::string& text) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    // The heading in row 0 is skipped. In these tables the English line is column 1 and the
    // Indonesian one column 2, not 12 and 13 as in the dialogue scripts.
    for (size_t r = 1; r < grid.size(); ++r) {
        const auto& line = grid[r];
        const auto cell = [&](size_t c) { return c < line.size() ? line[c] : std::string(); };
        if (cell(1).empty() != cell(2).empty()) {
            Report(rel, "row " + std::to_string(r) + " columns 1, 2",
                   "the English and the Indonesian line must both be given or both be empty");
        }
    }
}

void ContentValidator::CheckCharacterLookup(const std::string& rel, const std::string& text) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    std::string atlas;
    for (size_t r = 1; r < grid.size(); ++r) {
        const auto& line = grid[r];
        const auto cell = [&](size_t c) { return c < line.size() ? line[c] : std::string(); };
        if (cell(2).empty()) continue;  // no pattern: not a look
        // The atlas carries over from row to row: a row with an id sets it from column 1, and the
        // rows below with an empty id are further looks drawn from the same atlas.
        if (!cell(0).empty()) atlas = cell(1);
        const std::string row = "row " + std::to_string(r);
        // atlasSprites_ is keyed by atlas name without its bundle, so the second test makes sure
        // that an atlas of that name lies in "dialogue_character".
        if (!atlasSprites_.count(atlas) || !HasAsset("dialogue_character", atlas)) {
            Report(rel, row + " column 1", "no atlas \"" + atlas + "\" in \"dialogue_character\"");
        } else if (!atlasSprites_[atlas].count(cell(5))) {
            // This branch is reached just for a known atlas, so operator[] in its condition adds
            // no empty entry.
            Report(rel, row + " column 5", "the atlas \"" + atlas + "\" has no sprite \"" + cell(5) + "\"");
        }
    }
}

}  // namespace game
