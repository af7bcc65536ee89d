/*
 * Checks the floating damage number from three sides: the popup spawned from the pool, the
 * controller hit that brings one up, and the two label helpers for the gradient and for camera
 * visibility. The popup tests share one inactive template built in the fixture's constructor and
 * work on pooled copies of it, so a setting made on the template reaches each copy. Time passes
 * only through Step and RunFor, which matters where destruction, particle ends or camera rendering
 * are awaited. The gradient and camera tests build their own label and leave the template alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/DamagePopup.h"
#include "game/combat/DamagePopupText.h"
#include "game/combat/UITextGradient.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/StateOnlyLevel.h"

namespace game::testing {
namespace {

using Dir = DamageArea::ForceDirection;
using Style = DamagePopup::PopupStyle;

class DamagePopupTest : public GameFixture {
protected:
    DamagePopupTest() {
        texture = std::make_unique<eng::RenderTexture>(64, 32);
        popupTemplate = MakeObject("Popup");
        // The template stays inactive while its parts are added; the tests look at copies from the
        // pool, not at this object.
        popupTemplate->SetActive(false);
        auto* popup = popupTemplate->AddComponent<DamagePopup>();
        popup->RenderTextureToCopy = texture.get();
        // Differs from the 4.0 expected for the other styles, so a start size of 6 can come only
        // from the critical hit setting.
        popup->CriticalHitParticleSize = 6.0f;
        popup->PlayerGetHitGradAngle = 90.0f;
        eng::GameObject* particles = MakeObject("Particles");
        particles->transform().SetParent(&popupTemplate->transform());
        auto* system = particles->AddComponent<eng::ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.loop = false;
        // One particle at time 0 that lives 0.2 s, with no loop and no steady emission, so the
        // system runs dry soon after a popup starts.
        system->main.duration = 0.2f;
        system->main.startLifetime = 0.2f;
        system->emission.rateOverTime = 0.0f;
        system->emission.bursts = {eng::ParticleSystem::Burst{0.0f, 1}};
        eng::GameObject* label = MakeObject("Label");
        label->transform().SetParent(&popupTemplate->transform());
        label->AddComponent<eng::RectTransform>();
        popup->DamageText = label->AddComponent<eng::Text>();
        label->AddComponent<UITextGradient>();
    }
    // Each call draws a popup at the origin; GetComponent works because DamagePopup sits on the
    // template's root object.
    DamagePopup* Spawn() { return eng::Pool::Spawn(*popupTemplate, {0, 0, 0})->GetComponent<DamagePopup>(); }

    // The template gets just the raw pointer, so the fixture has to hold the source texture for as
    // long as popups may copy it.
    std::unique_ptr<eng::RenderTexture> texture;
    eng::GameObject* popupTemplate = nullptr;
};

TEST_F(DamagePopupTest, TheStyleFollowsTheVictimThenTheCritical) {
    struct Row {
        CharacterTypes victim;
        bool critical;
        Style style;
        float startSize;
    };
    // The first row sets critical on a player victim and still expects PlayerGetHit at size 4, not
    // 6: the victim is decided before the critical flag counts.
    const Row rows[] = {
        {CharacterTypes::Player, true, Style::PlayerGetHit, 4.0f},
        {CharacterTypes::Enemy, true, Style::CriticalHit, 6.0f},
        {CharacterTypes::Boss, false, Style::NormalHit, 4.0f},
    };
    for (const Row& row : rows) {
        DamagePopup* popup = Spawn();
        popup->ShowDamageNumber(42, row.victim, row.critical, Dir::Right);
        EXPECT_EQ(popup->ShownText(), "42");
        EXPECT_EQ(popup->ShownStyle(), row.style);
        EXPECT_FLOAT_EQ(popup->GetComponentInChildren<eng::ParticleSystem>()->main.startSize, row.startSize);
    }
}

TEST_F(DamagePopupTest, TheSideFollowsTheDirectionOrIsDrawn) {
    DamagePopup* popup = Spawn();
    popup->ShowDamageNumber(1, CharacterTypes::Enemy, false, Dir::Right);
    EXPECT_FLOAT_EQ(popup->SideTurn(), 0.0f);
    // None is not a random case: like Left it gives a fixed 180 degrees.
    for (Dir d : {Dir::Left, Dir::None}) {
        popup->ShowDamageNumber(1, CharacterTypes::Enemy, false, d);
        EXPECT_FLOAT_EQ(popup->SideTurn(), 180.0f);
    }
    // The set keeps distinct turns, so it must end with exactly two. If both sides are equally
    // likely, 20 draws miss one of them about once in 500,000 runs.
    std::set<float> sides;
    for (int i = 0; i < 20; ++i) {
        popup->ShowDamageNumber(1, CharacterTypes::Enemy, false, Dir::SameAsCharacterFacing);
        sides.insert(popup->SideTurn());
    }
    EXPECT_EQ(sides, (std::set<float>{0.0f, 180.0f}));
}

TEST_F(DamagePopupTest, EachPopupHasItsOwnTextureUntilItIsDestroyed) {
    DamagePopup* first = Spawn();
    DamagePopup* second = Spawn();
    ASSERT_TRUE(first->PrivateTexture());
    EXPECT_NE(first->PrivateTexture(), second->PrivateTexture());
    EXPECT_TRUE(first->PrivateTexture()->IsCreated());
    EXPECT_EQ(first->PrivateTexture()->width, 64);
    // Taken before the destroy, because the popup cannot be asked for its texture afterwards. The
    // reference turns false once the texture itself is gone, which shows that the popup takes its
    // private copy with it.
    eng::Ref<eng::RenderTexture> kept(first->PrivateTexture());
    eng::Destroy(&first->gameObject());
    // Destruction is carried out during the frame, so the reference is checked after a step.
    Step();
    EXPECT_FALSE(kept);
}

TEST_F(DamagePopupTest, APopupGoesBackToThePoolWhenItsParticlesStop) {
    DamagePopup* popup = Spawn();
    popup->ShowDamageNumber(7, CharacterTypes::Enemy, false, Dir::Right);
    // Well past the 0.2 s life of the single particle; nothing in the test returns the popup by
    // hand.
    RunFor(0.5f);
    EXPECT_TRUE(eng::Pool::IsPooled(&popup->gameObject()));
}

TEST_F(DamagePopupTest, TheIntakeShowsTheNumberAtTheVictim) {
    MakeStateOnlyLevel(log)->BattleReady = true;
    // The controller is given no popup of its own; the template reaches it through this manager,
    // which must exist before the hit.
    MakeObject("Objects")->AddComponent<GeneralObjectManager>()->DamagePopupParticle = popupTemplate;
    eng::GameObject* body = MakeObject("Victim");
    // Away from the origin, so a popup left at a default position would fail the last check.
    body->transform().SetPosition({3, 1, 0});
    auto* c = body->AddComponent<Character>();
    c->CharacterType = CharacterTypes::Enemy;
    auto* controller = body->AddComponent<CharacterControllerBase>();
    c->CurrentCharacterStatus.MaxHealth = 100;
    c->CurrentHealth = 100;
    controller->OnGetDamage(12);
    DamagePopup* shown = controller->LastDamagePopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->ShownText(), "12");
    EXPECT_EQ(shown->transform().position(), eng::Vector3(3, 1, 0));
}

TEST_F(DamagePopupTest, EachGlyphCarriesTheWholeGradient) {
    struct Row {
        float angle;
        const char* name;
        // Expected colour index per corner (top-left, top-right, bottom-right, bottom-left):
        // 1 takes m_color1, 2 takes m_color2.
        int corners[4];
    };
    const Row rows[] = {{0.0f, "top to bottom", {1, 1, 2, 2}}, {90.0f, "right to left", {2, 1, 1, 2}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* gradient = MakeObject("Label")->AddComponent<UITextGradient>();
        gradient->m_color1 = eng::Color(1, 0, 0, 1);
        gradient->m_color2 = eng::Color(0, 0, 1, 1);
        gradient->m_angle = row.angle;
        eng::VertexHelper vh;
        // Two glyphs of four vertices each, all at the origin and all white: the colours can
        // follow only from a vertex's place in its quad. A gradient stretched over the whole text
        // would colour the second glyph differently from the first.
        for (int glyph = 0; glyph < 2; ++glyph) {
            for (int i = 0; i < 4; ++i) vh.AddVert({0, 0, 0}, eng::Color32(255, 255, 255, 255), {0, 0, 0, 0});
        }
        gradient->ModifyMesh(vh);
        for (int i = 0; i < 8; ++i) {
            eng::UIVertex v;
            vh.PopulateUIVertex(v, i);
            // Vertex 5 is corner 5 % 4 = 1, the top right of the second glyph; at 90 degrees that
            // entry is 1, so red is wanted.
            const eng::Color32 want = row.corners[i % 4] == 1 ? eng::Color32(255, 0, 0, 255) : eng::Color32(0, 0, 255, 255);
            EXPECT_EQ(v.color, want) << "vertex " << i;
        }
    }
}

TEST_F(DamagePopupTest, TheLabelHidesFromEveryOtherCamera) {
    auto* own = MakeObject("Popup Camera")->AddComponent<eng::Camera>();
    auto* other = MakeObject("Main")->AddComponent<eng::Camera>();
    auto* text = MakeObject("Label")->AddComponent<DamagePopupText>();
    text->Cam = own;
    // Both flags start at the opposite of what is expected, so a listener that is never called
    // fails the test.
    bool seenByOther = true;
    bool seenByOwn = false;
    // Added after the label component exists, which puts this listener behind the label's own one.
    eng::Camera::onPreRender.Add(*text, [&](eng::Camera& cam) {
        // Listeners run in order: the label has already hidden or shown itself.
        if (&cam == other) seenByOther = text->MeshShown();
        if (&cam == own) seenByOwn = text->MeshShown();
    });
    Step();
    EXPECT_FALSE(seenByOther);
    EXPECT_TRUE(seenByOwn);
    EXPECT_TRUE(text->MeshShown());  // shown again after the other camera rendered
}

}  // namespace
}  // namespace game::testing
