// The shared picture cache; missing pictures are reported once per path, and pictures let
// go of are kept up to a byte budget, least recently released dropped first.
#include "engine/TextureCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Scheduler.h"
#include "engine/StrictContent.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "render/DecodeWorker.h"
#include "render/PictureDecode.h"
#include "render/PictureMemory.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = [] {
        static TextureCache instance;
        // Released pictures and drawn copies share one budget: drawn copies that need room
        // make the oldest released pictures go first.
        PictureMemory::get().setReleasedTrimmer(
            [](size_t room) { return instance.trimTo(instance.releasedBudgetBytes_, room); });
        PictureMemory::get().setInUseCounter(
            [] { return instance.getTextureBytes() - instance.getIdleBytes(); });
        return &instance;
    }();
    return cache;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        Texture2D* texture = found->second.texture.get();
        // Its pixels were given back: wanted again, so decoded again alongside.
        if (wantsDecode(texture))
            texture->decodeAside();
        return texture;
    }
    if (Texture2D* read = takePending(path))
        return read;
    if (Texture2D* kept = takeBackReleased(path)) {
        if (wantsDecode(kept))
            kept->decodeAside();
        return kept;
    }
    if (path.empty() || missing_.count(path))
        return nullptr;
    if (FileUtils::getInstance()->fullPathForFilename(path).empty()) {
        missing_.insert(path);
        StrictContent::reportMissing("file", path, "");
        return nullptr;
    }
    ++decodeCount_;
    Texture2D* texture = knownFile(path);
    if (!texture) {
        texture = loadPictureFile(path);
        if (!texture) {
            missing_.insert(path);
            return nullptr;
        }
        remember(path, texture);
        // In a run that draws, a screen being built draws its pictures next: their
        // decoding starts at once, side by side, instead of one after the other in the
        // first frame.
        if (drawsFrames_)
            texture->decodeAside();
    }
    texture->setPath(path);
    textures_[path] = Entry{texture, texture->getContentVersion()};
    return texture;
}

Texture2D* TextureCache::knownFile(const std::string& path) {
    if (!drawsFrames_)
        return nullptr;
    auto known = knownSizes_.find(path);
    if (known == knownSizes_.end())
        return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
        return nullptr;
    // Read before and sound then: the content does not change under a running game, so
    // the file is read again, checked and decoded on the decode threads.
    return Texture2D::createWithKnownFile(DecodeWorker::get().submitFile(fullPath),
                                          known->second.first, known->second.second);
}

void TextureCache::remember(const std::string& path, const Texture2D* texture) {
    knownSizes_[path] = {texture->getPixelsWide(), texture->getPixelsHigh()};
}

Texture2D* TextureCache::takePending(const std::string& path) {
    auto found = std::find_if(pending_.begin(), pending_.end(),
                              [&](const Pending& pending) { return pending.path == path; });
    if (found == pending_.end())
        return nullptr;
    std::shared_ptr<DecodeJob> job = std::move(found->job);
    pending_.erase(found);
    // One that cannot be read or fails its checks is read again, and logged, as any other.
    Texture2D* texture = Texture2D::createWithFileJob(std::move(job));
    if (!texture)
        return nullptr;
    remember(path, texture);
    texture->setPath(path);
    textures_[path] = Entry{texture, texture->getContentVersion()};
    return texture;
}

void TextureCache::settlePending() {
    // In the order asked: the released pictures are let go of oldest first.
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (Pending& read : pending) {
        Texture2D* texture = Texture2D::createWithFileJob(std::move(read.job));
        if (!texture)
            continue;
        remember(read.path, texture);
        texture->setPath(read.path);
        release(read.path, Entry{texture, texture->getContentVersion()});
    }
}

void TextureCache::cancelPending(const std::string* path) {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (path && it->path != *path) {
            ++it;
            continue;
        }
        it->job->cancel();
        it = pending_.erase(it);
    }
}

bool TextureCache::isPending(const std::string& path) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& pending) { return pending.path == path; });
}

