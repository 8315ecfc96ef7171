/*
 * Reads and writes packages: a head mark, version and entry table, then the entries' bytes, then a
 * checksum and foot mark. fromBytes() checks all of the structure up front and gives each entry an
 * offset into data_, so later lookups only slice that buffer. Scenes and assets are built on first
 * request and cached, and a failure there is logged and yields nothing instead of throwing.
 * PackageWriter collects entries and lays them out in the order fromBytes() expects.
 */
#include "engine/assets/Package.h"

#include <zlib.h>

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/Log.h"

namespace vexa {
namespace {

constexpr char headMagic[4] = {'V', 'X', 'P', 'K'};
// Checked apart from the head mark, so that a file cut short is reported as truncated.
constexpr char footMagic[4] = {'K', 'P', 'X', 'V'};
// Form 1 stores the entries' bytes as they are; form 2 deflates them all as one stream after the
// table, behind their total size. Both are read; form 2 is written.
constexpr std::uint16_t plainVersion = 1;
constexpr std::uint16_t deflatedVersion = 2;
// More than deflate can expand to, and a bound on what one package may ask for.
constexpr std::uint64_t maxExpansion = 1100;
// 1 GiB, enforced both when reading and when writing the deflated form.
constexpr std::uint64_t maxInflated = std::uint64_t{1} << 30;
constexpr std::size_t footerSize = 8;  // crc32, magic

/// Reads little-endian fields and refuses to read past the end.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
    std::size_t position() const { return pos_; }
    // Called before a read moves pos_, so a refused read leaves the position where it was.
    void need(std::size_t n) const {
        if (pos_ + n > data_.size()) throw PackageError("package ends early");
    }
    std::uint8_t u8() {
        need(1);
        return data_[pos_++];
    }
    std::uint16_t u16() {
        need(2);
        // The low byte comes first: 0x34, 0x12 reads as 0x1234.
        std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        // Goes from the last byte to the first, so that the last ends up highest: 78 56 34 12 in
        // hex gives 0x12345678.
        for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return v;
    }
    std::string text(std::size_t n) {
        need(n);
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return s;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Writes by shifting, not by copying memory, so the layout is the same on any host and matches
// Reader::u16().
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t checksum(std::span<const std::uint8_t> data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as a 32-bit count; feed it in slices.
    std::size_t done = 0;
    while (done < data.size()) {
        // A slice of at most 1 GiB fits zlib's count; 2.5 GiB takes three rounds, each continuing
        // from the crc so far.
        std::size_t n = std::min<std::size_t>(data.size() - done, 1u << 30);
        crc = crc32(crc, data.data() + done, static_cast<uInt>(n));
        done += n;
    }
    return static_cast<std::uint32_t>(crc);
}

// Kinds run from 1 to NavMesh. One added after NavMesh is refused on reading until this bound
// moves with it.
bool validKind(std::uint8_t k) { return k >= 1 && k <= static_cast<std::uint8_t>(AssetKind::NavMesh); }

}  // namespace

void AssetLoaders::add(AssetKind kind, std::type_index type, AssetLoader loader) {
    // One loader per kind: a later registration replaces the earlier one.
    std::erase_if(entries_, [kind](const Entry& e) { return e.kind == kind; });
    entries_.push_back({kind, type, std::move(loader)});
}

// The pointer refers into entries_, so do not keep it across a call to add().
const AssetLoader* AssetLoaders::find(AssetKind kind) const {
    for (const auto& e : entries_) {
        if (e.kind == kind) return &e.loader;
    }
    return nullptr;
}

std::optional<AssetKind> AssetLoaders::kindOf(std::type_index type) const {
    // Several kinds may share a type; the one registered first answers.
    for (const auto& e : entries_) {
        if (e.type == type) return e.kind;
    }
    return std::nullopt;
}

std::unique_ptr<Package> Package::fromBytes(std::string name, std::vector<std::uint8_t> bytes) {
    // 18 bytes hold the head mark, version, count and footer, so the slices taken from the end
    // below cannot underflow.
    if (bytes.size() < 4 + 2 + 4 + footerSize) throw PackageError(name + ": package is too short");
    std::span<const std::uint8_t> all(bytes);
    if (!std::equal(headMagic, headMagic + 4, all.begin())) throw PackageError(name + ": not a package");
    std::span<const std::uint8_t> foot = all.subspan(all.size() - footerSize);
    if (!std::equal(footMagic, footMagic + 4, foot.begin() + 4))
        throw PackageError(name + ": package is truncated");
    Reader footReader(foot);
    std::uint32_t storedCrc = footReader.u32();
    std::span<const std::uint8_t> body = all.first(all.size() - footerSize);
    // The checksum covers everything before the footer, the head mark included, and is compared
    // before any table field is used.
    if (checksum(body) != storedCrc) throw PackageError(name + ": package is corrupt");

    auto package = std::unique_ptr<Package>(new Package());
    package->name_ = std::move(name);
    package->digest_ = fmt::format("{:08x}", storedCrc);
    // The reader sees the body without the footer, so a bad length cannot pull footer bytes into
    // the table.
    Reader r(body);
    r.text(4);
    const std::uint16_t version = r.u16();
    if (version != plainVersion && version != deflatedVersion)
        throw PackageError(package->name_ + ": unknown package version");
    std::uint32_t count = r.u32();
    // An entry takes at least 7 bytes in the table (path length, kind, size), so a count above the
    // body's size cannot be real.
    if (count > body.size()) throw PackageError(package->name_ + ": impossible entry count");
    // Kept in 64 bits, since the sum of 32-bit sizes could wrap and pass the checks below.
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        PackageEntry e;
        std::uint16_t len = r.u16();
        e.path = r.text(len);
        std::uint8_t kind = r.u8();
        if (!validKind(kind)) throw PackageError(package->name_ + ": unknown entry kind in " + e.path);
        e.kind = static_cast<AssetKind>(kind);
        e.size = r.u32();
        total += e.size;
        package->entries_.push_back(std::move(e));
    }
    if (version == plainVersion) {
        std::size_t dataStart = r.position();
        // The entries must fill the rest of the body exactly, with no gap or surplus.
        if (dataStart + total != body.size())
            throw PackageError(package->name_ + ": entry sizes do not add up");
        // This form keeps the whole file in data_, so offsets count from its start. With a table
        // ending at 40, entries of 10 and 5 bytes sit at 40 and 50.
        std::uint32_t offset = static_cast<std::uint32_t>(dataStart);
        for (auto& e : package->entries_) {
            e.offset = offset;
            offset += e.size;
        }
        package->data_ = std::move(bytes);
        return package;
    }
    const std::uint64_t inflated = r.u32();
    const std::span<const std::uint8_t> stream = body.subspan(r.position());
    if (inflated != total) throw PackageError(package->name_ + ": entry sizes do not add up");
    // Checked before the buffer is allocated, so a false size cannot claim much memory: a stream
    // of 100 bytes may promise at most 110000.
    if (inflated > maxInflated || inflated > stream.size() * maxExpansion)
        throw PackageError(package->name_ + ": impossible size");
    std::vector<std::uint8_t> data(static_cast<std::size_t>(inflated));
    uLongf written = static_cast<uLongf>(data.size());
    uLong read = static_cast<uLong>(stream.size());
    // An empty buffer still needs a place to write to.
    std::uint8_t none = 0;
    // uncompress2 reports how much it wrote and read. Both must match in full, so a short result
    // or bytes left after the stream are refused.
    if (uncompress2(data.empty() ? &none : data.data(), &written, stream.data(), &read) != Z_OK ||
        written != data.size() || read != stream.size())
        throw PackageError(package->name_ + ": package is corrupt");
    // Here data_ holds only the inflated entries, so offsets start at 0.
    std::uint32_t offset = 0;
    for (auto& e : package->entries_) {
        e.offset = offset;
        offset += e.size;
    }
    package->data_ = std::move(data);
    return package;
}

// The body runs before the members are destroyed, so assets go while data_, which their loaders
// were given views of, still exists.
Package::~Package() { unloadAssets(); }

const PackageEntry* Package::findPath(std::string_view path) const {
    for (const auto& e : entries_) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

const PackageEntry* Package::find(std::string_view bare, AssetKind kind) const {
    for (const auto& e : entries_) {
        // The kind keeps "ui/Play.png" and "fonts/Play.ttf" apart, though both are "Play". Within
        // one kind, the first in the table wins.
        if (e.kind == kind && bareName(e.path) == bare) return &e;
    }
    return nullptr;
}

// The view points into data_ and ends with the package.
std::span<const std::uint8_t> Package::bytes(const PackageEntry& entry) const {
    return std::span<const std::uint8_t>(data_).subspan(entry.offset, entry.size);
}

const Json* Package::scene(std::string_view name) {
    // Parsed scenes are cached by name. A failed parse is not, so asking again parses and logs
    // again.
    if (auto it = scenes_.find(name); it != scenes_.end()) return &it->second;
    const PackageEntry* e = find(name, AssetKind::Scene);
    if (!e) return nullptr;
    auto b = bytes(*e);
    try {
        Json data = Json::parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()),
                                {.source = e->path});
        return &scenes_.emplace(std::string(name), std::move(data)).first->second;
    } catch (const JsonError& err) {
        log::error("{}: {}", name_, err.what());
        return nullptr;
    }
}

