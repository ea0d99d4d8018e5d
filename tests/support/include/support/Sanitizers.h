#pragma once

// Which sanitizer, if any, the code is built for: each is 1 or 0. g++ says so with macros of its own, clang answers
// `__has_feature`, and neither does what the other does.

#ifdef __has_feature
#define SUPPORT_HAS_FEATURE(feature) __has_feature(feature)
#else
#define SUPPORT_HAS_FEATURE(feature) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || SUPPORT_HAS_FEATURE(address_sanitizer)
#define SUPPORT_ADDRESS_SANITIZER 1
#else
#define SUPPORT_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__) || SUPPORT_HAS_FEATURE(thread_sanitizer)
#define SUPPORT_THREAD_SANITIZER 1
#else
#define SUPPORT_THREAD_SANITIZER 0
#endif
