#pragma once
// Readable names for the cases of a parameterised test: a case's own
// description ("three in a row") becomes its test name ("ThreeInARow"), and
// ctest lists the description instead of the case's raw bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

// text as a test name: words joined in upper camel case, every other
// character dropped ("kind 2, tech 23" gives "Kind2Tech23").
inline std::string CaseName(const std::string& text) {
    std::string name;
    bool upper = true;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            name += upper ? static_cast<char>(std::toupper(u)) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name.empty() ? "Unnamed" : name;
}

// Name generator for INSTANTIATE_TEST_SUITE_P over cases with a `name` field.
struct NameOfCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

// Name generator for cases that are a language flag: 1 English, 0 Chinese.
struct LanguageName {
    std::string operator()(const ::testing::TestParamInfo<int>& info) const {
        return info.param ? "English" : "Chinese";
    }
};

}  // namespace testing_support
