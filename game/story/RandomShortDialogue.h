#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// A random remark in the speech bubble when the knight walks into the area.
class RandomShortDialogue : public eng::Behaviour {
public:
    bool OneTime = false;  // the area goes once the knight has left it
    std::vector<std::string> RandomDialogueList;
    std::vector<std::string> RandomBahasaDialogueList;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<RandomShortDialogue>& b);
};

}  // namespace game
