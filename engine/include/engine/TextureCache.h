// Picture files loaded once and shared by every sprite that shows them; pictures that are
// missing are remembered so they are reported once, and pictures let go of recently are
// kept for a while so reopening a screen does not decode its files again.
#pragma once

#include <cstddef>
#include <cstdint>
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
    // back from the released pictures without decoding). In a process that draws frames
    // its pixels are decoded on the decode threads from then on, and their first use
    // takes them from there. Null when the file is missing or
    // damaged; the first such failure of a path is reported through StrictContent (kind
    // "file"), later ones silently.
    Texture2D* addImage(const std::string& path);
    // Asks for these picture files ahead, so that their first addImage finds them without
    // reading or decoding them then (the pictures of a screen about to open, in `frames`
    // frames: the decode threads work alongside, so nothing is spread over them). In a
    // process that draws frames each file is read, checked and decoded on the decode
    // threads; the next frame counts it among the released pictures (waiting for its read
    // if no thread got to it), and its first use takes the pixels from there. A process
    // that has drawn no frame (one that never draws) reads and checks the files now and
    // decodes nothing ahead. The next frame lets go of the textures only the cache still
    // holds (as removeUnusedTextures), so the screen left makes room for the next one. A
    // texture in use or kept whose pixels were given back is decoded ahead again from the
    // file it kept. Paths in use, kept with their pixels or already asked for, known
    // missing or not found are left out without a word; a file that fails its checks is
    // read again (and logged) by its addImage.
    void prefetch(const std::vector<std::string>& paths, int frames);
    // In a process that draws frames, starts reading and checking the files of these
    // pictures on the decode threads (those of a screen being built, which asks for them
    // next): their addImage then takes what a thread found, or reads the file itself when no
    // thread got to it. Files read before, held, known missing or not found are left out;
    // what was not asked for by the next frame joins the released pictures.
    void readAhead(const std::vector<std::string>& paths);
    // Said by whatever draws a whole frame: from then on pictures are decoded ahead.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    bool drawsFrames() const { return drawsFrames_; }
    // Pictures asked for ahead since the last frame (handed on by the next one).
    size_t getPrefetchCount() const { return prefetchBatch_; }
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
    // Hands a held texture's pixels to the decode threads, counting them if it is released.
    void decodeHeldAside(const std::string& path, Texture2D* held);
    // The texture of a file asked for ahead and still with the decode threads, now in use;
    // null when none was asked for or it cannot be read or fails its checks.
    Texture2D* takePending(const std::string& path);
    // Every file asked for ahead joins the released pictures (or is left out when it fails).
    void settlePending();
    // Cancels the files asked for ahead under that path, or all of them.
    void cancelPending(const std::string* path);
    bool isPending(const std::string& path) const;
    // In a run that draws, a texture for a file read and found sound before, of the size
    // it had, read again and decoded on the decode threads; null for a file not known.
    Texture2D* knownFile(const std::string& path);
    void remember(const std::string& path, const Texture2D* texture);

    // A file asked for ahead in a run that draws: read, checked and decoded on the decode
    // threads; what it found is taken on the engine thread only.
    struct Pending {
        std::string path;
        std::shared_ptr<DecodeJob> job;
    };

    std::map<std::string, Entry> textures_;
    // In the order asked.
    std::vector<Pending> pending_;
    // Pixel sizes of the files read and found sound since start.
    std::unordered_map<std::string, std::pair<int, int>> knownSizes_;
    // Oldest released first.
    ReleasedList released_;
    std::unordered_map<std::string, ReleasedList::iterator> releasedByPath_;
    size_t releasedBytes_ = 0;
    size_t releasedBudgetBytes_ = DEFAULT_RELEASED_BUDGET_BYTES;
    std::set<std::string> missing_;
    uint64_t decodeCount_ = 0;
    bool drawsFrames_ = false;
    size_t prefetchBatch_ = 0;
};

}  // namespace engine
