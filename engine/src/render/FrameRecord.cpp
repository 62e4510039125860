// Comparing two frames call by call. A pixel keeps its value when the calls that touch
// it are the same calls in the same order in both frames, after an opaque fill of the
// whole target: the calls are matched in order and the bounds of every call left
// unmatched, in either frame, is where the frame is drawn again.
#include "render/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/Texture2D.h"
#include "render/BlendOperator.h"

namespace engine {

namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool sameParams(const ImageDrawParams& x, const ImageDrawParams& y) {
    return x.sourcePixels == y.sourcePixels && x.rotated == y.rotated &&
           x.destination == y.destination && x.opacity == y.opacity && x.color == y.color &&
           x.blend == y.blend && x.flipX == y.flipX && x.flipY == y.flipY &&
           (x.cache != nullptr) == (y.cache != nullptr);
}

class Hasher {
  public:
    template <typename T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    void addBytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ p[i]) * 1099511628211ull;
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 1469598103934665603ull;
};

uint64_t hashOf(const DrawCall& call) {
    Hasher h;
    h.add(call.kind);
    h.add(call.transform.tx);
    h.add(call.transform.ty);
    h.add(call.rect.origin.x);
    h.add(call.rect.origin.y);
    h.add(call.color.r);
    h.add(call.color.a);
    h.add(call.contentVersion);
    h.add(call.params.destination.origin.x);
    h.add(call.params.opacity);
    h.add(call.bounds.x);
    h.add(call.bounds.y);
    h.add(call.points.size());
    if (!call.points.empty())
        h.add(call.points.front().x);
    h.addBytes(call.text.data(), call.text.size());
    if (!call.signature.empty())
        h.addBytes(call.signature.data(), call.signature.size() * sizeof(uint32_t));
    return h.value();
}

Renderer::PixelBox intersect(const Renderer::PixelBox& a, const Renderer::PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Renderer::PixelBox pixelsInside(const double (&device)[6], const Rect& r, int width, int height) {
    const double xx = device[0], yx = device[1], xy = device[2], yy = device[3];
    const double x0 = device[4], y0 = device[5];
    if (yx != 0 || xy != 0)
        return {};
    const double ax = xx * r.getMinX() + x0, bx = xx * r.getMaxX() + x0;
    const double ay = yy * r.getMinY() + y0, by = yy * r.getMaxY() + y0;
    // Edges are kept in 1/256 pixel steps, so an edge within 1/1024 of a pixel line lies
    // on it.
    constexpr double SNAP = 1.0 / 1024;
    const double left = std::ceil(std::min(ax, bx) - SNAP);
    const double right = std::floor(std::max(ax, bx) + SNAP);
    const double top = std::ceil(std::min(ay, by) - SNAP);
    const double bottom = std::floor(std::max(ay, by) + SNAP);
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
        !std::isfinite(bottom)) {
        return {};
    }
    const double x = std::max(0.0, left), y = std::max(0.0, top);
    const double x1 = std::min(double(width), right), y1 = std::min(double(height), bottom);
    if (!(x1 > x) || !(y1 > y))
        return {};
    return {int(x), int(y), int(x1 - x), int(y1 - y)};
}

bool boxContains(const Renderer::PixelBox& outer, const Renderer::PixelBox& inner) {
    return inner.w > 0 && inner.h > 0 && outer.w > 0 && outer.x <= inner.x && outer.y <= inner.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

bool boxesIntersect(const Renderer::PixelBox& a, const Renderer::PixelBox& b) {
    return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

std::vector<Renderer::PixelBox> mergeBoxes(std::vector<Renderer::PixelBox> boxes, int width,
                                           int height) {
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                               [](const Renderer::PixelBox& b) { return b.w <= 0 || b.h <= 0; }),
                boxes.end());
    auto join = [](const Renderer::PixelBox& a, const Renderer::PixelBox& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return Renderer::PixelBox{x0, y0, x1 - x0, y1 - y0};
    };
    // Overlapping boxes are joined until none overlap (the union only grows, so the
    // result still holds every damaged pixel). Each box takes in every later one it meets,
    // looking again after it grew; passes repeat until one joins nothing, so hundreds of
    // small boxes (a crowd of moving parts) cost a few passes, not one pass a join.
    bool joined = true;
    while (joined && boxes.size() > 1) {
        joined = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size();) {
                if (boxesIntersect(boxes[i], boxes[j])) {
                    boxes[i] = join(boxes[i], boxes[j]);
                    boxes[j] = boxes.back();
                    boxes.pop_back();
                    joined = true;
                    j = i + 1;
                } else {
                    ++j;
                }
            }
        }
    }
    constexpr size_t MOST_BOXES = 24;
    long long area = 0;
    for (const auto& b : boxes)
        area += (long long)b.w * b.h;
    // Past this a clip of many boxes costs more than it saves.
    if (boxes.size() > MOST_BOXES || area * 10 > (long long)width * height * 7)
        return {{0, 0, width, height}};
    return boxes;
}

