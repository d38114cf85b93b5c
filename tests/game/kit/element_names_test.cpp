// Numbers read from instance names, and step flags looked up by numbers that may fall outside.

#include "game/scenes/kit/element_names.h"

#include <gtest/gtest.h>

#include "game/scenes/kit/step_flags.h"

namespace game {
namespace {

TEST(ElementNames, TheNumberAfterTheFirstUnderscoreIsOptional) {
    struct Case {
        const char* name;
        std::optional<int> first, second;
    };
    // Digits count only right after an underscore, so "mask3" gives nothing while "_9" gives 9.
    // "over_7_" keeps its first number though the second is empty, and a number too large for int
    // gives no value instead of a wrapped one.
    for (Case c :
         {Case{"cat_3", 3, std::nullopt}, Case{"item_14", 14, std::nullopt}, Case{"over_2_5", 2, 5},
          Case{"maskZone", std::nullopt, std::nullopt}, Case{"mask3", std::nullopt, std::nullopt},
          Case{"hint_", std::nullopt, std::nullopt}, Case{"alphaC_x", std::nullopt, std::nullopt},
          Case{"over_7_", 7, std::nullopt}, Case{"_9", 9, std::nullopt},
          Case{"item_99999999999", std::nullopt, std::nullopt}}) {
        EXPECT_EQ(numberInName(c.name), c.first) << c.name;
        EXPECT_EQ(secondNumberInName(c.name), c.second) << c.name;
    }
}

TEST(StepFlags, IndexesOutsideTheArrayReadZeroAndSetNothing) {
    // Nine flags take indexes 0 to 8, so 9 is the first one past the end. Setting 3 twice still
    // reads 1, as a flag marks a step and doesn't count its uses.
    StepFlags flags(9);
    flags.set(3);
    flags.set(3);
    flags.set(9);
    flags.set(-1);
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(flags[9], 0);
    EXPECT_EQ(flags[-1], 0);
    EXPECT_EQ(flags.sum(0, 8), 1);
    // A range wider than the array on both sides adds up just the flags inside it.
    EXPECT_EQ(flags.sum(-5, 100), 1);
    StepFlags none(0);
    none.set(0);
    EXPECT_EQ(none.sum(0, 10), 0);
}

}  // namespace
}  // namespace game

#include "engine/content/library.h"
#include "game/scenes/kit/kit_expectations.h"
#include "game/scenes/kit/salon_rows.h"

namespace game {
namespace {

TEST(KitExpectations, TheTestSceneCarriesWhatEveryRowLooksUpAndAMissingMarkIsReported) {
    std::vector<engine::ContentProblem> problems;
    const engine::Library library =
        engine::Library::load(std::string(PELLORIA_CONTENT_DIR) + "/symbols", problems);
    // Stops here on a load problem, since the same list must be empty for the checks below.
    ASSERT_TRUE(problems.empty());
    std::vector<engine::ContentExpectation> expectations;
    addKitExpectations(expectations);
    for (const SalonSceneDef* row :
         {&salon_rows::kCleaning, &salon_rows::kDressup, &salon_rows::kMakeup, &salon_rows::kNails,
          &salon_rows::kSpa, &salon_rows::kHair}) {
        expectations.push_back(salonExpectation("KitSalonTest", *row));
    }
    engine::checkExpectations(library, expectations, problems);
    // The message is built only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().format();

    // Works on a copy, leaving the shared row as it is. The unchanged row passed above, so the
    // single problem expected comes from raising the last mark to 11.
    SalonSceneDef elevenMarks = salon_rows::kHair;
    elevenMarks.checkList.lastMark = 11;
    engine::checkExpectations(library, {salonExpectation("KitSalonTest", elevenMarks)}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("checkList/check_11"), std::string::npos)
        << problems[0].format();
}

}  // namespace
}  // namespace game
