#include "tools/content/ContentCompiler.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "tools/content/LevelBake.h"
#include "tools/content/MapScript.h"
#include "tools/content/ModelPicture.h"
#include "tools/content/ModelSource.h"
#include "tools/content/SourceFormats.h"
#include "tools/content/SourceText.h"
#include "tools/content/TreeChecker.h"

namespace vexa {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::string s = readFile(p);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

std::string digestOf(std::string_view text, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}

/// Deep merge of object data: `over` wins; components match by type, children by name.
Json mergeObject(const Json& base, const Json& over) {
    Json out = base;
    for (const auto& [key, value] : over.members()) {
        if (key == "extends") continue;
        if (key == "components" && out.contains("components")) {
            Json& comps = out["components"];
            std::vector<bool> used(comps.size(), false);
            for (const auto& c : value.items()) {
                bool merged = false;
                for (std::size_t i = 0; i < comps.size(); ++i) {
                    if (!used[i] && comps.items()[i].at("type") == c.at("type")) {
                        for (const auto& [f, v] : c.members()) comps.items()[i][f] = v;
                        used[i] = merged = true;
                        break;
                    }
                }
                if (!merged) comps.push(c);
            }
        } else if (key == "children" && out.contains("children")) {
            Json& children = out["children"];
            for (const auto& c : value.items()) {
                bool merged = false;
                for (auto& existing : children.items()) {
                    if (existing.find("name") && c.find("name") && existing.at("name") == c.at("name")) {
                        existing = mergeObject(existing, c);
                        merged = true;
                        break;
                    }
                }
                if (!merged) children.push(c);
            }
        } else {
            out[key] = value;
        }
    }
    return out;
}

/// The compiled form of a text source, from the compiler's cache when the same source was compiled
/// before by the same bake version. Synthesised music takes seconds, so an unchanged one is reused.
/// What `make` gives for these inputs, from the compiler's cache when the same inputs were compiled
/// before by the same bake version. Synthesised music and drawn pictures take a while, so unchanged
/// ones are reused.
std::vector<std::uint8_t> cached(const fs::path& output, const std::string& inputs, const char* extension,
                                 const std::function<std::vector<std::uint8_t>()>& make) {
    std::string key =
        digestOf(fmt::format("bake {}\n{}\n", ContentCompiler::bakeVersion, extension) + inputs);
    fs::path file = output / ".cache" / (key + extension);
    if (fs::is_regular_file(file)) return readBytes(file);
    std::vector<std::uint8_t> bytes = make();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".part";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::rename(temp, file, ec);
    return bytes;
}

/// The compiled form of a text source.
std::vector<std::uint8_t> compiled(const SourceFormat& format, const fs::path& file, const fs::path& output) {
    std::string text = readFile(file);
    std::string inputs =
        std::string(format.extension) + "\n" + text + "\n" + digestOf(sourceDependencies(format, file, text));
    return cached(output, inputs, format.packedExtension, [&] { return compileSource(format, file, text); });
}

/// The textures compiled so far, offered to loaders that look other assets up by name while the
/// compiler checks them: a sprite sheet finds the pictures it packs here.
class CompiledTextures : public ContentSource {
public:
    void add(const std::string& name, const std::vector<std::uint8_t>& bytes) { bytes_[name] = bytes; }

    const Json* findScene(std::string_view) override { return nullptr; }
    Ref<Entity> findAsset(std::type_index kind, std::string_view name) override {
        if (kind != std::type_index(typeid(Texture))) return {};
        auto made = made_.find(name);
        if (made == made_.end()) {
            auto bytes = bytes_.find(name);
            if (bytes == bytes_.end()) return {};
            made = made_.emplace(std::string(name), Texture::decode(bytes->second, std::string(name))).first;
        }
        return Ref<Entity>(made->second.get());
    }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> bytes_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> made_;
};

/// What a level bake builds its world from: the templates, materials, meshes and textures of the
/// content compiled so far, made for the bake's own runtime. A name that finds nothing is noted,
/// since a reference left empty would be saved empty.
class BakeContent : public ContentSource {
public:
    BakeContent(Runtime& runtime, ContentSource& textures, const AssetLoaders& loaders,
                std::function<std::optional<Json>(const std::string&)> templateData,
                std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)> materialData,
                std::function<std::unique_ptr<Mesh>(const std::string&)> modelMesh)
        : runtime_(runtime),
          textures_(textures),
          loaders_(loaders),
          templateData_(std::move(templateData)),
          materialData_(std::move(materialData)),
          modelMesh_(std::move(modelMesh)) {}

    std::vector<std::string> missing;

