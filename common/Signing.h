#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa {

/// The signatures and check values that the game client and the game server share. Every one
/// is an MD5 digest in lower-case hexadecimal over texts joined without separators, followed by
/// the signing secret S, which is itself the digest of the shared pass phrase.
namespace signing {

using Field = std::pair<std::string, std::string>;

/// S: the digest of the pass phrase.
std::string secretFromPhrase(std::string_view passPhrase);

/// The signature of a POST form: every key=value (empty values included) sorted bytewise by key.
std::string signPost(std::vector<Field> fields, std::string_view secret);

/// The signature of a GET address: its items in address order, then any value that is signed
/// but not sent.
std::string signGet(const std::vector<Field>& items, std::string_view signedOnly, std::string_view secret);

/// The check value of a "^" record: the player id, the fields from money up to the one before
/// the check, and the time.
std::string recordCheck(std::int64_t playerId, const std::vector<std::string>& fields, std::string_view time,
                        std::string_view secret);

/// The digest that follows the JSON text of the login answer.
std::string loginCheck(std::string_view json, std::string_view secret);

/// The check value of the end-of-match report, computed over deltaFrags + deltaKills.
std::string mox2Crc(std::int32_t value, std::int32_t addend);

/// Compares two digests in time that does not depend on where they differ.
bool sameDigest(std::string_view a, std::string_view b);

}  // namespace signing
}  // namespace vexa
