#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"

namespace eng {

// Named sprites cut from one image (a bundle's *.atlas.json). The atlas owns them:
// they go with it when its bundle is unloaded.
class SpriteAtlas : public Object {
public:
    // Null when the atlas has no sprite of that name.
    Sprite* GetSprite(std::string_view spriteName) const;
    std::vector<Sprite*> GetSprites() const;  // by name
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

    // For the loader. A second sprite of one name is refused (false).
    bool Add(std::unique_ptr<Sprite> sprite);

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace eng
