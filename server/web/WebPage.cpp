/*
 * Answers GET and HEAD requests for the browser page and its files from an in-memory cache. A
 * request path is reduced to a bare file name, checked character by character, then looked up in
 * the settings folder. The first read of a file fills in the page settings, compresses the bytes
 * and builds a tag; later requests reuse that entry until the modification time differs. One mutex
 * covers both the lookup and the copying of the body into the response.
 */
#include "server/web/WebPage.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <fmt/core.h>

namespace vexa::server {

namespace fs = std::filesystem;

namespace {

/// Where the server's settings go in index.html.
constexpr std::string_view settingsMark = "<!--vexa-server-settings-->";
/// Smaller answers are not worth compressing.
constexpr std::size_t compressFrom = 1024;

std::string gzip(const std::string& bytes) {
    z_stream z{};
    // 15 + 16: a gzip wrapper around the deflate stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("compression failed to start");
    // The bound depends on the parameters given to deflateInit2, so it is asked for after that
    // call. With this much room, a single deflate call with Z_FINISH can take the whole input.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Tested only after deflateEnd, so zlib's state is freed on the failing path too.
    if (result != Z_STREAM_END) throw std::runtime_error("compression failed");
    return out;
}

/// A JSON string literal that is also safe inside a script element.
std::string scriptString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&' || c == '\'') {
            out += fmt::format("\\u{:04x}", u);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool acceptsGzip(const HttpRequest& request) {
    const std::string* accept = request.header("Accept-Encoding");
    return accept && accept->find("gzip") != std::string::npos;
}

/// One file as last read, plain and compressed, kept until the file changes.
struct CachedFile {
    fs::file_time_type modified;
    std::string plain;
    std::string compressed;
    std::string tag;
};

class WebPage {
public:
    explicit WebPage(WebPageSettings settings) : settings_(std::move(settings)) {}

    // Returns nullopt for a path outside the page, whatever the method. "/web/app.js" gives
    // "app.js", while "/web/" gives an empty name and so 404.
    std::optional<HttpResponse> handle(const HttpRequest& request) {
        std::string_view path = request.path();
        std::string name;
        if (path == "/" || path == "/index.html")
            name = "index.html";
        else if (path.rfind("/web/", 0) == 0)
            name = std::string(path.substr(5));
        else
            return std::nullopt;
        if (request.method != "GET" && request.method != "HEAD") return status(405);
        if (!isServedFileName(name) || settings_.folder.empty()) return status(404);
        // Held until the response is built: `load` returns a pointer into `files_`, and a reload
        // by another thread would overwrite that entry.
        std::lock_guard lock(mutex_);
        const CachedFile* file = load(name);
        if (!file) return status(404);
        HttpResponse response;
        response.contentType = webContentType(name);
        // Revalidated on each load: a rebuilt program must not meet an old page.
        response.headers.emplace_back("Cache-Control", "no-cache");
        response.headers.emplace_back("ETag", file->tag);
        response.headers.emplace_back("Vary", "Accept-Encoding");
        if (const std::string* seen = request.header("If-None-Match"); seen && *seen == file->tag) {
            response.status = 304;
            return response;
        }
        // An empty `compressed` means the file was below `compressFrom`, so it goes out plain.
        // HEAD gets the same headers as GET with no body.
        bool compressed = acceptsGzip(request) && !file->compressed.empty();
        if (compressed) response.headers.emplace_back("Content-Encoding", "gzip");
        if (request.method == "GET") response.body = compressed ? file->compressed : file->plain;
        return response;
    }

private:
    static HttpResponse status(int code) {
        HttpResponse r;
        r.status = code;
        return r;
    }

    const CachedFile* load(const std::string& name) {
        fs::path path = fs::path(settings_.folder) / name;
        std::error_code error;
        if (!fs::is_regular_file(path, error)) return nullptr;
        auto modified = fs::last_write_time(path, error);
        if (error) return nullptr;
        auto found = files_.find(name);
        // Any difference counts, so a file replaced by one with an older time is read again.
        if (found != files_.end() && found->second.modified == modified) return &found->second;
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        std::stringstream bytes;
        bytes << in.rdbuf();
        CachedFile file;
        // This time was taken before the read, so a file rewritten meanwhile with a newer time is
        // reloaded on the next request.
        file.modified = modified;
        file.plain = bytes.str();
        // Done before compression and tagging, so both cover the page as sent. Only the first mark
        // is replaced; a page without one is served as it is.
        if (name == "index.html") {
            if (auto at = file.plain.find(settingsMark); at != std::string::npos)
                file.plain.replace(at, settingsMark.size(), pageSettingsScript(settings_));
        }
        if (file.plain.size() >= compressFrom) file.compressed = gzip(file.plain);
        file.tag = fmt::format("\"{:x}-{:x}\"", file.plain.size(),
                               static_cast<std::uint64_t>(modified.time_since_epoch().count()));
        return &(files_[name] = std::move(file));
    }

    WebPageSettings settings_;
    std::mutex mutex_;
    std::map<std::string, CachedFile> files_;
};

}  // namespace

std::string webContentType(std::string_view fileName) {
    static const std::map<std::string, std::string, std::less<>> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
    };
    // The last dot decides: "app.min.js" is looked up as ".js". The match is case-sensitive, so
    // ".JS" counts as unknown.
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    auto found = types.find(fileName.substr(dot));
    return found == types.end() ? "application/octet-stream" : found->second;
}

bool isServedFileName(std::string_view name) {
    // Refusing a leading dot rules out "..", and the loop refuses slashes, so a name can't lead
    // out of the folder or into a subfolder.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

std::string pageSettingsScript(const WebPageSettings& settings) {
    return "<script>window.vexaServer={passPhrase:" + scriptString(settings.passPhrase) +
           ",sandbox:" + (settings.sandbox ? "true" : "false") + "};</script>";
}

HttpHandler makeWebPageHandler(WebPageSettings settings) {
    // Shared, so that copies of the handler use one cache and one mutex.
    auto page = std::make_shared<WebPage>(std::move(settings));
    return [page](const HttpRequest& request) { return page->handle(request); };
}

}  // namespace vexa::server
