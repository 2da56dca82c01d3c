// Listings checked against a file in the source tree, for the tests whose expected output is long enough
// to review by eye as a file of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace nuvaro_test {

// Compares a listing with the checked-in file at `relativePath` under the source tree, reporting the first
// line that differs. With NUVARO_UPDATE_GOLDEN set in the environment it writes the file instead; review
// the difference by hand before committing it.
inline void expectMatchesGolden(const std::string &listing, const std::string &relativePath) {
    const std::filesystem::path path = std::filesystem::path(NUVARO_SOURCE_DIR) / relativePath;
    const char *update = std::getenv("NUVARO_UPDATE_GOLDEN");
    if (update != nullptr && *update != '\0') {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << listing;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
        std::cout << "wrote " << path << ": review the difference before committing it\n";
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing " << path << " (NUVARO_UPDATE_GOLDEN=1 writes it)";
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (golden == listing) return;
    std::istringstream expected(golden);
    std::istringstream actual(listing);
    std::string expectedLine;
    std::string actualLine;
    for (int line = 1;; ++line) {
        const bool moreExpected = static_cast<bool>(std::getline(expected, expectedLine));
        const bool moreActual = static_cast<bool>(std::getline(actual, actualLine));
        if (!moreExpected && !moreActual) break;
        if (moreExpected != moreActual || expectedLine != actualLine) {
            ADD_FAILURE() << relativePath << ":" << line
                          << " differs\n  checked in: " << (moreExpected ? expectedLine : "<end>")
                          << "\n  built:      " << (moreActual ? actualLine : "<end>");
            return;
        }
    }
    ADD_FAILURE() << relativePath << " differs in its line ends";
}

}  // namespace nuvaro_test
