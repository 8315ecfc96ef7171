/*
 * Hashes a byte string in one call with the library's MD5 and SHA-2 routines and returns the
 * digest as hexadecimal text.
 */
#include "common/Digest.h"

#include <cstdint>

#include <md5.h>
#include <sha2.h>

namespace vexa {

std::string md5Hex(std::string_view bytes) {
    char out[MD5_DIGEST_STRING_LENGTH];
    MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out);
    // The buffer length counts the terminating NUL, which the returned string leaves out.
    return std::string(out, MD5_DIGEST_STRING_LENGTH - 1);
}

std::string sha256Hex(std::string_view bytes) {
    SHA2_CTX context;
    SHA256Init(&context);
    SHA256Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    char out[SHA256_DIGEST_STRING_LENGTH];
    SHA256End(&context, out);
    return std::string(out, SHA256_DIGEST_STRING_LENGTH - 1);
}

}  // namespace vexa
