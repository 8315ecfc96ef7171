#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Signing.h"

/// Script requests signed as the game client signs them, for the programs that speak to a game
/// server without a client: its tests, the fault runs, the fuzz harness and the benchmarks.
namespace vexa::wire {

/// "key=value&...": every name and value percent-escaped, in the given order.
std::string formBody(const std::vector<signing::Field>& fields);

/// A POST form's body: the fields, then "sig" over them all with the secret S.
std::string signedPostBody(const std::vector<signing::Field>& fields, std::string_view secret);

/// A GET target "/SCRIPT?key=value&...&sig=...": the items unescaped in address order, signed
/// together with `signedOnly`, the value that is signed but not sent.
std::string signedGetTarget(std::string_view script, const std::vector<signing::Field>& items,
                            std::string_view secret, std::string_view signedOnly = "");

}  // namespace vexa::wire
