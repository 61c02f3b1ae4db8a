// SHA-256: OpenSSL's EVP one-shot digest on the desktop, Nettle's sha256 in the page (a static
// link takes only its sha256 objects there, where libcrypto cost the wasm 1.2 MB).
#include "platform/storage/Sha256.h"

#include <cstdlib>

#include "platform/engine/Debug.h"

#if defined(__EMSCRIPTEN__)
#include <nettle/sha2.h>
#else
#include <openssl/evp.h>
#endif

namespace {

constexpr unsigned kDigestBytes = 32;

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
#if defined(__EMSCRIPTEN__)
  static_assert(SHA256_DIGEST_SIZE == kDigestBytes);
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  unsigned char digest[kDigestBytes];
  sha256_digest(&ctx, kDigestBytes, digest);
  return Hex(digest);
#else
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != kDigestBytes) {
    // Only a broken OpenSSL installation gets here; a wrong digest would be worse than stopping.
    Debug::LogError("SHA-256 failed in OpenSSL EVP_Digest");
    std::abort();
  }
  return Hex(digest);
#endif
}
