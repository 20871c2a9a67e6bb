/*
 * Reads a catalog's plural header into a small expression tree and evaluates it for a number.
 * Parse cuts out the two values with ValueOf, checks the form count, and lets Reader build the
 * tree by descending from the loosest operator to single operands. A null pointer means a syntax
 * error and travels up through every level, so a half-read expression never becomes a rule.
 * FormFor then runs Eval on the tree and keeps the result within the form count.
 */
#include "engine/resources/PluralRule.h"

#include <cctype>
#include <vector>

namespace engine {

// One node of the expression: a number, n, or an operator over its operands.
struct PluralRule::Expression {
    enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, Choose };
    Op op = Op::Number;
    unsigned long value = 0;
    std::vector<std::unique_ptr<Expression>> operands;

    // Works in unsigned long as C would: comparisons give 0 or 1, and a subtraction below zero
    // wraps to a huge value. For n = 21, "n%10==1" takes 21 % 10 = 1, then 1 == 1, and gives 1.
    unsigned long Eval(unsigned long n) const {
        // Operands are evaluated on demand, so && and || stop early and ?: runs just the branch it
        // picks.
        auto at = [&](size_t i) { return operands[i]->Eval(n); };
        switch (op) {
            case Op::Number: return value;
            case Op::N: return n;
            case Op::Not: return !at(0);
            case Op::Mul: return at(0) * at(1);
            // A division by zero picks form 0 rather than stopping the game.
            case Op::Div: { unsigned long d = at(1); return d ? at(0) / d : 0; }
            case Op::Mod: { unsigned long d = at(1); return d ? at(0) % d : 0; }
            case Op::Add: return at(0) + at(1);
            case Op::Sub: return at(0) - at(1);
            case Op::Lt: return at(0) < at(1);
            case Op::Gt: return at(0) > at(1);
            case Op::Le: return at(0) <= at(1);
            case Op::Ge: return at(0) >= at(1);
            case Op::Eq: return at(0) == at(1);
            case Op::Ne: return at(0) != at(1);
            case Op::And: return at(0) && at(1);
            case Op::Or: return at(0) || at(1);
            case Op::Choose: return at(0) ? at(1) : at(2);
        }
        return 0;
    }
};

namespace {

using Expr = PluralRule::Expression;
using Ptr = std::unique_ptr<Expr>;

// A recursive-descent reader of gettext's plural expressions (C's operators
// with C's precedence); nesting is capped so a hostile header cannot exhaust
// the stack.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Ptr ReadAll() {
        Ptr e = Ternary();
        Skip();
        // Text left over, as in "n 1", makes the whole expression unreadable rather than being
        // ignored.
        if (!e || pos_ != text_.size()) return nullptr;
        return e;
    }

