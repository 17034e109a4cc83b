/*
 * Checks the MD5 hex digest against fixed answers, then checks that input is hashed by its length
 * and not up to a NUL.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

TEST(Md5, KnownDigests) {
    struct Case {
        const char* data;
        const char* hex;
    };
    // The 62-byte row needs a second 64-byte block just for padding (62 + 1 + 8 = 71); the 80-byte
    // row fills one block with data alone.
    const Case cases[] = {
        // RFC 1321, appendix A.5
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // UTF-8 text is hashed as its bytes
        {"Καλή τύχη", "57bff3c85cf81a1db3d7d481c942fc10"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed input tells which row
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(qe::md5Hex(c.data), c.hex) << c.data;
}

// The explicit length 3 keeps the bytes from the NUL on; differing from "a" rules out stopping
// there, differing from "ab" rules out skipping it.
TEST(Md5, EmbeddedNulIsPartOfTheData) {
    std::string withNul("a\0b", 3);
    EXPECT_EQ(qe::md5Hex(withNul).size(), 32u);
    EXPECT_NE(qe::md5Hex(withNul), qe::md5Hex("a"));
    EXPECT_NE(qe::md5Hex(withNul), qe::md5Hex("ab"));
}