    const Json* findScene(std::string_view) override { return nullptr; }
    Ref<Entity> findAsset(std::type_index kind, std::string_view name) override {
        const std::string key = std::string(kind.name()) + ":" + std::string(name);
        if (auto it = made_.find(key); it != made_.end()) return Ref<Entity>(it->second.get());
        std::unique_ptr<Asset> asset;
        if (kind == std::type_index(typeid(Texture))) {
            if (auto found = textures_.findAsset(kind, name)) return found;
        } else if (kind == std::type_index(typeid(Template))) {
            if (auto data = templateData_(std::string(name)))
                asset = std::make_unique<Template>(runtime_, std::string(name), std::move(*data));
        } else if (kind == std::type_index(typeid(Material))) {
            if (auto bytes = materialData_(std::string(name)))
                if (const AssetLoader* loader = loaders_.find(AssetKind::Material))
                    asset = (*loader)(std::string(name), *bytes);
        } else if (kind == std::type_index(typeid(Mesh))) {
            asset = modelMesh_(std::string(name));
        }
        if (!asset) {
            missing.push_back(std::string(name));
            return {};
        }
        Ref<Entity> ref(asset.get());
        made_.emplace(key, std::move(asset));
        return ref;
    }

private:
    Runtime& runtime_;
    ContentSource& textures_;
    const AssetLoaders& loaders_;
    std::function<std::optional<Json>(const std::string&)> templateData_;
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)> materialData_;
    std::function<std::unique_ptr<Mesh>(const std::string&)> modelMesh_;
    std::map<std::string, std::unique_ptr<Asset>> made_;
};

/// Lends the runtime a content source for as long as it lives.
class LentContent {
public:
    LentContent(Runtime* runtime, ContentSource& content) : runtime_(runtime) {
        if (!runtime_) return;
        previous_ = runtime_->content();
        runtime_->setContent(&content);
    }
    ~LentContent() {
        if (runtime_) runtime_->setContent(previous_);
    }
    LentContent(const LentContent&) = delete;
    LentContent& operator=(const LentContent&) = delete;

private:
    Runtime* runtime_;
    ContentSource* previous_ = nullptr;
};

}  // namespace

namespace {

struct Source {
    fs::path file;     ///< on disk
    std::string path;  ///< inside the package
    AssetKind kind;
};

struct PackageSources {
    std::string name;
    fs::path folder;
    std::vector<Source> sources;
};

constexpr int kMaxTemplateDepth = 16;  ///< deeper, templates are taken to extend each other in a circle

/// Whether a package file is one of its locales: "en_US.txt", "ru_RU.txt" at the package's root.
bool isLocaleFile(const std::string& path) {
    return path.size() == 9 && path.ends_with(".txt") && std::islower(static_cast<unsigned char>(path[0])) &&
           std::islower(static_cast<unsigned char>(path[1])) && path[2] == '_' &&
           std::isupper(static_cast<unsigned char>(path[3])) &&
           std::isupper(static_cast<unsigned char>(path[4]));
}

/// The text keys of a locale file, as the game reads them: the first line names the columns, every
/// later line is "key;text", a key may stand in quotes.
std::set<std::string> localeKeys(const std::string& text) {
    std::set<std::string> keys;
    std::istringstream in(text);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (std::exchange(header, false)) continue;
        const auto semicolon = line.find(';');
        if (semicolon == std::string::npos) continue;
        std::string key = line.substr(0, semicolon);
        if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
        keys.insert(std::move(key));
    }
    return keys;
}

/// Every locale of a package sets the same text keys, so that no text shows as its bare key in one
/// language only. `files` maps each locale's name in the package to its file.
void checkLocales(const std::map<std::string, fs::path>& files, std::vector<std::string>& errors) {
    std::map<std::string, std::set<std::string>> locales;
    for (const auto& [name, file] : files) locales[name] = localeKeys(readFile(file));
    for (const auto& [name, keys] : locales) {
        for (const auto& [other, otherKeys] : locales) {
            if (other == name) continue;
            for (const auto& key : otherKeys)
                if (!keys.count(key))
                    errors.push_back(fmt::format("{}: lacks the text key \"{}\" that {} sets",
                                                 files.at(name).string(), key, other));
        }
    }
}

}  // namespace

