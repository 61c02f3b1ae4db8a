// libcurl, loaded when the first transfer needs it rather than when the program starts: its
// library and the several dozen it pulls in (TLS, Kerberos, LDAP, SSH, ...) take longer to map
// and relocate than the whole first frame, and no frame waits for the network. Desktop only.
// Internal to platform/web; leans on dlopen and libcurl's own header for types and constants.
#pragma once
#include <curl/curl.h>

#include <string>

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
  const char* (*easy_strerror)(CURLcode code);
  void (*easy_cleanup)(CURL* handle);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
  CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready);
  CURLMcode (*multi_wakeup)(CURLM* multi);
  CURLMcode (*multi_cleanup)(CURLM* multi);

  // The library, loaded and globally set up once per process (thread-safe), or null when it
  // cannot be loaded; `why` then says why (the same text every time).
  static const CurlLibrary* Get(std::string* why = nullptr);
};
