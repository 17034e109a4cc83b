/*
 * Hashes a byte string with OpenSSL's one-shot digest call and spells the digest as hex, high
 * nibble first, so byte 0x0a becomes "0a".
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

namespace qe {

std::string md5Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0f];
    }
    return out;
}

} // namespace qe
