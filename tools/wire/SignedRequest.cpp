#include "tools/wire/SignedRequest.h"

#include "engine/base/Text.h"

namespace vexa::wire {

std::string formBody(const std::vector<signing::Field>& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += text::urlEscape(key) + "=" + text::urlEscape(value);
    }
    return body;
}

std::string signedPostBody(const std::vector<signing::Field>& fields, std::string_view secret) {
    std::string body = formBody(fields);
    if (!body.empty()) body += '&';
    return body + "sig=" + signing::signPost(fields, secret);
}

std::string signedGetTarget(std::string_view script, const std::vector<signing::Field>& items,
                            std::string_view secret, std::string_view signedOnly) {
    std::string target = "/" + std::string(script) + "?";
    for (const auto& [key, value] : items) {
        target += key;
        target += '=';
        target += value;
        target += '&';
    }
    return target + "sig=" + signing::signGet(items, signedOnly, secret);
}

}  // namespace vexa::wire
