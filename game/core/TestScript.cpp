#include "game/core/TestScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/Input.h"
#include "engine/pool/Pool.h"

namespace game {
namespace {

void LogLayer(const char* what, const eng::GameObject* other) {
    // A contact whose other side was destroyed in the same step has no layer left.
    if (!other) return;
    eng::Log::Info(std::string(what) + std::to_string(other->layer));
}

}  // namespace

void TestScript::Awake() { ps = eng::Ref<eng::ParticleSystem>(GetComponent<eng::ParticleSystem>()); }

void TestScript::Update() {
    // A developer shortcut: live only while the settings turn developer keys on.
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::J)) SpawnTestObject();
}

void TestScript::SpawnTestObject() {
    if (!TestObject) {
        eng::Log::Warning("TestScript: no TestObject to spawn");
        return;
    }
    const eng::Transform& t = TestObject->transform();
    eng::Pool::Spawn(*TestObject, t.position(), t.rotation());
}

void TestScript::OnCollisionEnter2D(eng::Collision2D& collision) { LogLayer("Enter Collision", collision.gameObject()); }

void TestScript::OnCollisionStay2D(eng::Collision2D& collision) { LogLayer("Stay Collision", collision.gameObject()); }

void TestScript::OnCollisionExit2D(eng::Collision2D& collision) { LogLayer("Exit Collision ", collision.gameObject()); }

void TestScript::OnTriggerEnter2D(eng::Collider2D& other) { LogLayer("Enter Trigger", &other.gameObject()); }

void TestScript::OnTriggerStay2D(eng::Collider2D& other) { LogLayer("Stay Trigger", &other.gameObject()); }

void TestScript::OnTriggerExit2D(eng::Collider2D& other) { LogLayer("Exit Trigger ", &other.gameObject()); }

void TestScript::OnParticleTrigger(const std::vector<eng::ParticleSystem::Particle>& entering) {
    // The system's own particles only: without one there is nothing of ours to count.
    if (!ps) return;
    enter = entering;
    eng::Log::Info(std::to_string(enter.size()));
}

void TestScript::OnParticleCollision(eng::GameObject& other) { eng::Log::Info(other.name); }

void TestScript::Reflect(eng::TypeBuilder<TestScript>& b) { b.Field("TestObject", &TestScript::TestObject); }

ENG_REGISTER(TestScript, eng::Behaviour)

}  // namespace game