std::vector<std::string> Package::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.kind == AssetKind::Scene) out.push_back(bareName(e.path));
    }
    return out;
}

Ref<Asset> Package::make(const PackageEntry& entry, const AssetLoaders& loaders) {
    // The cache key is the full path, so entries that share a bare name stay separate assets.
    if (auto it = assets_.find(entry.path); it != assets_.end()) return Ref<Asset>(it->second.get());
    const AssetLoader* loader = loaders.find(entry.kind);
    if (!loader) {
        log::error("{}: nothing loads {}", name_, entry.path);
        return {};
    }
    try {
        auto asset = (*loader)(bareName(entry.path), bytes(entry));
        if (!asset) return {};
        // Taken before the move below, which leaves the local pointer null; assets_ then owns the
        // object.
        Ref<Asset> ref(asset.get());
        assets_.emplace(entry.path, std::move(asset));
        return ref;
    } catch (const std::exception& e) {
        log::error("{}: {}: {}", name_, entry.path, e.what());
        return {};
    }
}

Ref<Asset> Package::load(std::string_view bare, AssetKind kind, const AssetLoaders& loaders) {
    const PackageEntry* e = find(bare, kind);
    return e ? make(*e, loaders) : Ref<Asset>();
}

Ref<Asset> Package::loadPath(std::string_view path, const AssetLoaders& loaders) {
    const PackageEntry* e = findPath(path);
    return e ? make(*e, loaders) : Ref<Asset>();
}