void TextureCache::prefetch(const std::vector<std::string>& paths, int /*frames*/) {
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& path : paths) {
        if (path.empty() || missing_.count(path))
            continue;
        // One held whose pixels were given back (or never decoded) is decoded again ahead.
        if (Texture2D* held = heldTexture(path)) {
            if (wantsDecode(held)) {
                decodeHeldAside(path, held);
                ++prefetchBatch_;
            }
            continue;
        }
        if (isPending(path))
            continue;
        const std::string fullPath = files->fullPathForFilename(path);
        if (fullPath.empty())
            continue;
        if (Texture2D* known = knownFile(path)) {
            ++decodeCount_;
            known->setPath(path);
            release(path, Entry{known, known->getContentVersion()});
            trimReleased();
            ++prefetchBatch_;
            continue;
        }
        if (drawsFrames_) {
            // Read, checked and decoded on the decode threads; counted among the released
            // pictures from the next frame on, or taken by the first addImage before that.
            pending_.push_back(Pending{path, DecodeWorker::get().submitFile(fullPath)});
            ++decodeCount_;
            ++prefetchBatch_;
            continue;
        }
        // Pixels nobody looks at are not worth decoding: the file waits, read and checked.
        Texture2D* texture = Texture2D::createWithPng(files->getDataFromFile(path));
        if (!texture)
            continue;
        ++decodeCount_;
        remember(path, texture);
        texture->setPath(path);
        // Kept among the released pictures until a sprite asks for it.
        release(path, Entry{texture, texture->getContentVersion()});
        trimReleased();
        ++prefetchBatch_;
    }
    if (prefetchBatch_ == 0)
        return;
    // The textures the screen left no longer holds are let go of at the next frame, a
    // point where no caller still holds one it has just been given.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->unscheduleUpdate(this);
    scheduler->scheduleUpdate(
        this,
        [this](float) {
            Director::getInstance()->getScheduler()->unscheduleUpdate(this);
            prefetchBatch_ = 0;
            settlePending();
            releaseUnused();
        },
        false);
}

void TextureCache::readAhead(const std::vector<std::string>& paths) {
    if (!drawsFrames_)
        return;
    FileUtils* files = FileUtils::getInstance();
    const size_t before = pending_.size();
    for (const std::string& path : paths) {
        // Files read before are made by their known size when asked for: nothing to read.
        if (path.empty() || missing_.count(path) || knownSizes_.count(path) || heldTexture(path) ||
            isPending(path))
            continue;
        const std::string fullPath = files->fullPathForFilename(path);
        if (fullPath.empty())
            continue;
        pending_.push_back(Pending{path, DecodeWorker::get().submitFile(fullPath)});
        ++decodeCount_;
    }
    if (pending_.size() == before)
        return;
    // What the screen did not ask for joins the released pictures at the next frame.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->unscheduleUpdate(&pending_);
    scheduler->scheduleUpdate(
        &pending_,
        [this](float) {
            Director::getInstance()->getScheduler()->unscheduleUpdate(&pending_);
            settlePending();
            trimReleased();
        },
        false);
}

void TextureCache::decodeHeldAside(const std::string& path, Texture2D* held) {
    held->decodeAside();
    // A released one now counts the pixels to come.
    auto kept = releasedByPath_.find(path);
    if (kept != releasedByPath_.end()) {
        releasedBytes_ = releasedBytes_ - kept->second->bytes + held->getMemoryBytes();
        kept->second->bytes = held->getMemoryBytes();
        trimReleased();
    }
}

Texture2D* TextureCache::takeBackReleased(const std::string& path) {
    auto found = releasedByPath_.find(path);
    if (found == releasedByPath_.end())
        return nullptr;
    Entry entry = found->second->entry;
    eraseReleased(found->second);
    Texture2D* texture = entry.texture.get();
    // Someone drew into it after all: decode the file afresh.
    if (texture->getContentVersion() != entry.loadedVersion)
        return nullptr;
    textures_[path] = std::move(entry);
    return texture;
}

