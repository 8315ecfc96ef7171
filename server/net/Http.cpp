/*
 * Looks up headers by name and splits the request target at its first '?', returning pointers and
 * views into the request, which must outlive them.
 */
#include "server/net/Http.h"

#include <algorithm>
#include <cctype>

namespace vexa::server {

const std::string* HttpRequest::header(std::string_view name) const {
    auto same = [&](const std::string& key) {
        return key.size() == name.size() &&
               std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return &value;
    return nullptr;
}

std::string_view HttpRequest::path() const {
    std::string_view t(target);
    return t.substr(0, t.find('?'));
}

std::string_view HttpRequest::query() const {
    std::string_view t(target);
    auto q = t.find('?');
    // Without this check npos + 1 would wrap to 0 and a target without '?' would come back whole
    // as its own query.
    return q == std::string_view::npos ? std::string_view() : t.substr(q + 1);
}

}  // namespace vexa::server