FrameRecord::FrameRecord(int width, int height) : width_(width), height_(height) {
    clips_.push_back({0, {}, {0, 0, width, height}});
}

void FrameRecord::add(DrawCall call) {
    call.clip = clip_;
    call.bounds = intersect(call.bounds, clips_[clip_].box);
    call.solid = intersect(solidBox(call), call.bounds);
    call.hash = hashOf(call);
    calls_.push_back(std::move(call));
}

void FrameRecord::pushClip(const ClipEntry& entry, const Renderer::PixelBox& box) {
    ClipState state;
    state.parent = clip_;
    state.entries = clips_[clip_].entries;
    state.entries.push_back(entry);
    state.box = intersect(clips_[clip_].box, box);
    clips_.push_back(std::move(state));
    DrawCall call;
    call.kind = DrawCall::Kind::PUSH_CLIP;
    call.view = entry.view;
    call.transform = entry.transform;
    call.rect = entry.rect;
    call.clip = clip_;
    calls_.push_back(std::move(call));
    clip_ = clips_.size() - 1;
}

void FrameRecord::popClip() {
    DrawCall call;
    call.kind = DrawCall::Kind::POP_CLIP;
    call.clip = clip_;
    calls_.push_back(std::move(call));
    clip_ = clips_[clip_].parent;
}

Renderer::PixelBox FrameRecord::solidBox(const DrawCall& call) const {
    if (call.clip != 0)
        return {};
    // Clearing sets every pixel whatever its colour.
    if (call.kind == DrawCall::Kind::CLEAR)
        return {0, 0, width_, height_};
    const bool fill = call.kind == DrawCall::Kind::FILL_RECT && call.color.a == 255;
    // An upright picture fills its whole destination, edge texels repeated.
    const bool picture = call.kind == DrawCall::Kind::IMAGE && call.opaque;
    if (!fill && !picture)
        return {};
    const cairo_operator_t op = cairoOperatorFor(call.blend);
    if (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE)
        return {};
    // The device matrix as the renderer builds it, in doubles.
    const AffineTransform& v = call.view;
    const AffineTransform& t = call.transform;
    const double device[6] = {double(v.a) * t.a + double(v.c) * t.b,
                              double(v.b) * t.a + double(v.d) * t.b,
                              double(v.a) * t.c + double(v.c) * t.d,
                              double(v.b) * t.c + double(v.d) * t.d,
                              double(v.a) * t.tx + double(v.c) * t.ty + v.tx,
                              double(v.b) * t.tx + double(v.d) * t.ty + v.ty};
    return pixelsInside(device, fill ? call.rect : call.params.destination, width_, height_);
}

bool FrameRecord::coversTarget(const DrawCall& call) const {
    return call.solid.x == 0 && call.solid.y == 0 && call.solid.w == width_ &&
           call.solid.h == height_;
}

std::vector<size_t> FrameRecord::coversOf(const std::vector<Renderer::PixelBox>& boxes,
                                          size_t first) const {
    std::vector<size_t> covers(boxes.size(), first);
    for (size_t b = 0; b < boxes.size(); ++b) {
        for (size_t i = calls_.size(); i-- > first;) {
            if (boxContains(calls_[i].solid, boxes[b])) {
                covers[b] = i;
                break;
            }
        }
    }
    return covers;
}

size_t FrameRecord::firstLive() const {
    for (size_t i = calls_.size(); i-- > 0;) {
        if (coversTarget(calls_[i]))
            return i;
    }
    return npos;
}

