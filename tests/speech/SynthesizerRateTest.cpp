/*
 * Checks that qtRate maps reading speed linearly from 0 to 1 onto Qt's -1 to 1 (0.3 gives 2 × 0.3
 * − 1 = −0.4) and clamps speeds outside that range.
 */
#include "speech/QtSpeechSynthesizer.h"

#include <gtest/gtest.h>

namespace nimbral {
namespace {

TEST(QtSpeechSynthesizer, readingSpeedBecomesQtsRate) {
    const std::vector<std::pair<double, double>> cases{{0.5, 0.0},  {0.3, -0.4}, {0.7, 0.4},   {0.4, -0.2},
                                                       {0.0, -1.0}, {1.0, 1.0},  {-2.0, -1.0}, {3.0, 1.0}};
    for (const auto& [speed, qtRate] : cases)
        EXPECT_NEAR(QtSpeechSynthesizer::qtRate(speed), qtRate, 1e-12) << speed;
}

} // namespace
} // namespace nimbral