private:
    static constexpr int kMaxDepth = 64;

    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Moves past the token on a match; otherwise skips spaces at most, so the caller can try
    // another token at the same place.
    bool Eat(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=", nor "=" ever alone.
        if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!"))
            return false;
        pos_ += token.size();
        return true;
    }
    // Gives nullptr when an operand the operator needs is missing, which lets callers pass on
    // failed reads unchecked.
    static Ptr Make(Expr::Op op, Ptr a, Ptr b = nullptr, Ptr c = nullptr) {
        if (!a) return nullptr;
        auto e = std::make_unique<Expr>();
        e->op = op;
        e->operands.push_back(std::move(a));
        if (op != Expr::Op::Not) {
            if (!b) return nullptr;
            e->operands.push_back(std::move(b));
        }
        if (op == Expr::Op::Choose) {
            if (!c) return nullptr;
            e->operands.push_back(std::move(c));
        }
        return e;
    }

    Ptr Ternary() {
        // Ternary and Unary share this depth, so each pair of parentheses costs two levels: 31
        // nested pairs around n reach 64 and pass, 32 fail. The count is not restored on failure,
        // which is harmless as the whole read fails too.
        if (++depth_ > kMaxDepth) return nullptr;
        Ptr cond = Binary(0);
        if (cond && Eat("?")) {
            Ptr yes = Ternary();
            if (!Eat(":")) return nullptr;
            // Reading the last branch as a full ternary groups chains to the right: "n==1 ? 0 :
            // n<5 ? 1 : 2" puts the second choice in the first one's else.
            Ptr no = Ternary();
            cond = Make(Expr::Op::Choose, std::move(cond), std::move(yes), std::move(no));
        }
        --depth_;
        return cond;
    }

    // Levels from the loosest: ||, &&, == !=, < > <= >=, + -, * / %.
    Ptr Binary(int level) {
        static const std::vector<std::vector<std::pair<std::string_view, Expr::Op>>> kLevels = {
            {{"||", Expr::Op::Or}},
            {{"&&", Expr::Op::And}},
            {{"==", Expr::Op::Eq}, {"!=", Expr::Op::Ne}},
            {{"<=", Expr::Op::Le}, {">=", Expr::Op::Ge}, {"<", Expr::Op::Lt}, {">", Expr::Op::Gt}},
            {{"+", Expr::Op::Add}, {"-", Expr::Op::Sub}},
            {{"*", Expr::Op::Mul}, {"/", Expr::Op::Div}, {"%", Expr::Op::Mod}},
        };
        if (level == static_cast<int>(kLevels.size())) return Unary();
        // Operands come from the next tighter level, which is what gives precedence: in "n%10==1
        // && n!=11" both comparisons are complete before && joins them.
        Ptr left = Binary(level + 1);
        while (left) {
            bool matched = false;
            for (const auto& [token, op] : kLevels[level]) {
                if (Eat(token)) {
                    // The tree so far becomes the left operand, so equal operators group to the
                    // left: 9-4-3 is (9-4)-3 = 2. A missing right operand makes left null and ends
                    // the loop.
                    left = Make(op, std::move(left), Binary(level + 1));
                    matched = true;
                    break;
                }
            }
            if (!matched) break;
        }
        return left;
    }

    Ptr Unary() {
        if (++depth_ > kMaxDepth) return nullptr;
        Ptr e;
        if (Eat("!")) {
            e = Make(Expr::Op::Not, Unary());
        } else if (Eat("(")) {
            e = Ternary();
            if (!Eat(")")) e = nullptr;
        } else {
            Skip();
            if (pos_ < text_.size() && text_[pos_] == 'n') {
                ++pos_;
                e = std::make_unique<Expr>();
                e->op = Expr::Op::N;
            } else if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                e = std::make_unique<Expr>();
                // Stops after nine significant digits, which fit even a 32-bit unsigned long.
                // "1234567890" stops at 123456789, and the digit left over makes the number
                // unreadable.
                while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
                       e->value < 100000000UL)
                    e->value = e->value * 10 + static_cast<unsigned long>(text_[pos_++] - '0');
                if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) e = nullptr;
            }
        }
        --depth_;
        return e;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// The value of "key = value;" in a Plural-Forms header; key must stand as a
// word of its own ("plural" is not the tail of "nplurals").
std::string_view ValueOf(std::string_view header, std::string_view key) {
    // In "nplurals=2; plural=(n != 1);" the key "plural" is first found at 1, refused because of
    // the n before it, then accepted at 12, giving "(n != 1)". The result is a view into header,
    // and without a closing semicolon it runs to the end.
    for (size_t at = header.find(key); at != std::string_view::npos; at = header.find(key, at + 1)) {
        if (at > 0 && std::isalnum(static_cast<unsigned char>(header[at - 1]))) continue;
        size_t pos = at + key.size();
        while (pos < header.size() && std::isspace(static_cast<unsigned char>(header[pos]))) ++pos;
        if (pos >= header.size() || header[pos] != '=') continue;
        ++pos;
        size_t end = header.find(';', pos);
        return header.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    }
    return {};
}

}  // namespace

// These are defined here, where Expression is complete, because the unique_ptr must be able to
// delete it.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::Parse(std::string_view pluralForms) {
    std::string_view count = ValueOf(pluralForms, "nplurals");
    std::string_view plural = ValueOf(pluralForms, "plural");
    if (count.empty() || plural.empty()) return std::nullopt;
    int forms = 0;
    for (char c : count) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // The limit is tested before each further digit, so forms cannot overflow: "1009" passes,
        // while "1010" is refused at its last digit, when forms is already 101.
        if (!std::isdigit(static_cast<unsigned char>(c)) || forms > 100) return std::nullopt;
        forms = forms * 10 + (c - '0');
    }
    // Form 0 is the fallback in FormFor, so a rule needs at least one form; a count of nothing but
    // spaces also ends here.
    if (forms < 1) return std::nullopt;
    Ptr expression = Reader(plural).ReadAll();
    if (!expression) return std::nullopt;
    PluralRule rule;
    rule.count_ = forms;
    rule.plural_ = std::move(expression);
    return rule;
}

int PluralRule::FormFor(unsigned long n) const {
    // No tree means a default-made or moved-from rule, which falls back to the English choice.
    if (!plural_) return n == 1 ? 0 : 1;
    unsigned long form = plural_->Eval(n);
    // Compared as unsigned before the cast, so a wrapped or oversized result also falls back to
    // form 0: with two forms, a result of 3 gives 0.
    return form < static_cast<unsigned long>(count_) ? static_cast<int>(form) : 0;
}

}  // namespace engine
