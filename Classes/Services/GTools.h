// The shared helpers of the rest of the code: those of SharedTools plus pixel sampling,
// list helpers, time and list texts, native-advert placement and pop-up pacing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/SharedTools.h"

namespace engine {
class Image;
}

class GTools : public SharedTools {
  public:
    static GTools* getInstance();

    // The RGBA value at 1-based column x and row y of a decoded image. A point outside
    // 1..width x 1..height (or no image) reads nothing and gives transparent black.
    static engine::Color4B getSpriteColor4BByPixel(const engine::Image* image,
                                                   const engine::Vec2& point);
    // Sets the local z-order of the descendant of that name; nothing when absent.
    static void setWidgetZOrder(engine::Node* widget, const std::string& name, int z);

    // Index of the first element equal to value, -1 when absent.
    static int findValueInList(const std::vector<int>& list, int value);
    // `count` distinct indices into the list in the order drawn, when count is below the
    // list size; otherwise none.
    static std::vector<int> randomIndexFromList(const std::vector<int>& list, int count);

    // Local time as "hh/mm".
    static std::string currentTime();
    // Pieces between one-character separators, empty ones included; an empty remainder
    // after the last separator gives no piece, an empty text none.
    static std::vector<std::string> splitString(const std::string& text, char separator);

    // The native-advert rectangle of a placement (0 top half, 1 bottom half, 2 left half,
    // 3 right half) in screen pixels, -1 where the host chooses; false for others.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static bool nativeAdRect(int placement, PixelRect& rect);
    // A rectangle of design points in screen pixels (truncated).
    static PixelRect toPixelRect(const engine::Rect& rect);

    // Asks the host for a native advert in one half of the screen (with a message panel
    // when asked); other placements do nothing. The second argument is not used.
    void showNativeAd(int placement, bool unused, bool withMessage);
    // A native advert in the rectangle of design points; full width lets the host choose x.
    void showNativeWithRect(const engine::Rect& rect, bool fullWidth);
    void showOptAdWithRect(const engine::Rect& rect);

    bool canShowRandomPopAd() const { return true; }
    void endRandomPopAd();
    int64_t getLastRandomPopAdSeconds() const { return lastRandomPopAdSeconds_; }

  private:
    GTools() = default;

    int64_t lastRandomPopAdSeconds_ = 0;
    int randomPopAdCount_ = 0;
};
