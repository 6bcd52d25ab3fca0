// The time to draw a frame of the busiest field with SDL's software renderer, into a surface
// of the window's usual size (720 by 1600): a more-bricks stage with all 1,800 balls in play
// and the effects of a second of play. The scene stands still while it is drawn again and
// again, so every repetition draws the same picture; built when the window backend is.
#include <SDL.h>
#include <benchmark/benchmark.h>


#include "DenseField.h"
#include "StartedGame.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlOptions.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/GameControllerScript.h"
#include "game/GamePictures.h"
#include "game/Object/BallClass.h"
#include "game/Object/RacketClass.h"

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 1600;

struct BusyField : bench::StartedGame {
    BusyField() {
        engine::Engine::get().screen().resize(WIDTH, HEIGHT);
        GC& gc = *GC::m_GameController;
        gc.mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
        // The second load sees the screen the first one measured.
        gc.loadStage(0);
        gc.loadStage(0);
        gc.setCurrentGameState(GC::GameState::PLAY_____PLAYING);
        bench::putBallsBelowField(0, BallClass::BALL_NUM_MAX_MORE_BRICKS_BY_SPECIAL_ITEM);
        // Wider than the field, so no ball is lost.
        for (int i = 0; i < 3; ++i) RacketClass::m_RacketClass->setToLargeRacket();
        runner.runLine("frames 60", 2);
    }
};

void drawBusyField(benchmark::State& state) {
    BusyField field;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl == nullptr) {
        state.SkipWithError("no software renderer");
        if (surface != nullptr) SDL_FreeSurface(surface);
        return;
    }
    {
        engine::SdlRenderer renderer(sdl, engine::SdlOptions{}.fontPath, GamePictures::add);
        for (auto _ : state) {
            renderer.drawScene(engine::Engine::get());
            renderer.endFrame();
        }
        state.counters["sprites"] = renderer.worldSpriteCount();
        int balls = 0;
        for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) balls += BallClass::m_BallClass[k]->status == 1 ? 1 : 0;
        state.counters["balls"] = balls;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(drawBusyField)->Name("BM_DrawBusyFieldSoftware")->Unit(benchmark::kMillisecond);
