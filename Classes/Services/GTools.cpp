// Pixel sampling, list and time helpers, advert rectangles and pop-up pacing.
#include "Services/GTools.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Framework/ScreenGlobals.h"
#include "Services/KelSDK.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"

// Offers small static helpers and a set of advert calls on a shared instance. An advert request
// first becomes a pixel rectangle, through nativeAdRect for a numbered half of the screen or
// toPixelRect for design points, and then goes to KelSDK. Both conversions scale by the same
// GAME_DESTINY factors. The class itself adds just the pop-up time and count as state, and
// endRandomPopAd writes them.
GTools* GTools::getInstance() {
    // Built on the first call and not deleted anywhere in this class, so the pointer may be kept.
    static GTools* tools = new GTools();
    return tools;
}

engine::Color4B GTools::getSpriteColor4BByPixel(const engine::Image* image,
                                                const engine::Vec2& point) {
    const engine::Color4B none(0, 0, 0, 0);
    if (image == nullptr) {
        return none;
    }
    // The cast drops the fraction, so 0.9 becomes 0 and is rejected below, while 1.9 reads column
    // 1.
    int x = static_cast<int>(point.x);
    int y = static_cast<int>(point.y);
    // The coordinates are 1-based; anything else would read outside the pixel buffer.
    if (x < 1 || y < 1 || x > image->getWidth() || y > image->getHeight()) {
        return none;
    }
    // Four bytes per pixel, rows without padding: in an image 10 wide, point (3, 2) gives (1 * 10
    // + 2) * 4 = 48.
    size_t offset = (static_cast<size_t>(y - 1) * image->getWidth() + (x - 1)) * 4;
    // The size check above does not cover a buffer with fewer than four bytes per pixel; this one
    // stops a read past its end.
    if (offset + 4 > image->getDataLen()) {
        return none;
    }
    const uint8_t* pixel = image->getData() + offset;
    return engine::Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void GTools::setWidgetZOrder(engine::Node* widget, const std::string& name, int z) {
    if (widget == nullptr) {
        return;
    }
    if (engine::Node* child = widget->findNodeByName(name)) {
        child->setLocalZOrder(z);
    }
}

int GTools::findValueInList(const std::vector<int>& list, int value) {
    auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Draws again whenever an index repeats. The loop can end because count is below the list size, so
// an unused index is always left. A count equal to the size gives an empty result, not a shuffle,
// and the closer count is to the size, the more draws are wasted.
std::vector<int> GTools::randomIndexFromList(const std::vector<int>& list, int count) {
    std::vector<int> indices;
    if (count < 0 || static_cast<size_t>(count) >= list.size()) {
        return indices;
    }
    long size = static_cast<long>(list.size());
    while (indices.size() < static_cast<size_t>(count)) {
        int index = static_cast<int>(engine::Random::nextInt() % size);
        if (findValueInList(indices, index) < 0) {
            indices.push_back(index);
        }
    }
    return indices;
}

std::string GTools::currentTime() {
    std::tm now = engine::Clock::localTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d", now.tm_hour, now.tm_min);
    return text;
}

// "a,,b," split at a comma gives "a", "" and "b": the doubled separator yields an empty piece, and
// the loop ends when start reaches the end of the text.
std::vector<std::string> GTools::splitString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return pieces;
}

// On an unknown placement rect is left untouched, so callers must check the result before using
// it.
bool GTools::nativeAdRect(int placement, PixelRect& rect) {
    engine::Size window = engine::Director::getInstance()->getWinSize();
    // The window size is in design points; the factors turn it into pixels before halving, and the
    // integer division drops an odd pixel (1281 gives 640).
    int width = static_cast<int>(window.width * GAME_DESTINY_X);
    int height = static_cast<int>(window.height * GAME_DESTINY_Y);
    switch (placement) {
        case 0:
            rect = {-1, height / 2, -1, height / 2};
            return true;
        case 1:
            rect = {-1, 0, -1, height / 2};
            return true;
        case 2:
            rect = {0, 0, width / 2, -1};
            return true;
        case 3:
            rect = {width / 2, 0, width / 2, -1};
            return true;
        default:
            return false;
    }
}

// Each of the four values is truncated on its own: an x of 10.5 at a factor of 1.5 is 15.75 and
// becomes 15. The right edge can therefore fall short of the exact one by more than the left.
GTools::PixelRect GTools::toPixelRect(const engine::Rect& rect) {
    PixelRect pixels;
    pixels.x = static_cast<int>(rect.origin.x * GAME_DESTINY_X);
    pixels.y = static_cast<int>(rect.origin.y * GAME_DESTINY_Y);
    pixels.width = static_cast<int>(rect.size.width * GAME_DESTINY_X);
    pixels.height = static_cast<int>(rect.size.height * GAME_DESTINY_Y);
    return pixels;
}

void GTools::showNativeAd(int placement, bool, bool withMessage) {
    PixelRect rect;
    if (!nativeAdRect(placement, rect)) {
        return;
    }
    if (withMessage) {
        KelSDK::instance()->showNativeAdWithMessageRect(rect.x, rect.y, rect.width, rect.height, 0);
    } else {
        KelSDK::instance()->showNativeAdWithRect(rect.x, rect.y, rect.width, rect.height, 0);
    }
}

void GTools::showNativeWithRect(const engine::Rect& rect, bool fullWidth) {
    PixelRect pixels = toPixelRect(rect);
    // Full width replaces x alone; the converted width is still passed on.
    KelSDK::instance()->showNativeAdRect(fullWidth ? -1 : pixels.x, pixels.y, pixels.width,
                                         pixels.height, 0);
}

void GTools::showOptAdWithRect(const engine::Rect& rect) {
    PixelRect pixels = toPixelRect(rect);
    KelSDK::instance()->showOptAD(pixels.x, pixels.y, pixels.width, pixels.height);
}

// Marks the end of a pop-up: the wall-clock time is kept in whole seconds and the count starts
// again from 0.
void GTools::endRandomPopAd() {
    lastRandomPopAdSeconds_ = static_cast<int64_t>(engine::Clock::wallSeconds());
    randomPopAdCount_ = 0;
}
