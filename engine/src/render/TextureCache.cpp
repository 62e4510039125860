// The shared picture cache; missing pictures are reported once per path.
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/StrictContent.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures_.find(path);
    if (found != textures_.end())
        return found->second.get();
    if (path.empty() || missing_.count(path))
        return nullptr;
    if (FileUtils::getInstance()->fullPathForFilename(path).empty()) {
        missing_.insert(path);
        StrictContent::reportMissing("file", path, "");
        return nullptr;
    }
    // A file that exists but does not decode is logged by the image itself.
    auto* image = new Image();
    Texture2D* texture =
        image->initWithImageFile(path) ? Texture2D::createWithImage(image) : nullptr;
    image->release();
    if (!texture) {
        missing_.insert(path);
        return nullptr;
    }
    texture->setPath(path);
    textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

bool TextureCache::isKnownMissing(const std::string& path) const {
    return missing_.count(path) > 0;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    textures_.erase(path);
    missing_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    missing_.clear();
}

}  // namespace engine
