#pragma once
// Whether this test binary is a sanitizer build: code there runs many times
// slower, so tests that time whole searches of child runs (the solver's
// budgets, verify's content rules) are left to the optimised build, where
// they run in full.
namespace ri::test {

constexpr bool kSanitizerBuild =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

}  // namespace ri::test

// Skips the current test in a sanitizer build, saying why.
#define RI_SKIP_TIMED_SEARCH_UNDER_SANITIZERS()                                                        \
  do {                                                                                                 \
    if (::ri::test::kSanitizerBuild)                                                                   \
      GTEST_SKIP() << "timed searches of child runs run in the optimised build (sanitizers slow them)"; \
  } while (0)
