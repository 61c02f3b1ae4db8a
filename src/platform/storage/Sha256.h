// SHA-256 (FIPS 180-4) for the game code, over Nettle's sha256 (desktop and page), so that game
// code never includes a cryptography library's headers itself.
#pragma once
#include <string>
#include <string_view>

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits, two per digest byte,
// in the digest's byte order, no separators.
std::string Sha256Hex(std::string_view bytes);

// Runs one digest ahead of the first save, so that its code is paged in before a frame needs it
// (Nettle has no tables to load; callers that warm it up keep working). Thread-safe.
void Sha256Prepare();
