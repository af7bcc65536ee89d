#pragma once
#include <string>
#include <vector>

#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle's info line and big banner. For now it keeps what was asked of the banner;
// showing, queueing and hiding the texts come with the battle HUD.
class GameplayInfoManager : public Singleton<GameplayInfoManager> {
public:
    struct BigInfo {
        std::string Text;
        bool Special = false;  // the special colour
        float Duration = 0.0f;  // 0: the default duration
    };

    virtual void ShowBigInfo(const std::string& info, bool special, float duration);
    const std::vector<BigInfo>& ShownBigInfo() const { return _bigInfo; }

    static void Reflect(eng::TypeBuilder<GameplayInfoManager>& t);

private:
    std::vector<BigInfo> _bigInfo;
};

}  // namespace game
