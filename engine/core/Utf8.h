#pragma once
// Text that came from outside the program (a file's bytes quoted in a
// message, a parser's report) made safe to show, log and write as JSON: every
// byte sequence that is not well-formed UTF-8 becomes U+FFFD.
#include <string>
#include <string_view>

namespace engine {

// text with each ill-formed sequence replaced by U+FFFD (one per maximal
// ill-formed part, as Unicode recommends); well-formed text comes back unchanged.
std::string ValidUtf8(std::string_view text);

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
