// Picture files loaded once and shared by every sprite that shows them; pictures that are
// missing are remembered so they are reported once, and pictures let go of recently are
// kept for a while so reopening a screen does not decode its files again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
  public:
    // What the released pictures may hold by default.
    static constexpr size_t DEFAULT_RELEASED_BUDGET_BYTES = 24u * 1024u * 1024u;

    static TextureCache* getInstance();

    // The texture of a PNG file found through FileUtils, loaded on first use (or taken
    // back from the released pictures without decoding). Null when the file is missing or
    // damaged; the first such failure of a path is reported through StrictContent (kind
    // "file"), later ones silently.
    Texture2D* addImage(const std::string& path);
    // The texture in use under that path, or null (never loads, never takes one back).
    Texture2D* getTextureForKey(const std::string& path) const;
    // True when the last addImage of that path found nothing.
    bool isKnownMissing(const std::string& path) const;

    // Forget a texture at once (neither kept in use nor among the released ones).
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Lets go of every texture that nothing but the cache holds: it joins the released
    // pictures (oldest dropped first beyond the budget), or is freed when the budget is 0
    // or its pixels were drawn into since it was loaded.
    void removeUnusedTextures();
    // Frees every released picture (low memory); textures in use stay.
    void removeReleasedTextures();
    // Drops everything, the released and the missing pictures included (tests, director
    // reset).
    void removeAllTextures();

    // The bytes of pixels the released pictures may hold; 0 frees them as they are let
    // go. Lowering it frees the oldest at once.
    void setReleasedBudgetBytes(size_t bytes);
    size_t getReleasedBudgetBytes() const { return releasedBudgetBytes_; }
    size_t getReleasedBytes() const { return releasedBytes_; }
    size_t getReleasedCount() const { return released_.size(); }
    // Textures in use (the released ones not counted).
    size_t getTextureCount() const { return textures_.size(); }
    // Bytes of pixels of the textures in use, their tinted copies included.
    size_t getTextureBytes() const;
    // Picture files decoded since start: what keeping released pictures saves.
    uint64_t getDecodeCount() const { return decodeCount_; }

  private:
    // A texture with the pixel version it had when decoded: once drawn into it no longer
    // shows its file and is never taken back by path.
    struct Entry {
        RefPtr<Texture2D> texture;
        uint64_t loadedVersion = 0;
    };
    struct Released {
        std::string path;
        Entry entry;
        size_t bytes = 0;
    };
    using ReleasedList = std::list<Released>;

    TextureCache() = default;
    Texture2D* takeBackReleased(const std::string& path);
    void release(const std::string& path, Entry entry);
    void eraseReleased(ReleasedList::iterator it);
    void trimReleased();

    std::map<std::string, Entry> textures_;
    // Oldest released first.
    ReleasedList released_;
    std::unordered_map<std::string, ReleasedList::iterator> releasedByPath_;
    size_t releasedBytes_ = 0;
    size_t releasedBudgetBytes_ = DEFAULT_RELEASED_BUDGET_BYTES;
    std::set<std::string> missing_;
    uint64_t decodeCount_ = 0;
};

}  // namespace engine