Texture2D* TextureCache::heldTexture(const std::string& path) const {
    auto used = textures_.find(path);
    if (used != textures_.end())
        return used->second.texture.get();
    auto kept = releasedByPath_.find(path);
    return kept == releasedByPath_.end() ? nullptr : kept->second->entry.texture.get();
}

bool TextureCache::wantsDecode(const Texture2D* texture) const {
    return drawsFrames_ && !texture->hasPixels() && !texture->isDecodingAside();
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.texture.get();
}

size_t TextureCache::getTextureBytes() const {
    size_t bytes = 0;
    for (const auto& entry : textures_)
        bytes += entry.second.texture->getMemoryBytes();
    return bytes;
}

bool TextureCache::isKnownMissing(const std::string& path) const {
    return missing_.count(path) > 0;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
    for (auto it = released_.begin(); it != released_.end(); ++it) {
        if (it->entry.texture.get() == texture) {
            eraseReleased(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    cancelPending(&path);
    knownSizes_.erase(path);
    textures_.erase(path);
    auto found = releasedByPath_.find(path);
    if (found != releasedByPath_.end())
        eraseReleased(found->second);
    missing_.erase(path);
}

void TextureCache::releaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->getReferenceCount() == 1) {
            release(it->first, std::move(it->second));
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    trimReleased();
}

void TextureCache::removeUnusedTextures() {
    releaseUnused();
#if defined(__GLIBC__)
    // A screen was left: the small allocations it freed are scattered through the heap,
    // which the allocator would otherwise keep as they are.
    malloc_trim(0);
#endif
}

void TextureCache::release(const std::string& path, Entry entry) {
    Texture2D* texture = entry.texture.get();
    if (releasedBudgetBytes_ == 0 || texture->getContentVersion() != entry.loadedVersion)
        return;
    // The tinted copy is rebuilt on demand; only the pixels are worth keeping.
    texture->dropTintedCopy();
    const size_t bytes = texture->getMemoryBytes();
    auto old = releasedByPath_.find(path);
    if (old != releasedByPath_.end())
        eraseReleased(old->second);
    released_.push_back(Released{path, std::move(entry), bytes});
    releasedByPath_[path] = std::prev(released_.end());
    releasedBytes_ += bytes;
}

void TextureCache::eraseReleased(ReleasedList::iterator it) {
    releasedBytes_ -= it->bytes;
    releasedByPath_.erase(it->path);
    released_.erase(it);
}

void TextureCache::trimReleased() {
    PictureMemory::get().roomForDrawn();
}

bool TextureCache::isIdle(const Texture2D* texture) {
    return texture->getReferenceCount() == 1 && texture->canDropPixels();
}

size_t TextureCache::getIdleBytes() const {
    size_t bytes = 0;
    for (const auto& entry : textures_) {
        if (isIdle(entry.second.texture.get()))
            bytes += entry.second.texture->getMemoryBytes();
    }
    return bytes;
}

size_t TextureCache::trimTo(size_t releasedRoom, size_t sharedRoom) {
    size_t idle = getIdleBytes();
    while (!released_.empty() &&
           (releasedBytes_ > releasedRoom || releasedBytes_ + idle > sharedRoom))
        eraseReleased(released_.begin());
    // Then the pixels of textures nobody but the cache holds: the texture stays (whoever
    // kept its address still finds it) and decodes its file again when next drawn.
    for (auto it = textures_.begin(); it != textures_.end() && releasedBytes_ + idle > sharedRoom;
         ++it) {
        Texture2D* texture = it->second.texture.get();
        if (!isIdle(texture))
            continue;
        idle -= texture->getMemoryBytes();
        texture->dropPixels();
    }
    return releasedBytes_ + idle;
}

void TextureCache::removeReleasedTextures() {
    cancelPending(nullptr);
    released_.clear();
    releasedByPath_.clear();
    releasedBytes_ = 0;
}

void TextureCache::setReleasedBudgetBytes(size_t bytes) {
    releasedBudgetBytes_ = bytes;
    trimReleased();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    removeReleasedTextures();
    missing_.clear();
    knownSizes_.clear();
}

}  // namespace engine