std::optional<AssetKind> ContentCompiler::kindOf(const fs::path& file) {
    static const std::map<std::string, AssetKind> byExtension = {
        {".scene", AssetKind::Scene},  {".tpl", AssetKind::Template}, {".png", AssetKind::Texture},
        {".jpg", AssetKind::Texture},  {".ogg", AssetKind::Audio},    {".wav", AssetKind::Audio},
        {".txt", AssetKind::Text},     {".ttf", AssetKind::Font},     {".json", AssetKind::Bytes},
        {".mat", AssetKind::Material}, {".mesh", AssetKind::Mesh},    {".sprites", AssetKind::Sprites},
        {".clip", AssetKind::Clip},    {".model", AssetKind::Model},  {".anim", AssetKind::Controller},
        {".map", AssetKind::Bytes},
    };
    if (const SourceFormat* format = sourceFormat(file)) return format->kind;
    if (file.extension() == ".picture") return AssetKind::Texture;
    auto it = byExtension.find(file.extension().string());
    if (it == byExtension.end()) return std::nullopt;
    return it->second;
}

ContentCompiler::ContentCompiler(TypeRegistry& types, const AssetLoaders& loaders)
    : types_(types), loaders_(loaders) {}

namespace {

/// A map preview, made once every level is baked from the picture of the level that it shows.
struct Preview {
    std::string package, path;
    std::string shot;  ///< the level's picture it is made from
    std::string file;
    glm::ivec2 size;
};

/// A package that waits for its map previews before it is written.
struct Unfinished {
    const PackageSources* package;
    std::string digest;
    PackageWriter writer;
};

/// One run of the compiler: the sources found, what they name, and the packages made of them.
class ContentBuild {
public:
    ContentBuild(TypeRegistry& types, const AssetLoaders& loaders, const ContentCompiler::Options& options,
                 ContentCompiler::Result& result)
        : types_(types), loaders_(loaders), options_(options), result_(result), problems_{result.errors} {}

    void run();

private:
    void gatherPackages();
    void gather(const std::string& name, const fs::path& folder);
    void indexAssets();
    void collectClipBones();
    void readStyles();
    std::map<std::string, std::string> digestPackages() const;

    std::optional<Json> parse(const Source& s);
    std::optional<Json> expandTemplate(const std::string& name, int depth);

    /// Compiles every source of a package into the writer; false when any of them failed.
    bool compilePackage(const PackageSources& p, PackageWriter& writer);
    void compileTree(const Source& s, PackageWriter& writer);
    void compileMap(const Source& s, PackageWriter& writer);
    void bakeMap(const Source& s, const MapScript& script, PackageWriter& writer);
    void compileModelSource(const Source& s, PackageWriter& writer);
    void checkModelClips(const CompiledModel& model, const std::string& file);
    void compilePicture(const PackageSources& p, const Source& s, PackageWriter& writer);
    void compileData(const Source& s, PackageWriter& writer);
    void compileAsset(const Source& s, PackageWriter& writer);
    /// Adds an entry; a texture is also kept for the sprite sheets and bakes that look it up.
    void pack(PackageWriter& writer, std::string path, AssetKind kind, std::vector<std::uint8_t> bytes);

    void finishPreviews(Unfinished& u);
    void write(const PackageSources& p, const std::string& digest, const PackageWriter& writer);
    void writeRevision(const std::string& everyDigest);

    TypeRegistry& types_;
    const AssetLoaders& loaders_;
    const ContentCompiler::Options& options_;
    ContentCompiler::Result& result_;
    Problems problems_;

    std::vector<PackageSources> packages_;
    AssetNames assets_;
    std::map<std::string, const Source*> templates_;
    std::map<std::string, const Source*> models_;
    std::map<std::string, const Source*> materials_;
    std::map<std::string, std::string> mapPackages_;  ///< each map's package
    /// The bones each clip or controller moves, so that a model can be checked against those it names.
    std::map<std::string, std::vector<std::string>> clipBones_;
    Json styles_ = Json::object();
    std::string stylesText_;
    std::map<std::string, Json> parsedTemplates_;
    CompiledTextures compiledTextures_;
    /// Each baked level's pictures, from a high corner and from above, by their names ("Quarry"
    /// with "Picture" or "Minimap"), which the map previews are made from.
    std::map<std::string, std::vector<std::uint8_t>> levelPictures_;
    std::vector<Preview> previews_;
};

void ContentBuild::run() {
    gatherPackages();
    indexAssets();
    collectClipBones();
    readStyles();
    LentContent lent(options_.runtime, compiledTextures_);
    std::error_code ec;
    fs::create_directories(options_.output, ec);
    const std::map<std::string, std::string> digests = digestPackages();
    // The map previews are made once every level is baked: the packages that hold them wait.
    std::vector<Unfinished> unfinished;
    std::string everyDigest;
    for (const auto& p : packages_) {
        const std::string& digest = digests.at(p.name);
        everyDigest += p.name + " " + digest + "\n";
        PackageWriter writer;
        if (!compilePackage(p, writer)) continue;
        if (std::any_of(previews_.begin(), previews_.end(),
                        [&](const Preview& v) { return v.package == p.name; }))
            unfinished.push_back({&p, digest, std::move(writer)});
        else
            write(p, digest, writer);
    }
    for (Unfinished& u : unfinished) finishPreviews(u);
    if (result_.ok()) writeRevision(everyDigest);
}

void ContentBuild::gatherPackages() {
    const fs::path& source = options_.source;
    if (fs::is_directory(source / "builtin")) gather("builtin", source / "builtin");
    if (!fs::is_directory(source / "packages")) return;
    std::vector<fs::path> dirs;
    for (const auto& e : fs::directory_iterator(source / "packages")) {
        if (e.is_directory()) dirs.push_back(e.path());
    }
    std::sort(dirs.begin(), dirs.end());
    for (const auto& d : dirs) gather(d.filename().string(), d);
}

void ContentBuild::gather(const std::string& name, const fs::path& folder) {
    PackageSources p{name, folder, {}};
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto kind = ContentCompiler::kindOf(f);
        if (!kind) continue;
        p.sources.push_back({f, fs::relative(f, folder).generic_string(), *kind});
    }
    packages_.push_back(std::move(p));
}

