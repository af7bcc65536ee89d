/*
 * Polls the scene after each frame and sends a single click through the event system when the
 * title screen is ready, then latches so that later frames do nothing.
 */
#include "app/TitleTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/TitleScreen.h"

bool TitleTap::AfterFrame() {
    if (_tapped) return false;
    game::TitleScreen* title = eng::FindObjectOfType<game::TitleScreen>();
    if (!title || !title->FileReady || title->delayTimer() < title->InputDelay) return false;
    eng::EventSystem* events = eng::FindObjectOfType<eng::EventSystem>();
    if (!events) return false;
    const eng::Vector2 screen = eng::Canvas::screenSize();
    events->Click(eng::Vector2(screen.x * 0.5f, screen.y * 0.5f));
    // Set only after a click was sent, so a frame without an event system is tried again.
    _tapped = true;
    return true;
}