// The bytes stay, so a later load builds the assets anew.
void Package::unloadAssets() { assets_.clear(); }

std::string Package::bareName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    // Only the last extension goes: "a/b.tar.gz" gives "b.tar". A leading dot is part of the name,
    // so ".cfg" stays whole, and dots in folder names were cut off with the folder.
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

void PackageWriter::add(std::string path, AssetKind kind, std::vector<std::uint8_t> bytes) {
    PackageEntry e;
    e.path = std::move(path);
    e.kind = kind;
    e.size = static_cast<std::uint32_t>(bytes.size());
    entries_.emplace_back(std::move(e), std::move(bytes));
}

void PackageWriter::add(std::string path, AssetKind kind, std::string_view text) {
    add(std::move(path), kind, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Leaves the collected entries untouched, so it can be called again, in either form.
std::vector<std::uint8_t> PackageWriter::finish(bool deflate) const {
    std::vector<std::uint8_t> out(headMagic, headMagic + 4);
    putU16(out, deflate ? deflatedVersion : plainVersion);
    putU32(out, static_cast<std::uint32_t>(entries_.size()));
    for (const auto& [e, data] : entries_) {
        // The length field has 16 bits, so 65535 bytes is the longest path.
        if (e.path.size() > 0xFFFF) throw PackageError("path too long: " + e.path.substr(0, 64));
        putU16(out, static_cast<std::uint16_t>(e.path.size()));
        out.insert(out.end(), e.path.begin(), e.path.end());
        out.push_back(static_cast<std::uint8_t>(e.kind));
        putU32(out, e.size);
    }
    if (deflate) {
        std::vector<std::uint8_t> raw;
        // The entries are joined in table order, because the reader works out offsets from the
        // sizes alone.
        for (const auto& [e, data] : entries_) raw.insert(raw.end(), data.begin(), data.end());
        if (raw.size() > maxInflated) throw PackageError("package too large");
        putU32(out, static_cast<std::uint32_t>(raw.size()));
        // compressBound gives the worst case; the buffer is grown to that and cut to the real size
        // after compress2 sets it.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        const std::size_t at = out.size();
        out.resize(at + size);
        if (compress2(out.data() + at, &size, raw.data(), static_cast<uLong>(raw.size()),
                      Z_BEST_COMPRESSION) != Z_OK)
            throw PackageError("cannot compress the package");
        out.resize(at + size);
    } else {
        for (const auto& [e, data] : entries_) out.insert(out.end(), data.begin(), data.end());
    }
    // The checksum is computed before its own bytes are appended, so it covers just what
    // fromBytes() takes as the body.
    putU32(out, checksum(out));
    out.insert(out.end(), footMagic, footMagic + 4);
    return out;
}

}  // namespace vexa