/// Learns every asset name of every package, for reference checks across packages.
void ContentBuild::indexAssets() {
    for (const auto& p : packages_) {
        for (const auto& s : p.sources) {
            const std::string name = Package::bareName(s.path);
            assets_[s.kind].insert(name);
            if (s.kind == AssetKind::Template) templates_[name] = &s;
            if (s.kind == AssetKind::Material) materials_[name] = &s;
            // A map brings its baked level: the scene, its navigation mesh and its minimap. Its
            // picture from a high corner is shown only through the previews that name the map.
            if (s.file.extension() == ".map") {
                mapPackages_[name] = p.name;
                assets_[AssetKind::Scene].insert(name);
                assets_[AssetKind::NavMesh].insert(name + "NavMesh");
                assets_[AssetKind::Texture].insert(name + "Minimap");
            }
            // A model brings its mesh, texture, material and template under its own name.
            if (s.kind == AssetKind::Model) {
                models_[name] = &s;
                for (AssetKind k :
                     {AssetKind::Mesh, AssetKind::Texture, AssetKind::Material, AssetKind::Template})
                    assets_[k].insert(name);
                // and each of its views, a mesh and a template.
                for (const std::string& view : modelViewNames(readFile(s.file), s.file.string()))
                    for (AssetKind k : {AssetKind::Mesh, AssetKind::Template}) assets_[k].insert(view);
            }
        }
    }
}

void ContentBuild::collectClipBones() {
    for (const auto& p : packages_) {
        for (const auto& s : p.sources) {
            if (s.kind != AssetKind::Clip && s.kind != AssetKind::Controller) continue;
            try {
                Json data = Json::parse(readFile(s.file), {.comments = true, .source = s.file.string()});
                auto& bones = clipBones_[Package::bareName(s.path)];
                auto addTracks = [&bones](const Json& clip) {
                    if (const Json* tracks = clip.find("tracks"); tracks && tracks->isObject())
                        for (const auto& [bone, track] : tracks->members()) bones.push_back(bone);
                };
                // A controller carries its clips inside it.
                if (s.kind == AssetKind::Controller) {
                    if (const Json* clips = data.find("clips"); clips && clips->isArray())
                        for (const Json& clip : clips->items()) addTracks(clip);
                } else {
                    addTracks(data);
                }
            } catch (const JsonError&) {
                // The clip's own loader reports it with its place.
            }
        }
    }
}

void ContentBuild::readStyles() {
    fs::path file = options_.source / "styles.json";
    if (!fs::exists(file)) return;
    stylesText_ = readFile(file);
    try {
        styles_ = Json::parse(stylesText_, {.comments = true, .source = file.string()});
    } catch (const JsonError& e) {
        result_.errors.push_back(e.what());
    }
}

