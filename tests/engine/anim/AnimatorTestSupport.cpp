/*
 * Records each animation callback as a readable string in calls, so that a test can compare a
 * whole sequence at once, and gives tests the steps to set up an Animator and ask which state it
 * is in. Controller text goes through Load, the pointer that comes back goes to MakeAnimator, and
 * Current turns the playing state's hash into a name. The fixture's controllers list owns what
 * Load parsed, so those pointers must not be used after the fixture is gone.
 */
#include "tests/engine/anim/AnimatorTestSupport.h"

#include "engine/reflect/TypeBuilder.h"

namespace animtest {

void AnimProbe::TakeEvent(eng::AnimationEvent* e) {
    if (!e) {
        calls.push_back("Event:null");
        return;
    }
    calls.push_back("Event:" + e->functionName + ":" + std::to_string(e->intParameter) + ":" + e->stringParameter +
                    (e->animatorStateInfo.IsName("Swing") ? ":in Swing" : ":elsewhere"));
}

void AnimProbe::Jump() {
    calls.push_back("Jump");
    // With no Animator on the same object the call is still recorded and nothing is played.
    if (auto* a = GetComponent<eng::Animator>()) a->Play(playOnJump);
}

void AnimProbe::Reflect(eng::TypeBuilder<AnimProbe>& t) {
    t.Field("flag", &AnimProbe::flag)
        .Field("count", &AnimProbe::count)
        .Field("amount", &AnimProbe::amount)
        .Property("level", &AnimProbe::level, &AnimProbe::SetLevel)
        .Method("Hit", &AnimProbe::Hit)
        .Method("TakeInt", &AnimProbe::TakeInt)
        .Method("TakeFloat", &AnimProbe::TakeFloat)
        .Method("TakeString", &AnimProbe::TakeString)
        .Method("TakeEvent", &AnimProbe::TakeEvent)
        .Method("Jump", &AnimProbe::Jump);
}

ENG_REGISTER(AnimProbe, eng::Behaviour)

eng::AnimatorController* AnimatorFixture::Load(const std::string& text, const std::string& name) {
    auto c = eng::LoadAnimatorController(name, text);
    // A failed parse marks the test as failed but does not stop it; the null is stored and
    // returned like any other result.
    EXPECT_NE(c, nullptr) << text;
    // Growing the list moves the owning pointers, not the controllers, so pointers handed out
    // earlier stay valid.
    controllers.push_back(std::move(c));
    return controllers.back().get();
}

eng::Animator* AnimatorFixture::MakeAnimator(eng::AnimatorController* c, const std::string& objectName) {
    eng::GameObject* g = MakeObject(objectName);
    auto* a = g->AddComponent<eng::Animator>();
    a->SetRuntimeAnimatorController(c);
    return a;
}

std::string AnimatorFixture::Current(const eng::Animator& a, int layer) {
    const eng::AnimatorController* c = a.runtimeAnimatorController().get();
    if (!c || layer >= static_cast<int>(c->layers.size())) return "";
    const eng::AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(layer);
    for (const auto& s : c->layers[static_cast<size_t>(layer)].states) {
        if (info.shortNameHash == s.nameHash) return s.name;
    }
    return "";
}

}  // namespace animtest
