// Picture files loaded once and shared by every sprite that shows them; pictures that are
// missing are remembered so they are reported once, and pictures let go of recently are
// kept for a while so reopening a screen does not decode its files again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
    // Reads these picture files a few every frame from the next one on, in order, spread
    // over about `frames` frames (the time the screen before shows), so that their first
    // addImage finds them without reading or decoding them then (the pictures of a screen
    // about to open). Each one read joins the released pictures and, in a process that
    // draws frames, has its pixels decoded on the decode thread meanwhile; its first use
    // takes them from there. A process that has drawn no frame (one that never draws)
    // decodes nothing ahead. The first frame of a new batch lets go of the textures only
    // the cache still holds (as removeUnusedTextures), so the screen left makes room for
    // the next one before it grows. A texture in use or kept whose pixels were given back
    // is decoded ahead again from the file it kept. Paths in use or kept with their pixels,
    // known missing, already asked for or not found are left out without a word; a file
    // that fails its checks is read again (and logged) by its addImage.
    void prefetch(const std::vector<std::string>& paths, int frames);
    // Said by whatever draws a whole frame: from then on pictures are decoded ahead.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    bool drawsFrames() const { return drawsFrames_; }
    // Pictures asked for ahead whose files are not read yet.
    size_t getPrefetchCount() const { return pending_.size(); }
    // Files read ahead each frame for the batch waiting.
    size_t getPrefetchReadsPerFrame() const { return readsPerFrame_; }
    // The texture in use under that path, or null (never loads, never takes one back).
    Texture2D* getTextureForKey(const std::string& path) const;
    // True while the picture is kept among the released ones (taken back without a decode).
    bool isKept(const std::string& path) const { return releasedByPath_.count(path) > 0; }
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
    // Bytes of the textures in use that nobody but the cache holds and whose pixels can be
    // decoded again from their file: kept only to save work, they share the budget of the
    // released pictures and give their pixels back (after the released pictures) when it
    // is short.
    size_t getIdleBytes() const;
    // Bytes of pixels of the textures in use, their tinted copies included.
    size_t getTextureBytes() const;
    // Picture files decoded since start: what keeping released pictures saves.
    uint64_t getDecodeCount() const { return decodeCount_; }
    // Bytes of pixels decoded when first used (not ahead) since start: the decoding a frame
    // that builds or first draws a screen pays.
    uint64_t getDecodedOnUseBytes() const { return Texture2D::getDecodedOnUseBytes(); }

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

    TextureCache();
    ~TextureCache();
    Texture2D* takeBackReleased(const std::string& path);
    void release(const std::string& path, Entry entry);
    void eraseReleased(ReleasedList::iterator it);
    void trimReleased();
    // Drops the oldest released pictures, then pixels of idle textures, until the released
    // ones fit `releasedRoom` and both together `sharedRoom`; returns what both still hold.
    size_t trimTo(size_t releasedRoom, size_t sharedRoom);
    static bool isIdle(const Texture2D* texture);
    // The texture of that path in use or released, or null.
    Texture2D* heldTexture(const std::string& path) const;
    // True when a held texture's pixels are worth decoding ahead.
    bool wantsDecode(const Texture2D* texture) const;
    // Textures only the cache holds join the released pictures.
    void releaseUnused();
    // One frame of reading ahead.
    void readAhead();

    std::map<std::string, Entry> textures_;
    // Oldest released first.
    ReleasedList released_;
    std::unordered_map<std::string, ReleasedList::iterator> releasedByPath_;
    size_t releasedBytes_ = 0;
    size_t releasedBudgetBytes_ = DEFAULT_RELEASED_BUDGET_BYTES;
    std::set<std::string> missing_;
    uint64_t decodeCount_ = 0;
    // Oldest asked first.
    std::deque<std::string> pending_;
    size_t readsPerFrame_ = 1;
    bool releaseBeforeReading_ = false;
    bool drawsFrames_ = false;
};

}  // namespace engine