/// Every package's digest, which makes the revision of this set of packages.
std::map<std::string, std::string> ContentBuild::digestPackages() const {
    // The describe tables are part of every package's inputs: a changed class rechecks all. So is
    // the form a package is written in, so that packages of the plain form are written anew.
    std::string signature = fmt::format("bake {}\ndeflated\n{}\n", ContentCompiler::bakeVersion, stylesText_);
    for (const auto& t : types_.all()) signature += t->signature() + "\n";
    std::map<std::string, std::string> digests;
    for (const auto& p : packages_) {
        std::string inputs = signature;
        for (const auto& s : p.sources) {
            std::string text = readFile(s.file);
            inputs += s.path + "\n" + text + "\n";
            if (const SourceFormat* format = sourceFormat(s.file))
                inputs += digestOf(sourceDependencies(*format, s.file, text)) + "\n";
        }
        // A template's bases may live in other packages.
        for (const auto& [name, src] : templates_)
            inputs += name + ":" + digestOf(readFile(src->file)) + "\n";
        // So may the models that its pictures show.
        for (const auto& [name, src] : models_) inputs += name + ":" + digestOf(readFile(src->file)) + "\n";
        digests[p.name] = digestOf(inputs);
    }
    // A package that shows the previews of maps changes with the packages of those maps.
    const std::map<std::string, std::string> ownDigests = digests;
    for (const auto& p : packages_) {
        std::string shown;
        for (const auto& s : p.sources) {
            if (s.file.extension() != ".picture") continue;
            try {
                const PictureSource picture = readPictureSource(readFile(s.file), s.file.string());
                if (auto m = mapPackages_.find(picture.map); m != mapPackages_.end())
                    shown += m->second + " " + ownDigests.at(m->second) + "\n";
            } catch (const SourceError&) {
                // reported where the picture is compiled
            }
        }
        if (!shown.empty()) digests[p.name] = digestOf(ownDigests.at(p.name) + shown);
    }
    return digests;
}

std::optional<Json> ContentBuild::parse(const Source& s) {
    try {
        return Json::parse(readFile(s.file), {.comments = true, .source = s.file.string()});
    } catch (const JsonError& e) {
        result_.errors.push_back(e.what());
        return std::nullopt;
    }
}

/// A template with the templates it extends merged in, or nullopt when it cannot be made.
std::optional<Json> ContentBuild::expandTemplate(const std::string& name, int depth) {
    if (auto it = parsedTemplates_.find(name); it != parsedTemplates_.end()) return it->second;
    auto src = templates_.find(name);
    if (src == templates_.end()) {
        // A model's template can be extended like any other.
        auto model = models_.find(name);
        if (model == models_.end()) return std::nullopt;
        try {
            Json prefab =
                compileModel(readFile(model->second->file), model->second->file.string(), name).prefab;
            parsedTemplates_[name] = prefab;
            return prefab;
        } catch (const SourceError&) {
            return std::nullopt;  // the model itself reports it
        }
    }
    auto data = parse(*src->second);
    if (!data) return std::nullopt;
    if (const Json* ext = data->find("extends")) {
        if (depth > kMaxTemplateDepth) {
            problems_.add(src->second->file.string(), "extends", "templates extend each other in a circle");
            return std::nullopt;
        }
        auto base = expandTemplate(ext->asString(), depth + 1);
        if (!base) {
            problems_.add(src->second->file.string(), "extends",
                          fmt::format("no template \"{}\"", ext->asString()));
            return std::nullopt;
        }
        data = mergeObject(*base, *data);
    }
    parsedTemplates_[name] = *data;
    return data;
}

bool ContentBuild::compilePackage(const PackageSources& p, PackageWriter& writer) {
    const std::size_t errorsBefore = result_.errors.size();
    std::map<std::string, fs::path> locales;
    for (const auto& s : p.sources)
        if (s.kind == AssetKind::Text && isLocaleFile(s.path)) locales[s.path] = s.file;
    checkLocales(locales, result_.errors);
    // Sprite sheets come last, so that the pictures they pack are compiled before them.
    std::vector<const Source*> ordered;
    for (const auto& s : p.sources) ordered.push_back(&s);
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const Source* s) { return s->kind != AssetKind::Sprites; });
    for (const Source* s : ordered) {
        if (s->kind == AssetKind::Scene || s->kind == AssetKind::Template)
            compileTree(*s, writer);
        else if (s->file.extension() == ".map")
            compileMap(*s, writer);
        else if (s->kind == AssetKind::Model)
            compileModelSource(*s, writer);
        else if (s->file.extension() == ".picture")
            compilePicture(p, *s, writer);
        else if (s->kind == AssetKind::Bytes || s->kind == AssetKind::Text)
            compileData(*s, writer);
        else
            compileAsset(*s, writer);
    }
    return result_.errors.size() == errorsBefore;
}

