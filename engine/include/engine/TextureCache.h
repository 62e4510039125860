// Picture files loaded once and shared by every sprite that shows them; pictures that are
// missing are remembered so they are reported once.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache* getInstance();

    // The texture of a PNG file found through FileUtils, loaded on first use. Null when
    // the file is missing or damaged; the first such failure of a path is reported through
    // StrictContent (kind "file"), later ones silently.
    Texture2D* addImage(const std::string& path);
    // The texture already loaded under that path, or null (never loads).
    Texture2D* getTextureForKey(const std::string& path) const;
    // True when the last addImage of that path found nothing.
    bool isKnownMissing(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    // Drops everything, the memory of missing pictures included (tests, director reset).
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> missing_;
};

}  // namespace engine
