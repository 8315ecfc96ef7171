#include "engine/base/Json.h"

#include "engine/base/Text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/core.h>

namespace vexa {
namespace {

const char* kindName(Json::Kind kind) {
    switch (kind) {
        case Json::Kind::Null:
            return "null";
        case Json::Kind::Bool:
            return "bool";
        case Json::Kind::Int:
            return "integer";
        case Json::Kind::Float:
            return "number";
        case Json::Kind::String:
            return "string";
        case Json::Kind::Array:
            return "array";
        case Json::Kind::Object:
            return "object";
    }
    return "?";
}

[[noreturn]] void wrongKind(Json::Kind want, Json::Kind have) {
    throw JsonError(fmt::format("expected {}, found {}", kindName(want), kindName(have)));
}

std::string formatNumber(double v) {
    if (std::isnan(v) || std::isinf(v)) return "null";  // JSON has no spelling for these
    return fmt::format("{}", v);
}

class Parser {
public:
    Parser(std::string_view text, const Json::ParseOptions& options) : text_(text), options_(options) {}

    Json parseDocument() {
        skipBlank();
        Json value = parseValue(0);
        skipBlank();
        if (pos_ != text_.size()) fail("unexpected text after the value");
        return value;
    }

private:
    static constexpr int maxDepth = 256;

    [[noreturn]] void fail(std::string_view what) const {
        int line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        if (options_.source.empty()) throw JsonError(fmt::format("{}:{}: {}", line, column, what));
        throw JsonError(fmt::format("{}:{}:{}: {}", options_.source, line, column, what));
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipBlank() {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (options_.comments && c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (!atEnd() && text_[pos_] != '\n') ++pos_;
            } else if (options_.comments && c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                std::size_t end = text_.find("*/", pos_ + 2);
                if (end == std::string_view::npos) fail("unterminated comment");
                pos_ = end + 2;
            } else {
                break;
            }
        }
    }

    void expect(char c) {
        if (peek() != c) fail(fmt::format("expected '{}'", c));
        ++pos_;
    }

    bool consumeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    Json parseValue(int depth) {
        if (depth > maxDepth) fail("nested too deeply");
        switch (peek()) {
            case '{':
                return parseObject(depth);
            case '[':
                return parseArray(depth);
            case '"':
                return Json(parseString());
            case 't':
                if (consumeWord("true")) return Json(true);
                break;
            case 'f':
                if (consumeWord("false")) return Json(false);
                break;
            case 'n':
                if (consumeWord("null")) return Json();
                break;
            default:
                if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber();
        }
        if (atEnd()) fail("unexpected end of text");
        fail(fmt::format("unexpected character '{}'", peek()));
    }

    Json parseObject(int depth) {
        expect('{');
        Json::Object members;
        skipBlank();
        if (peek() == '}') {
            ++pos_;
            return Json(std::move(members));
        }
        for (;;) {
            skipBlank();
            if (options_.comments && peek() == '}') {  // trailing comma
                ++pos_;
                break;
            }
            if (peek() != '"') fail("expected a key");
            std::string key = parseString();
            skipBlank();
            expect(':');
            skipBlank();
            members.emplace_back(std::move(key), parseValue(depth + 1));
            skipBlank();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            break;
        }
        return Json(std::move(members));
    }

    Json parseArray(int depth) {
        expect('[');
        Json::Array items;
        skipBlank();
        if (peek() == ']') {
            ++pos_;
            return Json(std::move(items));
        }
        for (;;) {
            skipBlank();
            if (options_.comments && peek() == ']') {
                ++pos_;
                break;
            }
            items.push_back(parseValue(depth + 1));
            skipBlank();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            break;
        }
        return Json(std::move(items));
    }

    std::uint32_t parseHex4() {
        if (pos_ + 4 > text_.size()) fail("short \\u escape");
        std::uint32_t cp = 0;
        auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, cp, 16);
        if (ec != std::errc() || ptr != text_.data() + pos_ + 4) fail("bad \\u escape");
        pos_ += 4;
        return cp;
    }

    std::string parseString() {
        expect('"');
        std::string out;
        for (;;) {
            if (atEnd()) fail("unterminated string");
            char c = text_[pos_++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) fail("unterminated string");
            char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = parseHex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        std::uint32_t low = parseHex4();
                        if (low >= 0xDC00 && low < 0xE000) {
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            fail("bad surrogate pair");
                        }
                    }
                    text::appendUtf8(out, static_cast<char32_t>(cp));
                    break;
                }
                default:
                    fail("bad escape");
            }
        }
        return out;
    }

    Json parseNumber() {
        std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (!(peek() >= '0' && peek() <= '9')) fail("bad number");
        while (peek() >= '0' && peek() <= '9') ++pos_;
        bool isFloat = false;
        if (peek() == '.') {
            isFloat = true;
            ++pos_;
            if (!(peek() >= '0' && peek() <= '9')) fail("bad number");
            while (peek() >= '0' && peek() <= '9') ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            isFloat = true;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!(peek() >= '0' && peek() <= '9')) fail("bad number");
            while (peek() >= '0' && peek() <= '9') ++pos_;
        }
        std::string_view digits = text_.substr(start, pos_ - start);
        if (!isFloat) {
            std::int64_t v = 0;
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
            if (ec == std::errc() && ptr == digits.data() + digits.size()) return Json(v);
            // too large for 64 bits: keep it as a number
        }
        std::string copy(digits);
        errno = 0;
        double v = std::strtod(copy.c_str(), nullptr);
        return Json(v);
    }

    std::string_view text_;
    const Json::ParseOptions& options_;
    std::size_t pos_ = 0;
};