/// A scene or a template, checked against the describe tables with its styles applied.
void ContentBuild::compileTree(const Source& s, PackageWriter& writer) {
    const std::string file = s.file.string();
    std::optional<Json> data =
        s.kind == AssetKind::Template ? expandTemplate(Package::bareName(s.path), 0) : parse(s);
    if (!data) return;
    TreeChecker checker(types_, loaders_, assets_, styles_, problems_, file);
    if (s.kind == AssetKind::Scene) {
        const Json* objects = data->find("objects");
        if (!objects || !objects->isArray()) {
            problems_.add(file, "", "a scene needs an \"objects\" array");
            return;
        }
        // Scene references start at a root object's name, so learn every root first.
        auto& roots = (*data)["objects"].items();
        for (const auto& o : roots)
            checker.collectPaths(o, o.find("name") ? o.at("name").asString() : "Object");
        for (std::size_t i = 0; i < roots.size(); ++i)
            checker.checkObject(roots[i], fmt::format("objects[{}]", i),
                                roots[i].find("name") ? roots[i].at("name").asString() : "Object");
    } else {
        checker.collectPaths(*data, "");
        checker.checkObject(*data, Package::bareName(s.path));
        if (data->find("extends")) {
            auto& m = data->members();
            std::erase_if(m, [](const auto& kv) { return kv.first == "extends"; });
        }
    }
    writer.add(s.path, s.kind, data->dump());
}

/// A map script becomes its voxel map file and the level baked from it; a script that does not
/// hold up fails.
void ContentBuild::compileMap(const Source& s, PackageWriter& writer) {
    const MapScript script = MapScript::parse(readFile(s.file));
    if (!script.ok()) {
        for (const auto& e : script.errors)
            result_.errors.push_back(fmt::format("{}: {}", s.file.string(), e));
        return;
    }
    writer.add(s.path, s.kind, script.mapFile());
    bakeMap(s, script, writer);
}

void ContentBuild::bakeMap(const Source& s, const MapScript& script, PackageWriter& writer) {
    const std::string file = s.file.string();
    const std::string name = Package::bareName(s.path);
    Runtime bakeRuntime(types_, {.playing = false});
    BakeContent content(
        bakeRuntime, compiledTextures_, loaders_, [&](const std::string& n) { return expandTemplate(n, 0); },
        [&](const std::string& n) -> std::optional<std::vector<std::uint8_t>> {
            auto m = materials_.find(n);
            if (m != materials_.end()) return readBytes(m->second->file);
            auto model = models_.find(n);
            if (model == models_.end()) return std::nullopt;
            const std::string text =
                compileModel(readFile(model->second->file), model->second->file.string(), n).material.dump();
            return std::vector<std::uint8_t>(text.begin(), text.end());
        },
        [&](const std::string& n) -> std::unique_ptr<Mesh> {
            auto model = models_.find(n);
            if (model == models_.end()) return nullptr;
            return compileModel(readFile(model->second->file), model->second->file.string(), n).mesh;
        });
    BakeInputs inputs{.name = name};
    // Scenes that the script names lend their root objects, from the map's own package.
    for (const auto& wanted : script.objectScenes) {
        const Source* scene = nullptr;
        for (const auto& p : packages_)
            for (const auto& other : p.sources)
                if (other.kind == AssetKind::Scene && Package::bareName(other.path) == wanted.name &&
                    other.file.parent_path() == s.file.parent_path())
                    scene = &other;
        std::optional<Json> data = scene ? parse(*scene) : std::nullopt;
        const Json* objects = data ? data->find("objects") : nullptr;
        if (!objects || !objects->isArray()) {
            problems_.add(file, fmt::format("line {}", wanted.line),
                          fmt::format("no scene \"{}\" with objects beside the map", wanted.name));
            return;
        }
        for (const auto& o : objects->items()) inputs.extraObjects.push_back(o);
    }
    BakedLevel level = bakeLevel(types_, content, script, inputs);
    for (const auto& e : level.errors) problems_.add(file, "bake", e);
    for (const auto& m : content.missing) problems_.add(file, "bake", fmt::format("no asset \"{}\"", m));
    if (!level.errors.empty() || !content.missing.empty()) return;
    const fs::path folder = fs::path(s.path).parent_path();
    auto at = [&](const std::string& entry) { return (folder / entry).generic_string(); };
    for (auto& m : level.meshes) {
        assets_[AssetKind::Mesh].insert(m.name);
        writer.add(at("meshes/" + m.name + ".mesh"), AssetKind::Mesh, std::move(m.bytes));
    }
    assets_[AssetKind::NavMesh].insert(level.navMesh.name);
    writer.add(at(level.navMesh.name + ".nav"), AssetKind::NavMesh, std::move(level.navMesh.bytes));
    if (!level.minimap.name.empty()) {
        levelPictures_[level.minimap.name] = level.minimap.bytes;
        pack(writer, at(level.minimap.name + ".png"), AssetKind::Texture, std::move(level.minimap.bytes));
    }
    if (!level.picture.name.empty()) levelPictures_[level.picture.name] = std::move(level.picture.bytes);
    // The baked scene is checked like a written one, so that a field the game no longer has
    // fails here rather than in a match.
    TreeChecker checker(types_, loaders_, assets_, Json::object(), problems_, file);
    auto& roots = level.scene["objects"].items();
    for (const auto& o : roots) checker.collectPaths(o, o.at("name").asString());
    for (std::size_t i = 0; i < roots.size(); ++i)
        checker.checkObject(roots[i], fmt::format("baked objects[{}]", i), roots[i].at("name").asString());
    assets_[AssetKind::Scene].insert(name);
    writer.add(at(name + ".scene"), AssetKind::Scene, level.scene.dump());
}

