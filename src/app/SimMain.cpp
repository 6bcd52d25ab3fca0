#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/GameScene.h"

int main(int argc, char** argv) {
    long frames = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
    }
    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform;
    engine::Engine engine(backend, platform);
    GameScene::resetStatics();
    GameScene::build(engine);
    for (long f = 0; f < frames; ++f) engine.step();
    std::printf("%lld frames\n", engine.time().frameCount());
    return 0;
}
