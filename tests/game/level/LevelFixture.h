#pragma once
// The test play field with its level controller, loaded as a scene over the shell.

#include "actors/Hero.h"
#include "actors/monsters/Monster.h"
#include "level/GameModeBase.h"
#include "support/PlayFixture.h"

namespace game::test {

class LevelFixture : public PlayFixture {
protected:
    // Loads the field; the controller sets the level up on the next frame.
    void LoadField() {
        ASSERT_TRUE(m_engine->GetSceneManager().LoadSceneNow("PlayField"));
        Frames(1);
        ASSERT_NE(Mode(), nullptr);
    }
    GameModeBase* Mode() const {
        engine::GameObject* obj = m_engine->Find("GameMode");
        return obj ? obj->GetComponent<GameModeBase>() : nullptr;
    }
    engine::Transform& Terrain() const { return m_engine->Find("Terrain")->GetTransform(); }
    Hero* CurrentHero() const { return Globals::Instance().CurHero.Get(); }
    std::vector<Monster*> Monsters() const {
        std::vector<Monster*> out;
        if (Mode()->m_monsterList)
            for (const auto& ref : *Mode()->m_monsterList) out.push_back(ref.Get());
        return out;
    }
    void Die(HeroAnimEnum anim, int32_t black = 0) {
        MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(anim, black));
    }
};

}  // namespace game::test