/// A model becomes its mesh, texture, material and template, and a mesh and a template for each view.
void ContentBuild::compileModelSource(const Source& s, PackageWriter& writer) {
    const std::string file = s.file.string();
    const std::string name = Package::bareName(s.path);
    std::optional<CompiledModel> model;
    try {
        model = compileModel(readFile(s.file), file, name);
    } catch (const SourceError& e) {
        result_.errors.push_back(e.what());
        return;
    }
    checkModelClips(*model, file);
    TreeChecker checker(types_, loaders_, assets_, styles_, problems_, file);
    checker.collectPaths(model->prefab, "");
    checker.checkObject(model->prefab, name);
    fs::path base = fs::path(s.path).replace_extension();
    auto entry = [&](const char* extension) {
        fs::path p = base;
        p += extension;
        return p.generic_string();
    };
    writer.add(entry(".mesh"), AssetKind::Mesh, saveMesh(*model->mesh));
    pack(writer, entry(".png"), AssetKind::Texture, model->texture.encodePng());
    writer.add(entry(".mat"), AssetKind::Material, model->material.dump());
    writer.add(entry(".tpl"), AssetKind::Template, model->prefab.dump());
    for (ModelView& view : model->views) {
        fs::path at = fs::path(s.path).parent_path() / view.name;
        checker.checkObject(view.prefab, view.name);
        writer.add((at.generic_string() + ".mesh"), AssetKind::Mesh, saveMesh(*view.mesh));
        writer.add((at.generic_string() + ".tpl"), AssetKind::Template, view.prefab.dump());
    }
}

/// Every clip that a model names exists and moves only the model's own parts.
void ContentBuild::checkModelClips(const CompiledModel& model, const std::string& file) {
    for (const std::string& clip : model.clips) {
        auto bones = clipBones_.find(clip);
        if (bones == clipBones_.end()) {
            problems_.add(file, "clips", fmt::format("no clip or controller \"{}\"", clip));
            continue;
        }
        for (const std::string& bone : bones->second) {
            bool found = std::any_of(model.parts.begin(), model.parts.end(),
                                     [&](const ModelPart& part) { return part.name == bone; });
            if (!found)
                problems_.add(
                    file, "clips",
                    fmt::format("clip \"{}\" moves \"{}\", which is not a part of this model", clip, bone));
        }
    }
}

/// A picture of a model, drawn now, or of a map, made once the map's level is baked.
void ContentBuild::compilePicture(const PackageSources& p, const Source& s, PackageWriter& writer) {
    const std::string file = s.file.string();
    try {
        PictureSource picture = readPictureSource(readFile(s.file), file);
        const std::string path = fs::path(s.path).replace_extension(".png").generic_string();
        if (!picture.map.empty()) {
            if (!mapPackages_.count(picture.map))
                problems_.add(file, "map", fmt::format("no map \"{}\"", picture.map));
            else
                previews_.push_back({p.name, path, picture.map + (picture.fromAbove ? "Minimap" : "Picture"),
                                     file, picture.view.size});
            return;
        }
        auto model = models_.find(picture.model);
        if (model == models_.end()) {
            problems_.add(file, "model", fmt::format("no model \"{}\"", picture.model));
            return;
        }
        std::string modelText = readFile(model->second->file);
        auto bytes = cached(options_.output, ".picture\n" + readFile(s.file) + "\n" + modelText, ".png", [&] {
            CompiledModel shown = compileModel(modelText, model->second->file.string(), picture.model);
            return renderModelPicture(*shown.mesh, shown.texture, picture.view).encodePng();
        });
        pack(writer, path, AssetKind::Texture, std::move(bytes));
    } catch (const SourceError& e) {
        result_.errors.push_back(e.what());
    } catch (const std::exception& e) {
        problems_.add(file, "", e.what());
    }
}

