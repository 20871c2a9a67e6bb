#pragma once
// The rule of a message catalog that picks the plural form for a number: the
// C expression of its "Plural-Forms" header ("nplurals=2; plural=(n != 1);").
// A rule that cannot be read picks form 0 for 1 and form 1 for any other number.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PluralRule {
public:
    // English's rule: form 0 for 1, form 1 otherwise.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The rule a "Plural-Forms" value states, or nothing when it cannot be read.
    static std::optional<PluralRule> Parse(std::string_view pluralForms);

    // How many forms the rule knows.
    int Count() const { return count_; }
    // The form for n, always below Count().
    int FormFor(unsigned long n) const;

    struct Expression;

private:
    int count_ = 2;
    std::unique_ptr<Expression> plural_;
};

}  // namespace engine
