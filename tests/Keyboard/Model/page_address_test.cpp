/*
 * Checks the mapping between a keyboard page's address (form, return block, field and page kind)
 * and its page number, in both directions. Fixed pairs pin the numbering itself, a walk over the
 * whole address space proves that no two addresses share a number, and bad input must give an
 * empty optional from either function. The numbering has gaps, so a number between two pages need
 * not be a page.
 */
#include "Keyboard/Model/PageAddress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

namespace nuvaro {
namespace {

TEST(PageAddressTest, NumbersFollowFormBlockFieldAndKind) {
    struct Case {
        PageAddress address;
        std::intptr_t page;
    };
    // The sum is 100 for Wide, 10 for each block, 3 for each field step and 1 for each kind step:
    // Wide, block 4, EmailAddress, Symbols gives 100 + 40 + 3 + 2 = 145.
    const Case cases[] = {
            {{KeyboardForm::Narrow, 0, FieldKind::Default, PageKind::Letters}, 0},
            {{KeyboardForm::Narrow, 0, FieldKind::Default, PageKind::Symbols}, 2},
            {{KeyboardForm::Narrow, 0, FieldKind::EmailAddress, PageKind::Letters}, 3},
            {{KeyboardForm::Narrow, 1, FieldKind::Default, PageKind::Letters}, 10},
            {{KeyboardForm::Narrow, 5, FieldKind::WebAddress, PageKind::Symbols}, 58},
            {{KeyboardForm::Wide, 0, FieldKind::Default, PageKind::Letters}, 100},
            {{KeyboardForm::Wide, 3, FieldKind::Default, PageKind::Numbers}, 131},
            {{KeyboardForm::Wide, 4, FieldKind::EmailAddress, PageKind::Symbols}, 145},
            {{KeyboardForm::Wide, 5, FieldKind::WebAddress, PageKind::Symbols}, 158},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(pageNumber(c.address), std::optional<std::intptr_t>(c.page));
        EXPECT_EQ(pageAddress(c.page), std::optional<PageAddress>(c.address));
    }
    // Evaluated at compile time, so pageNumber must stay constexpr. The highest address gives 158,
    // which ties pageEntryCount to 159, gaps included.
    static_assert(pageNumber({KeyboardForm::Wide, 5, FieldKind::WebAddress, PageKind::Symbols}) ==
                  PageAddress::pageEntryCount - 1);
}

TEST(PageAddressTest, EveryAddressHasItsOwnNumberAndComesBack) {
    std::set<std::intptr_t> numbers;
    for (const auto form : {KeyboardForm::Narrow, KeyboardForm::Wide}) {
        for (int block = 0; block < PageAddress::returnBlockCount; ++block) {
            for (const auto field : {FieldKind::Default, FieldKind::EmailAddress, FieldKind::WebAddress}) {
                for (const auto kind : {PageKind::Letters, PageKind::Numbers, PageKind::Symbols}) {
                    const PageAddress address{form, block, field, kind};
                    const auto number = pageNumber(address);
                    // Stops the test here, because the next lines dereference the optional.
                    ASSERT_TRUE(number);
                    numbers.insert(*number);
                    EXPECT_EQ(pageAddress(*number), std::optional<PageAddress>(address));
                }
            }
        }
    }
    // 2 forms x 6 blocks x 3 fields x 3 kinds; a shared number would make the set smaller.
    EXPECT_EQ(numbers.size(), 108U);
    std::size_t holding = 0;
    // The scan runs past both ends of the numbering, so a gap that decoded to an address would
    // push the count above 108.
    for (std::intptr_t page = -5; page < 200; ++page) holding += pageAddress(page) ? 1 : 0;
    EXPECT_EQ(holding, 108U);
}

TEST(PageAddressTest, OutOfRangePartsAndNumbersHaveNoCounterpart) {
    // Each row spoils one part only. Plain arithmetic would still yield a number, such as 60 for
    // block 6 or 9 for field 3, so the parts must be range checked before they are summed.
    const PageAddress outside[] = {
            {KeyboardForm::Narrow, -1, FieldKind::Default, PageKind::Letters},
            {KeyboardForm::Narrow, 6, FieldKind::Default, PageKind::Letters},
            {static_cast<KeyboardForm>(2), 0, FieldKind::Default, PageKind::Letters},
            {KeyboardForm::Narrow, 0, static_cast<FieldKind>(3), PageKind::Letters},
            {KeyboardForm::Narrow, 0, FieldKind::Default, static_cast<PageKind>(-1)},
    };
    for (const PageAddress &address : outside) EXPECT_EQ(pageNumber(address), std::nullopt);

    // Numbers ending in 9 are gaps because fields and kinds fill only 0 to 8 of each ten; 60 and
    // 99 lie past block 5 of the narrow form, 200 and 1000 past the wide one.
    for (const std::intptr_t page : {-1, 9, 19, 49, 59, 60, 99, 109, 149, 159, 200, 1000}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(pageAddress(page), std::nullopt);
    }
}

}  // namespace
}  // namespace nuvaro
