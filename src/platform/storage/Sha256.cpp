// SHA-256 with Nettle's sha256, on the desktop as in the page: a static link takes only its
// sha256 objects into the page (libcrypto cost the wasm 1.2 MB), and the desktop maps a 200 KB
// library instead of libcrypto (3.4 MB of a painted run's resident memory).
#include "platform/storage/Sha256.h"

#include <nettle/sha2.h>

namespace {

constexpr unsigned kDigestBytes = 32;
static_assert(SHA256_DIGEST_SIZE == kDigestBytes);

std::string Hex(const unsigned char* digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.resize(2 * kDigestBytes);
  for (unsigned i = 0; i < kDigestBytes; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return out;
}

}  // namespace

void Sha256Prepare() { Sha256Hex({}); }

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  unsigned char digest[kDigestBytes];
  sha256_digest(&ctx, kDigestBytes, digest);
  return Hex(digest);
}
