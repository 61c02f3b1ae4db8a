// SHA-256 (FIPS 180-4) for the game code, over OpenSSL's EVP interface (Nettle's in the page), so
// that game code never includes a cryptography library's headers itself.
#pragma once
#include <string>
#include <string_view>

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits, two per digest byte,
// in the digest's byte order, no separators.
std::string Sha256Hex(std::string_view bytes);

// Loads what the digest needs (OpenSSL's algorithm tables: about a millisecond the first time,
// which every digest of the process waits for), so that the first Sha256Hex does not pay it.
// Thread-safe.
void Sha256Prepare();
