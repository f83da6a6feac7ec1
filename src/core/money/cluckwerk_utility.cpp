/*
 * Scales a float by a power of ten, rounds or floors it and scales it back, which serves both
 * decimals and tidy prices. Halves go to the even neighbour through RoundHalfEven, the rule money
 * amounts share. Apart from the arithmetic, it scrolls a list to a row and writes development
 * messages to the engine's log.
 */
#include "core/money/cluckwerk_utility.h"

#include <cmath>

#include "core/money/money_value.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace cw {
namespace {

// 10^n in float; exact for every power the tidy-up uses.
float Pow10(int n) {
    float m = 1;
    if (n >= 0) {
        for (int i = 0; i < n; ++i) m *= 10.0f;
    } else {
        for (int i = 0; i < -n; ++i) m /= 10.0f;
    }
    return m;
}

float RoundEvenF(float x) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(x)));
}

}  // namespace

float CluckwerkUtility::Round(float valueToRound, int maxDigits) {
    float m = Pow10(maxDigits);
    return RoundEvenF(valueToRound * m) / m;
}

float CluckwerkUtility::Floor(float valueToRound, int maxDigits) {
    float m = Pow10(maxDigits);
    // Floors towards minus infinity: -1.25 with one digit becomes -1.3, not -1.2.
    return std::floor(valueToRound * m) / m;
}

float CluckwerkUtility::TidyUpLastDigits(float numberToMakeTidy, int numberOfDigits) {
    float m = Pow10(numberOfDigits);
    return m * std::floor(numberToMakeTidy / m);
}

float CluckwerkUtility::TidyUpLastDigits(float number, bool leaveSecondDigitIntact,
                                         bool roundToNearestFirstDigit) {
    if (!(number > 9)) return number;  // also leaves NaN alone
    int a;
    if (number <= 99)
        a = 1;
    else if (number <= 999)
        a = 2;
    else if (number <= 9999)
        a = 3;
    else if (number <= 99999)
        a = 4;
    else if (number <= 999999)
        a = 5;
    else if (number <= 9999999)
        a = 6;
    else if (number <= 100000000)
        a = 7;
    else if (number <= 1000000000)
        a = 8;
    else
        a = 9;
    // For 1350, a is 3. With the second digit kept, b is 100 and q is 13.5, giving 1400 rounded or
    // 1300 floored; without it, b is 1000 and both give 1000. From above 1,000,000,000 a stays 9,
    // so larger numbers keep more leading digits.
    float b = Pow10(leaveSecondDigitIntact ? a - 1 : a);
    float q = number / b;
    q = roundToNearestFirstDigit ? RoundEvenF(q) : std::floor(q);
    return q * b;
}

bool CluckwerkUtility::IsDecimalNumber(float n) {
    return std::isfinite(n) && std::trunc(n) != n;
}

void CluckwerkUtility::SnapTo(RectTransform* target, RectTransform* scrollRect, RectTransform* contentPanel,
                              float extraPadding) {
    if (!target || !scrollRect || !contentPanel) {
        Log::Warning("CluckwerkUtility.SnapTo: target, scrollRect or contentPanel missing");
        return;
    }
    // Pending layout must be applied first, or the positions read below could be out of date.
    Canvas::ForceUpdateCanvases();
    // Both pivots are taken in the scroll view's space, so their difference does not depend on the
    // current scroll position.
    Vec2 panel = scrollRect->ScreenToLocal(contentPanel->WorldPivot());
    Vec2 row = scrollRect->ScreenToLocal(target->WorldPivot());
    // Only the vertical position moves: the list scrolls up and down.
    contentPanel->anchoredPosition.y = panel.y - (row.y + target->height() + extraPadding);
}

void CluckwerkUtility::EditorLog(const std::string& logString, bool warning) {
#ifndef CW_RELEASE_LOG
    Log::Write(warning ? LogLevel::Warning : LogLevel::Dev, logString);
#else
    (void)logString;
    (void)warning;
#endif
}

}  // namespace cw
