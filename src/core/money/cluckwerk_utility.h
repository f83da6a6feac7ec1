#pragma once
// Small number helpers: rounding to decimals, tidy prices, random enumeration values,
// list scrolling and the development log.
#include <string>

#include "engine/random.h"

namespace cw {

class RectTransform;

// Number of declared values of an enumeration whose values run 0, 1, ..., N - 1.
// Each enumeration used with RandomEnumValue specialises it.
template <class E>
inline constexpr int kEnumValueCount = 0;

class CluckwerkUtility {
public:
    // value rounded to maxDigits decimals, halves to even.
    static float Round(float valueToRound, int maxDigits);
    static float Floor(float valueToRound, int maxDigits);
    // Clears the last numberOfDigits digits: 10^n * floor(x / 10^n).
    static float TidyUpLastDigits(float numberToMakeTidy, int numberOfDigits);
    // Keeps only the leading digit (or two), rounding halves to even or flooring.
    static float TidyUpLastDigits(float numberToMakeTidy, bool leaveSecondDigitIntact,
                                  bool roundToNearestFirstDigit);
    static bool IsDecimalNumber(float numberToTest);

    // A uniformly drawn declared value of E.
    template <class E>
    static E RandomEnumValue() {
        static_assert(kEnumValueCount<E> > 0, "specialise kEnumValueCount for this enumeration");
        return static_cast<E>(Random::Global().Range(0, kEnumValueCount<E>));
    }

    // Scrolls contentPanel (inside the scroll view scrollRect) so that the target row comes
    // to the top of the view, extraPadding below it.
    static void SnapTo(RectTransform* target, RectTransform* scrollRect, RectTransform* contentPanel,
                       float extraPadding);

    // Development log; writes nothing in release builds.
    static void EditorLog(const std::string& logString, bool warning = false);
};

}  // namespace cw