void dumpString(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void dumpValue(std::string& out, const Json& v, int indent, int level) {
    auto newline = [&](int l) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(l), ' ');
    };
    switch (v.kind()) {
        case Json::Kind::Null:
        case Json::Kind::Bool:
        case Json::Kind::Int:
        case Json::Kind::Float:
            out += v.asText();
            break;
        case Json::Kind::String:
            dumpString(out, v.asString());
            break;
        case Json::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : v.items()) {
                if (!first) out += ',';
                first = false;
                newline(level + 1);
                dumpValue(out, item, indent, level + 1);
            }
            if (!first) newline(level);
            out += ']';
            break;
        }
        case Json::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.members()) {
                if (!first) out += ',';
                first = false;
                newline(level + 1);
                dumpString(out, key);
                out += indent < 0 ? ":" : ": ";
                dumpValue(out, item, indent, level + 1);
            }
            if (!first) newline(level);
            out += '}';
            break;
        }
    }
}

}  // namespace

bool Json::asBool() const {
    if (auto* v = std::get_if<bool>(&data_)) return *v;
    wrongKind(Kind::Bool, kind());
}

std::int64_t Json::asInt() const {
    if (auto* v = std::get_if<std::int64_t>(&data_)) return *v;
    if (auto* d = std::get_if<double>(&data_)) {
        if (std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
        throw JsonError(fmt::format("expected integer, found {}", formatNumber(*d)));
    }
    wrongKind(Kind::Int, kind());
}

double Json::asNumber() const {
    if (auto* v = std::get_if<double>(&data_)) return *v;
    if (auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    wrongKind(Kind::Float, kind());
}

const std::string& Json::asString() const {
    if (auto* v = std::get_if<std::string>(&data_)) return *v;
    wrongKind(Kind::String, kind());
}

std::string Json::asText() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Kind::Int:
            return fmt::format("{}", std::get<std::int64_t>(data_));
        case Kind::Float:
            return formatNumber(std::get<double>(data_));
        case Kind::String:
            return std::get<std::string>(data_);
        default:
            return dump();
    }
}

const Json::Array& Json::items() const {
    if (auto* v = std::get_if<Array>(&data_)) return *v;
    wrongKind(Kind::Array, kind());
}

Json::Array& Json::items() {
    if (auto* v = std::get_if<Array>(&data_)) return *v;
    wrongKind(Kind::Array, kind());
}

const Json::Object& Json::members() const {
    if (auto* v = std::get_if<Object>(&data_)) return *v;
    wrongKind(Kind::Object, kind());
}

Json::Object& Json::members() {
    if (auto* v = std::get_if<Object>(&data_)) return *v;
    wrongKind(Kind::Object, kind());
}

std::size_t Json::size() const {
    if (auto* a = std::get_if<Array>(&data_)) return a->size();
    if (auto* o = std::get_if<Object>(&data_)) return o->size();
    return 0;
}

const Json* Json::find(std::string_view key) const {
    auto* o = std::get_if<Object>(&data_);
    if (!o) return nullptr;
    for (const auto& member : *o) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

Json* Json::find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->find(key));
}

const Json& Json::at(std::string_view key) const {
    if (!isObject()) wrongKind(Kind::Object, kind());
    if (const Json* v = find(key)) return *v;
    throw JsonError(fmt::format("missing key \"{}\"", key));
}

const Json& Json::at(std::size_t index) const {
    const Array& a = items();
    if (index >= a.size()) throw JsonError(fmt::format("index {} outside {} elements", index, a.size()));
    return a[index];
}

Json& Json::operator[](std::string_view key) {
    if (isNull()) data_ = Object{};
    if (Json* v = find(key)) return *v;
    auto& o = members();
    o.emplace_back(std::string(key), Json());
    return o.back().second;
}

void Json::push(Json value) {
    if (isNull()) data_ = Array{};
    items().push_back(std::move(value));
}

Json Json::parse(std::string_view text, const ParseOptions& options) {
    return Parser(text, options).parseDocument();
}

std::string Json::dump(int indent) const {
    std::string out;
    dumpValue(out, *this, indent, 0);
    return out;
}

}  // namespace vexa
