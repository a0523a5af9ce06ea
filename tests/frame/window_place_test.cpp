/*
 * Checks the two functions that repair what was saved for the main window: one fits a saved
 * rectangle to the screens present, the other replaces an unusable splitter position. Both are
 * plain calculations, so tables of input and result cover them. Rectangles here are in pixels.
 */
#include "app/frame/window_place.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tandrel {
namespace {

const QRect Wide(0, 0, 1920, 1080);       // the primary screen
const QRect Right(1920, 0, 1280, 1024);   // a second one to its right
const QRect Panelled(0, 32, 1920, 1048);  // a screen with a panel at the top

// The size is settled first, with at least 400 by 300 and at most the screen. Then the place: a
// window that touches no screen is centred, (1920 - 608) / 2 = 656, and one partly outside is
// pushed in, 1920 - 608 = 1312. At left 1800 only 120 of its 608 pixels lie on the first screen,
// so it moves to the second.
TEST(WindowPlaceTest, KeepsTheWindowUsableOnTheScreensThereAre) {
    const struct {
        const char* name;
        QRect saved;
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"a good place stays", {100, 80, 608, 456}, {Wide}, {100, 80, 608, 456}},
        {"on the second screen it stays",
         {2000, 100, 608, 456},
         {Wide, Right},
         {2000, 100, 608, 456}},
        {"no size gets the minimum", {100, 80, 0, 0}, {Wide}, {100, 80, 400, 300}},
        {"a negative size gets the minimum", {100, 80, -50, -70}, {Wide}, {100, 80, 400, 300}},
        {"a huge size fits the screen", {100, 80, 6666666, 6666666}, {Wide}, Wide},
        {"off every screen it is centred on the primary",
         {-6666, -6666, 608, 456},
         {Wide, Right},
         {656, 312, 608, 456}},
        {"far beyond the right it is centred",
         {900000, 80, 608, 456},
         {Wide},
         {656, 312, 608, 456}},
        {"half over the edge it moves inside",
         {1700, 900, 608, 456},
         {Wide},
         {1312, 624, 608, 456}},
        {"it goes to the screen that holds most of it",
         {1800, 100, 608, 456},
         {Wide, Right},
         {1920, 100, 608, 456}},
        {"a screen that has gone takes it back to the primary",
         {2000, 100, 608, 456},
         {Wide},
         {656, 312, 608, 456}},
        {"not under the panel", {100, 0, 608, 456}, {Panelled}, {100, 32, 608, 456}},
        {"larger than a small screen", {0, 0, 1000, 800}, {{0, 0, 800, 600}}, {0, 0, 800, 600}},
        {"without screens only the minimum applies", {-5, -5, 10, 10}, {}, {-5, -5, 400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usableWindowPlace(c.saved, c.screens), c.expected) << c.name;
}

// Both ends are excluded, since at 0 or 1 one side would have no room. NaN compares false with
// everything, so it needs a check that asks whether the value lies inside the range.
TEST(WindowPlaceTest, ASplitterOutsideTheWindowTakesItsDefault) {
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.43, 0.43},
        {0.999, 0.999},
        {0, 0.5},  // a text that is no number reads 0
        {1, 0.5},
        {-0.2, 0.5},
        {1.5, 0.5},
        {std::numeric_limits<double>::infinity(), 0.5},
        {std::nan(""), 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(usableFraction(c.value, 0.5), c.expected) << c.value;
}

}  // namespace
}  // namespace tandrel