/// Texts go in as they are; JSON data goes in without its comments.
void ContentBuild::compileData(const Source& s, PackageWriter& writer) {
    std::string text = readFile(s.file);
    if (s.kind == AssetKind::Bytes) {
        try {
            text = Json::parse(text, {.comments = true, .source = s.file.string()}).dump();
        } catch (const JsonError& e) {
            result_.errors.push_back(e.what());
            return;
        }
    }
    writer.add(s.path, s.kind, text);
}

/// Pictures, sounds, fonts, clips and the like, compiled from their text sources where they have one.
void ContentBuild::compileAsset(const Source& s, PackageWriter& writer) {
    const std::string file = s.file.string();
    std::vector<std::uint8_t> bytes;
    std::string path = s.path;
    if (const SourceFormat* format = sourceFormat(s.file)) {
        try {
            bytes = compiled(*format, s.file, options_.output);
        } catch (const std::exception& e) {
            // Source errors already read "file:line: what".
            result_.errors.push_back(dynamic_cast<const SourceError*>(&e)
                                         ? std::string(e.what())
                                         : fmt::format("{}: {}", file, e.what()));
            return;
        }
        path = fs::path(path).replace_extension(format->packedExtension).generic_string();
    } else {
        bytes = readBytes(s.file);
    }
    // Whatever a module can load is loaded once here, so that a broken picture, sound, clip or
    // controller fails the build rather than the game.
    if (const AssetLoader* loader = loaders_.find(s.kind)) {
        try {
            (void)(*loader)(Package::bareName(s.path), bytes);
        } catch (const std::exception& e) {
            problems_.add(file, "", e.what());
            return;
        }
    }
    pack(writer, path, s.kind, std::move(bytes));
}

void ContentBuild::pack(PackageWriter& writer, std::string path, AssetKind kind,
                        std::vector<std::uint8_t> bytes) {
    if (kind == AssetKind::Texture) compiledTextures_.add(Package::bareName(path), bytes);
    writer.add(std::move(path), kind, std::move(bytes));
}

void ContentBuild::finishPreviews(Unfinished& u) {
    const std::size_t errorsBefore = result_.errors.size();
    for (const Preview& v : previews_) {
        if (v.package != u.package->name) continue;
        auto shot = levelPictures_.find(v.shot);
        if (shot == levelPictures_.end()) {
            problems_.add(v.file, "map", fmt::format("the level's picture \"{}\" was not drawn", v.shot));
            continue;
        }
        try {
            u.writer.add(v.path, AssetKind::Texture,
                         shrinkPicture(Image::decode(shot->second), v.size).encodePng());
        } catch (const std::exception& e) {
            problems_.add(v.file, "", e.what());
        }
    }
    if (result_.errors.size() == errorsBefore) write(*u.package, u.digest, u.writer);
}

/// Writes a package unless its stamp says that the one on disk was made from the same inputs.
void ContentBuild::write(const PackageSources& p, const std::string& digest, const PackageWriter& writer) {
    fs::path out = options_.output / (p.name + ".vxp");
    fs::path stamp = options_.output / (p.name + ".digest");
    if (!options_.force && fs::exists(out) && fs::exists(stamp) && readFile(stamp) == digest) {
        result_.unchanged.push_back(p.name);
        return;
    }
    auto bytes = writer.finish();
    fs::path temp = out;
    temp += ".part";
    bool stored = false;
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        o.close();
        stored = !o.fail();
    }
    std::error_code ec;
    if (stored) {
        fs::rename(temp, out, ec);
        stored = !ec;
    }
    if (!stored) {
        // A package that did not reach the disk fails the build, and no stamp claims it is current.
        fs::remove(temp, ec);
        result_.errors.push_back(fmt::format("{}: cannot be written", out.string()));
        return;
    }
    std::ofstream(stamp, std::ios::trunc) << digest;
    result_.written.push_back(p.name);
}

/// A client keeps downloaded packages by address and revision; a new revision whenever any
/// package changes makes it fetch the new ones instead of keeping stale copies.
void ContentBuild::writeRevision(const std::string& everyDigest) {
    const std::string hex = digestOf(everyDigest);
    result_.revision = static_cast<int>(std::stoull(hex.substr(0, 8), nullptr, 16) % 99991u) + 2;
    const fs::path file = options_.output / ContentCompiler::revisionFile;
    if (!fs::exists(file) || readFile(file) != std::to_string(result_.revision))
        std::ofstream(file, std::ios::trunc) << result_.revision;
}

}  // namespace

ContentCompiler::Result ContentCompiler::run(const Options& options) {
    Result result;
    ContentBuild(types_, loaders_, options, result).run();
    return result;
}

}  // namespace vexa