bool FrameRecord::same(const DrawCall& x, const FrameRecord& other, const DrawCall& y) const {
    using K = DrawCall::Kind;
    if (x.hash != y.hash || x.kind != y.kind || x.opaque != y.opaque ||
        !sameTransform(x.view, y.view) || !sameTransform(x.transform, y.transform) ||
        !(x.color == y.color) || x.blend != y.blend || x.bounds.x != y.bounds.x ||
        x.bounds.y != y.bounds.y || x.bounds.w != y.bounds.w || x.bounds.h != y.bounds.h) {
        return false;
    }
    const auto& mine = clips_[x.clip].entries;
    const auto& theirs = other.clips_[y.clip].entries;
    if (mine.size() != theirs.size())
        return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (!sameTransform(mine[i].view, theirs[i].view) ||
            !sameTransform(mine[i].transform, theirs[i].transform) ||
            !(mine[i].rect == theirs[i].rect)) {
            return false;
        }
    }
    switch (x.kind) {
        case K::CLEAR:
            return true;
        case K::FILL_RECT:
            return x.rect == y.rect;
        case K::FILL_POLYGON:
            return x.points == y.points && x.flag == y.flag;
        case K::FILL_CIRCLE:
            return x.from == y.from && x.size == y.size && x.segments == y.segments &&
                   x.flag == y.flag;
        case K::SEGMENT:
            return x.from == y.from && x.to == y.to && x.size == y.size;
        case K::STROKE:
            return x.points == y.points && x.size == y.size && x.flag == y.flag;
        case K::IMAGE:
            return x.contentVersion == y.contentVersion && x.nearest == y.nearest &&
                   sameParams(x.params, y.params);
        case K::TEXT:
            return x.text == y.text && x.fontPath == y.fontPath && x.from == y.from &&
                   x.size == y.size;
        case K::CUSTOM:
            return x.signature == y.signature && x.layerBlend == y.layerBlend;
        case K::PUSH_CLIP:
        case K::POP_CLIP:
            return false;
    }
    return false;
}

namespace {

// Which calls are wholly under a later call that sets every pixel of theirs. Only the
// topmost opaque calls are looked at, so a frame of many costs no more than a few.
std::vector<bool> hiddenCalls(const std::vector<const DrawCall*>& calls) {
    constexpr size_t MOST_COVERS = 16;
    std::vector<bool> hidden(calls.size(), false);
    std::vector<Renderer::PixelBox> covers;
    for (size_t i = calls.size(); i-- > 0;) {
        const DrawCall& call = *calls[i];
        for (const Renderer::PixelBox& cover : covers) {
            if (boxContains(cover, call.bounds)) {
                hidden[i] = true;
                break;
            }
        }
        if (!hidden[i] && call.solid.w > 0 && covers.size() < MOST_COVERS)
            covers.push_back(call.solid);
    }
    return hidden;
}

}  // namespace

std::vector<Renderer::PixelBox> FrameRecord::damageSince(const FrameRecord& before) const {
    const Renderer::PixelBox whole{0, 0, width_, height_};
    const size_t first = firstLive();
    const size_t firstBefore = before.firstLive();
    if (width_ != before.width_ || height_ != before.height_ || first == npos ||
        firstBefore == npos) {
        return {whole};
    }
    std::vector<const DrawCall*> now, then;
    for (size_t i = first; i < calls_.size(); ++i) {
        if (calls_[i].isDraw())
            now.push_back(&calls_[i]);
    }
    for (size_t i = firstBefore; i < before.calls_.size(); ++i) {
        if (before.calls_[i].isDraw())
            then.push_back(&before.calls_[i]);
    }
    // The common start and end first (most frames), then the middle matched in order:
    // each earlier call to the first equal later call after the last match.
    size_t head = 0;
    while (head < now.size() && head < then.size() && same(*now[head], before, *then[head]))
        ++head;
    size_t tail = 0;
    while (tail < now.size() - head && tail < then.size() - head &&
           same(*now[now.size() - 1 - tail], before, *then[then.size() - 1 - tail])) {
        ++tail;
    }
    // A pixel under the last call of its frame that sets it keeps its value when that call
    // and everything after it there are unchanged; a changed call hidden under such a
    // call adds nothing (the hiding call itself is damage when it changed).
    const std::vector<bool> hiddenNow = hiddenCalls(now);
    const std::vector<bool> hiddenThen = hiddenCalls(then);
    std::vector<Renderer::PixelBox> damage;
    const size_t nowEnd = now.size() - tail, thenEnd = then.size() - tail;
    std::unordered_map<uint64_t, std::vector<size_t>> byHash;
    for (size_t j = head; j < nowEnd; ++j)
        byHash[now[j]->hash].push_back(j);
    std::vector<bool> matched(now.size(), false);
    size_t next = head;
    for (size_t i = head; i < thenEnd; ++i) {
        bool found = false;
        auto it = byHash.find(then[i]->hash);
        if (it != byHash.end()) {
            const auto& list = it->second;
            for (auto j = std::lower_bound(list.begin(), list.end(), next); j != list.end(); ++j) {
                if (same(*now[*j], before, *then[i])) {
                    matched[*j] = true;
                    next = *j + 1;
                    found = true;
                    break;
                }
            }
        }
        if (!found && !hiddenThen[i])
            damage.push_back(then[i]->bounds);
    }
    for (size_t j = head; j < nowEnd; ++j) {
        if (!matched[j] && !hiddenNow[j])
            damage.push_back(now[j]->bounds);
    }
    return mergeBoxes(std::move(damage), width_, height_);
}

void FrameRecord::retire() {
    for (DrawCall& call : calls_) {
        call.paint = nullptr;
        call.texture = nullptr;
    }
}

}  // namespace engine
